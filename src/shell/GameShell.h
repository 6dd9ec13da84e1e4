#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/AppContext.h"
#include "core/Money.h"
#include "core/ShellServices.h"
#include "data/Info_Language.h"
#include "data/Info_SQL.h"
#include "data/Info_Snd.h"
#include "data/Info_UserData.h"
#include "services/Info_Analytics.h"
#include "services/Info_GoogleGame.h"
#include "services/Info_SNS.h"
#include "services/Info_Vungle.h"
#include "shell/Info_SVR.h"

class CoverSet;

// The launcher as the in-game module sees it: the launcher's objects it reads and writes,
// the screen state, the shell's display to put its screens on, and the few requests it
// makes of the shell.
class GameShell : public ShellServices, public SoundSource {
  public:
    virtual Info_UserData& infoUserData() = 0;
    virtual Info_SQL& infoSQL() = 0;
    virtual Info_Language& infoLanguage() = 0;
    virtual Info_SVR& infoSVR() = 0;
    virtual Info_GoogleGame& infoGame() = 0;
    virtual Info_Analytics& infoAnalytics() = 0;
    virtual Info_SNS& infoSNS() = 0;
    virtual Info_Vungle& infoVungle() = 0;

    virtual AppContext& context() = 0;
    virtual eng::Platform& platform() = 0;
    virtual eng::Random& random() = 0;

    // The screen shown: "Cover", "Lobby", "Ingame", "Result", "Setting", "Language",
    // "Comfort" or "Minigame1" to "Minigame3".
    virtual const std::string& nmView() const = 0;
    virtual void setNmView(std::string_view view) = 0;
    // The cover, while it stands: from the start to the lobby, and after a sign-in change.
    virtual CoverSet* cover() const = 0;
    // The shell's display, on which the module's screens and popups go.
    virtual eng::Container& display() = 0;

    // Asks whether to quit the game.
    virtual void popupEXITOn() = 0;
    // A run (game 0, with its runner's slot) or sports game 1 to 3 starts, and ends with
    // its score: the game is kept, or a kept one played again.
    virtual void gameStarted(int game, int slot) = 0;
    virtual void gameEnded(double score) = 0;
    // The metre of the run's mission as the game service's records set it: kept with the
    // game, or the kept one when it is played again.
    virtual int gameMissionMeter(int missionMeter) = 0;
    // Whether a bot plays from now on: its games, the one in play too, are not kept.
    virtual void botPlays(bool on) = 0;
    // Gives the memory the last screen freed back to the system.
    virtual void gcControl() = 0;
    // The settings screen's Language view has closed over the cover.
    virtual void languageViewClosed() = 0;
    // Whether the application is in the foreground (false between a deactivate and the
    // activate that follows it).
    virtual bool appActive() const = 0;

    // Money and metres as the game's texts show them ("12,345").
    static std::string formatMoney(long long n) { return ::formatMoney(n); }
    static size_t formatMoneyInto(long long n, char* out) { return ::formatMoneyInto(n, out); }

  protected:
    ~GameShell() = default;
};
