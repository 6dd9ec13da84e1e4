#pragma once
#include <string_view>

#include "engine/Json.h"
#include "engine/Sound.h"

class Info_SQL;

// The sound object: the two player settings, the one music channel and the effects.
class Info_Snd {
  public:
    explicit Info_Snd(eng::SoundOutput& out) : out_(out) {}

    bool blnBgmOn = true;
    bool blnSndOn = true;
    bool blnSndOnCopy = false;
    bool blnBgmActive = false;
    int bgmChannel = 0;

    static constexpr std::string_view bgmLobby = "bgmLobby";
    static constexpr std::string_view bgmIngame = "bgmIngame";
    static constexpr std::string_view bgmResult = "bgmResult";
    static constexpr int kLoopsForever = 2100000000;
    // Every sound effect of the game, and the overlay mascot's hit.
    static constexpr std::string_view kEffects[] = {
        "turn",  "popupOpen", "gameStart", "getBA",      "waveClear",    "missionClear",
        "crash", "crashWall", "death",     "skillOn",    "shield",       "slow",
        "dash",  "warp",      "cntTime",   "snapShot",   "cntReady",     "cntSet",
        "cntGo", "miniIntro", "miniStep",  "disappoint", "disappoint_s", "clap",
        "cheer", "smash",     "mascotHit"};

    // Keeps the database, where changed settings are stored.
    void init(Info_SQL& sql) { infoSQL_ = &sql; }

    // A start plays the track unless music is off or a track already plays; a stop
    // always stops whatever plays.
    void bgmLobbyControl(bool on) { bgmControl(bgmLobby, on); }
    void bgmIngameControl(bool on) { bgmControl(bgmIngame, on); }
    void bgmResultControl(bool on) { bgmControl(bgmResult, on); }

    // Plays a named effect while effects are on. Names are literals.
    void effect(std::string_view name) {
        if (blnSndOn) out_.playEffect(name);
    }
    // Plays regardless of the setting (the effects switch itself).
    void effectAlways(std::string_view name) { out_.playEffect(name); }

    // The settings as the database holds them (the first load of the guest row).
    void loadSettings(bool bgmOn, bool sndOn);
    // The player switches music or effects; the new setting is stored.
    void musicSwitch(bool on);
    void soundSwitch(bool on);
    // The application goes to the background (false) or comes back (true): effects fall
    // silent and a music start waits meanwhile. Only a real change counts.
    void activeControl(bool active);
    // The player's effects setting, whatever the background silencing does to blnSndOn.
    bool soundSetting() const { return background_ ? blnSndOnCopy : blnSndOn; }

    std::string_view music() const { return blnBgmActive ? music_ : std::string_view(); }
    void dump(eng::Json& out) const;

  private:
    void bgmControl(std::string_view track, bool on);
    eng::SoundOutput& out_;
    Info_SQL* infoSQL_ = nullptr;
    std::string_view music_;
    std::string_view waiting_;  // a track started in the background
    bool background_ = false;
};

// Whoever holds the sound object in use: the shell's own until the module's exists.
class SoundSource {
  public:
    virtual Info_Snd& sound() = 0;

  protected:
    ~SoundSource() = default;
};
