#pragma once
#include "look/Style.h"

namespace art {

// The continue popup: frame 1 at rest, "IN" (frames 2 to 11) flies the panel in, "OUT"
// (frames 12 to 38) lets it go. Code stops it at 11 and acts at 38.
class PopupContinueArt : public eng::Clip {
  public:
    static constexpr int kInEnd = 11;
    static constexpr int kOutEnd = 38;

    PopupContinueArt();
    PushButton btnContinue, btnAd, btnHome;
    eng::TextField txtCnt;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Container panel_;
    eng::Shape shade_, back_, battery_, clock_;
    eng::TextField title_, price_;
};

}  // namespace art
