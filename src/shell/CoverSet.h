#pragma once
#include <functional>

#include "core/NamedOperations.h"
#include "engine/Json.h"
#include "look/CoverArt.h"

class Launcher_Controller;

// The cover screen shown from the start until the lobby opens: its frames drive the
// start-up chain (139 loads the module, 170 opens the lobby), and at "LOGIN" the player
// chooses between signing in and playing as a guest.
class CoverSet : public art::CoverArt, public ConfirmOwner {
  public:
    explicit CoverSet(Launcher_Controller& launcher);

    // A cover put back by a sign-in change, whose intro leads to the sign-in choice.
    bool blnRestart = false;

    // Where the cover's frames and buttons lead, as the start-up chain sets them: the end
    // of the intro, the sign-in choice shown, the user chosen and the last frame.
    std::function<void()> introEnded, signInShown, userChosen, ended;

    void btnLoginC();
    void btnGuestC();
    // Takes the buttons away and goes on with the chosen user (the guest question's OK,
    // and the game service after a sign-in started here).
    void btnRemove();
    bool buttonsEnabled() const { return blnBtnOn_; }

    void dump(eng::Json& out) const;

  private:
    void btnControl(bool on);
    bool pressCounts(art::PushButton& btn);

    Launcher_Controller& Launcher;
    bool blnBtnOn_ = false;
};
