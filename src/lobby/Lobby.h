#pragma once
#include <string>
#include <string_view>

#include "art/LobbyArt.h"
#include "core/NamedOperations.h"
#include "engine/Events.h"
#include "engine/Json.h"
#include "lobby/LobbyHost.h"
#include "lobby/LobbyStore.h"

class GameShell;

// The game's home and the end of every game: one clip whose first half is the lobby with
// the character carousel and whose second half is the result screen.
class Lobby : public art::LobbyArt, public ConfirmOwner {
  public:
    Lobby(GameShell& launcher, LobbyHost& ingame);
    ~Lobby() override;

    int numSelectCrt = 1;
    int ticMove = 30;
    int numSelectGame = 0;
    int cntResultCom = 0;
    std::string nmResultBtn;

    // Lobby half.
    void init_LOBBY(GameShell& getLauncher, LobbyHost& getIngame);
    void viewSetting();
    void btnControl(bool blnOn);
    void clickOkMini();
    void navigateToAD();
    void ACHCheck();
    void removeControl(bool blnStartMini);

    // Result half.
    void init_RESULT();
    void SubmitCom();
    void ACHCom();
    void FBSetting();
    void FBPostCloseEvent();
    void backKeyC();
    // RETRY pressed from the keys, once the result's buttons are open.
    void retryKey();
    // The cover came back over the lobby (a sign-in change): it waits, unhooked.
    void coverRestarted();

    std::string Device;  // the platform's icons and share choices: "G" or "I"
    LobbyStore store;

    // Where the strip stands now.
    float photoX() const { return listCase.photoCase.x; }
    void dump(eng::Json& out) const;

  private:
    // Lobby half.
    void roadEnter();
    void photoCaseEnter();
    void stopHooks();
    void btnStartC();
    void btnMiniC();
    void btnArrowC(int step);
    void btnLBC();
    void btnACHC();
    void btnADC();
    void btnSettingC();
    void impossible();
    void showInfo(int slot);

    // Result half.
    void viewStart_RESULT();
    void removeControl_RESULT();
    void openResultButtons();
    void resultButtons(bool on);
    void btnShareC();
    void mcBubbleSNSC(float x, float y);
    void closeBubble();
    void txtDescFocusIn();
    void FBPostDw();
    void FBPostCloseDw();
    void FBEditorHooks(bool on);
    void removeScreenShot();
    void btnReviewC();
    void btnLeaveC(std::string_view nmBtn);
    bool resultShown() const;
    void showRunHud(bool show);

    // A press on a button counts only while it stands on "READY"; it sounds, plays
    // "TOUCH" and acts.
    void hook(eng::Clip& btn, void (Lobby::*action)());
    static void unhook(eng::Clip& btn) { btn.onPress = nullptr; }
    bool pressed(eng::Clip& btn);

    GameShell& Launcher;
    LobbyHost& Ingame;
    eng::ListenerId roadListener_ = -1, photoListener_ = -1;
};
