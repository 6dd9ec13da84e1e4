#pragma once
#include "look/PushButton.h"
#include "look/Style.h"

namespace art {

// The running mascot of the busy overlay: frame 1 still, "RUNNING" 2..16, "HIT" 17..31.
class MascotArt : public eng::Clip {
  public:
    MascotArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape body_, legs_, spark_;
};

// The busy overlay: frame 1 still, "ON" from frame 2, a loop over 2..31, "OFF".
class LoadingArt : public eng::Clip {
  public:
    LoadingArt();
    MascotArt mascot;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape shade_, dots_;
    eng::TextField caption_;
};

// The confirm dialog: one still frame per kind ("ALERT", "CONFIRM", "AD").
class ConfirmArt : public eng::Clip {
  public:
    ConfirmArt();
    eng::TextField txtTitle, txtDesc;
    PushButton btnOk, btnCancel;

  private:
    eng::Shape shade_, panel_;
};

}  // namespace art
