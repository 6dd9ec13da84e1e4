#pragma once
#include "look/Style.h"

namespace art {

// A check box: frame 1 "OFF", frame 2 "ON". The caption `txtBox` stands to its right.
class CheckBoxArt : public eng::Clip {
  public:
    CheckBoxArt();
    eng::TextField txtBox;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape hit_, frame_, glow_, tick_;
};

// A round button with a page-and-arrow icon that opens a web page: "READY" (a press
// counts), then "TOUCH", a short press animation that returns to "READY".
class LinkButtonArt : public eng::Clip {
  public:
    LinkButtonArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape face_, icon_;
};

// The consent dialog: frame 1 waiting, "OUT" from frame 2 shrinks and fades it away by
// frame 10. Two rows, each a check box and its link.
class PrivacyArt : public eng::Clip {
  public:
    PrivacyArt();
    CheckBoxArt btnTerms, btnPrivacy;
    LinkButtonArt btnGoTerms, btnGoPrivacy;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape shade_;
    eng::Container panel_;
    eng::Shape back_, shield_;
};

}  // namespace art
