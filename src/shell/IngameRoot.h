#pragma once
#include <string_view>

#include "engine/Clip.h"
#include "engine/Json.h"

class GameShell;
class Popup_Confirm;
class Popup_Privacy;
class Info_Snd;

// The launcher's view of the in-game module's root. The launcher reaches the module only
// through these virtual operations and the objects they hand out; the executable does
// not link the module's code.
class IngameRoot : public eng::Clip {
  public:
    ~IngameRoot() override;

    virtual Popup_Confirm& popupConfirm() = 0;
    virtual Popup_Privacy& popupPrivacy() = 0;
    virtual Info_Snd& infoSnd() = 0;

    // Opens the lobby (called each time the cover hands over).
    virtual void init(GameShell& launcher) = 0;
    // Pauses ("OFF") or resumes ("ON") a run.
    virtual void pauseControl(std::string_view strStatus) = 0;
    virtual std::string_view pauseButtonLabel() const = 0;
    // Screens the back key and focus changes are routed to.
    // The continue popup: whether it is shown, and its countdown following the focus.
    virtual bool continueShown() const = 0;
    virtual void continueGamePlayOn(bool active) = 0;
    // The run pauses as the application goes to the background.
    virtual void pauseForBackground() { pauseControl("OFF"); }
    virtual void resultBackKey() {}
    // The application came back while the result is shown.
    virtual void resultActivated() {}
    virtual void settingBackKey() {}
    // Adds the settings screen on top of the shell and opens its view "Setting" or
    // "Language" (the start-up chain asks for the language this way).
    virtual void openSetting(std::string_view /*view*/) {}
    // Whether the settings screen is shown (in either view, its closing included): the
    // start-up waits while its Language view is.
    virtual bool settingShown() const { return false; }
    virtual void minigamePause(std::string_view /*nmView*/) {}
    // The pause key: a press on the pause button of the run or the sports game, as a
    // touch on it would be.
    virtual void pauseKey() {}
    // The retry key on the result: a press on RETRY once the result's buttons are open.
    virtual void retryKey() {}
    // Whether a run or a sports game steers with the arrow keys now (the menus then have
    // no focus).
    virtual bool takesArrowKeys() const { return false; }
    // The button a focus moved by keys comes to first on the screen shown, as a path in
    // the root's dump; empty for the screen's first.
    virtual std::string_view defaultButton() const { return {}; }
    // Resets the roster (its init), at start-up and at a restart after a sign-in change.
    virtual void infoCrtInit() {}
    // The current run's or mini-game's Score, which the result submits.
    virtual double gameScore() const { return 0; }
    // The result screen's completions: the score submit and the achievement queue.
    virtual void resultSubmitCom() {}
    virtual void resultACHCom() {}
    // The cover came back over the lobby (a sign-in change): unhook the lobby's buttons,
    // put its photo strip back and close the settings screen if it is open.
    virtual void coverRestarted() {}
    // The language pack has loaded another language: redraw the texts shown.
    virtual void languageChanged() {}
    // The character slot last shown in the lobby, as the user's row holds it.
    virtual void useCrtSlot(int /*slot*/) {}
    // Developer start: straight into a run with the given slot.
    virtual void devRun(int slot) = 0;
    // Lets the game steer itself (demos, bots).
    virtual void setAutopilot(bool on) = 0;
    // Developer start: straight into sports game 1, 2 or 3, and its bot.
    virtual void devMini(int /*numGame*/) {}
    virtual void setMiniAutopilot(bool /*on*/) {}
    // The root's fields for the state dump.
    virtual void dump(eng::Json& out) const = 0;
};

// The module's one C entry point, found by name.
using CreateIngameFn = IngameRoot* (*)(GameShell&);
inline constexpr const char* kIngameEntryPoint = "zorvane_create_ingame";
