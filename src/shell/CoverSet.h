#pragma once
#include "art/shell/ShellArt.h"

class Launcher_Controller;

// The cover screen shown from the start until the lobby opens.
class CoverSet : public art::CoverArt {
  public:
    explicit CoverSet(Launcher_Controller& launcher);

  private:
    Launcher_Controller& Launcher;
};
