#pragma once
#include <memory>
#include <string>

#include "art/ComfortArt.h"
#include "core/ComfortOptions.h"
#include "core/NamedOperations.h"
#include "engine/Json.h"
#include "engine/LifetimeToken.h"
#include "engine/Worker.h"

class GameShell;
class View_Ingame_Controller;

// The comfort view, opened from the settings view's header: screen shake, softer
// flashes and the walls' colours for players who see colours differently. Each press
// takes effect at once and is kept in the data folder's settings.ini.
class Popup_Comfort : public art::PopupComfortArt, public ConfirmOwner {
  public:
    Popup_Comfort(GameShell& launcher, View_Ingame_Controller& ingame);
    ~Popup_Comfort() override;

    bool blnUse = false;  // shown

    // Adds the view on top of the shell's display and shows the options in use.
    void init();
    // Back to the settings view.
    void closeEvent();
    void backKeyC() { closeEvent(); }

    void btnShakeDw();
    void btnFlashDw();
    void btnWallsDw(size_t index);
    void btnCloseDw();

    void dump(eng::Json& out) const;

  private:
    void change(const ComfortOptions& options);
    void draw();
    void notKept(const std::string& reason);

    GameShell& Launcher;
    View_Ingame_Controller& Ingame;
    eng::LifetimeToken alive_;
    // The file is written off the game thread, one press after another in order.
    std::unique_ptr<eng::Worker> worker_;
};
