#pragma once
#include "art/shell/ShellArt.h"

class Launcher_Controller;

// The cover screen shown from the start until the lobby opens.
class CoverSet : public art::CoverArt {
  public:
    explicit CoverSet(Launcher_Controller& launcher);

    // A cover put back by a sign-in change, whose intro leads to the sign-in choice.
    bool blnRestart = false;
    // Takes the buttons away and goes on with the chosen user.
    void btnRemove();

  private:
    Launcher_Controller& Launcher;
};
