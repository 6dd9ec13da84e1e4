#pragma once
#include <string_view>

#include "engine/Sound.h"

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

    void bgmLobbyControl(bool on) { bgmControl(bgmLobby, on); }
    void bgmIngameControl(bool on) { bgmControl(bgmIngame, on); }
    void bgmResultControl(bool on) { bgmControl(bgmResult, on); }

    // Plays a named effect while effects are on. Names are literals.
    void effect(std::string_view name) {
        if (blnSndOn) out_.playEffect(name);
    }
    // Plays regardless of the setting (the effects switch itself).
    void effectAlways(std::string_view name) { out_.playEffect(name); }

  private:
    void bgmControl(std::string_view track, bool on);
    eng::SoundOutput& out_;
};
