#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "art/ContinueArt.h"
#include "engine/Json.h"
#include "services/Info_Vungle.h"

class GameShell;
class View_Ingame_Controller;
namespace eng {
class Timer;
}

// The offer after a fall: 9 seconds to continue for 1000 battery, for free after a
// rewarded video, or to give up. Its buttons and countdown live only while it counts.
class Popup_Continue : public art::PopupContinueArt, public VideoOwner {
  public:
    enum class State { Hidden, Entering, Counting, WaitingForVideo, Leaving };

    explicit Popup_Continue(GameShell& launcher);
    ~Popup_Continue();

    bool blnUse = false;
    int cnt = 9;
    bool blnContinue = false;
    std::unique_ptr<eng::Timer> cntTimer;

    // Stores the balance after a paid continue; onDone(false) when it could not be stored.
    using PaymentStore =
        std::function<void(long long battery, std::function<void(bool ok)> onDone)>;
    PaymentStore storeContinuePayment;

    void init(GameShell& launcher, View_Ingame_Controller& ingame);
    void gamePlayOn(bool blnPlayOn);
    // The shell's route for the application's focus: the countdown follows it while the
    // popup counts, an "IN" or "OUT" stands still or plays on; nothing else is touched.
    void focusChanged(bool active);
    void VungleDismissed(bool blnViewCom) override;

    void btnContinueC();
    void btnAdC();
    void btnHomeC();

    State state() const { return state_; }
    void dump(eng::Json& out) const;

  private:
    void timerTick();
    void leave();
    void finish();
    void paymentStored(bool ok);
    bool pressable(const eng::Clip& button) const;
    void showBattery();

    GameShell& Launcher;
    View_Ingame_Controller* Ingame = nullptr;
    State state_ = State::Hidden;
    bool armed_ = false;           // buttons and timer live
    bool paymentPending_ = false;  // frame 38 waits for the store
};
