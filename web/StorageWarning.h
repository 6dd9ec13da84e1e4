#pragma once
#include "core/NamedOperations.h"

class Launcher_Controller;

// Tells the player once, in the confirm dialog, that this browser keeps nothing of the
// game: its storage could not be read at the start, or a save failed. It waits for a
// screen between games with no dialog open, so that it interrupts neither the start-up's
// questions nor a run.
class StorageWarning : public ConfirmOwner {
  public:
    explicit StorageWarning(Launcher_Controller& launcher) : launcher_(launcher) {}
    // After each frame's ticks, with whether the browser's storage has failed so far.
    void check(bool storageFailed);
    bool told() const { return told_; }

  private:
    Launcher_Controller& launcher_;
    bool told_ = false;
};
