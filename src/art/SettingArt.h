#pragma once
#include <array>

#include "art/ComfortArt.h"
#include "look/Style.h"

namespace art {

// The frame of the settings views: a shade over the screen, which takes the presses that
// miss the panel, and the tall panel with its cyan edge, centred, where the view's parts go.
void addTallPanel(eng::Container& view, eng::Shape& shade, eng::Container& panel, eng::Shape& back);

// One row of the settings screen: a plate as wide as the panel that takes the press, and
// the caption `txtBox`. The kinds differ in their mark and their labels:
// - Switch: "OFF" (frame 1) and "ON" (frame 2), a toggle at the right end;
// - Link: "OFF" at rest, "TOUCH" (frames 2 to 6) a press that comes back to "OFF";
// - Choice: "OFF" and "ON", a dot at the left end that lights for the chosen one.
class SettingRowArt : public eng::Clip {
  public:
    enum class Kind { Switch, Link, Choice };
    static constexpr float kWidth = 560;

    SettingRowArt(Kind kind, eng::Color accent, float height = 84);
    eng::TextField txtBox;

  protected:
    void showFrame(int frame) override;

  private:
    Kind kind_;
    eng::Container body_;
    eng::Shape plate_, lit_, track_, knob_, mark_;
    eng::Color onColor_;
    float knobOff_ = 0, knobOn_ = 0;
};

// The round close button: "READY" (a press counts), "TOUCH" (frames 2 to 6) a press that
// comes back to "READY".
class CloseButtonArt : public eng::Clip {
  public:
    CloseButtonArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape face_;
};

// The logo box: a plate with one line of text.
class SettingLogoArt : public eng::Container {
  public:
    SettingLogoArt();
    eng::TextField txtBox;

  private:
    eng::Shape plate_;
};

// The settings screen, one dialog with two views. Frame 1 at rest (hidden); "SETTING"
// the settings view; "LANGUAGE" the language view; "OUT_LANGUAGE" (frames 4 to 10) lets
// the language list go, and code acts at frame 10. The settings elements are shown and
// hidden by code; the language list follows the frames.
class PopupSettingArt : public eng::Clip {
  public:
    static constexpr int kOutEnd = 10;

    PopupSettingArt();

    SettingRowArt btnBgm, btnSnd, btnLanguage, btnHelp, btnCommunity, btnSign;
    eng::TextField txtUserName, txtUserID;
    SettingRowArt btnENGLISH, btnFRENCH, btnGERMAN, btnSPANISH, btnKOREAN, btnJAPANESE, btnCHINESE;
    CloseButtonArt btnClose;
    SettingLogoArt mcLogo;
    SignButtonArt btnComfort;  // in the settings view's header: opens the comfort view

    // The language buttons in the order of the language list.
    const std::array<SettingRowArt*, 7>& languageButtons() const { return languageButtons_; }
    // Shows or hides everything of the settings view.
    void showSettingElements(bool show) { settingCase_.visible = show; }
    bool settingElementsShown() const { return settingCase_.visible; }

  protected:
    void showFrame(int frame) override;

  private:
    std::array<SettingRowArt*, 7> languageButtons_;
    eng::Shape shade_, back_, gear_, globe_, divider_;
    eng::Container panel_, settingCase_, languageCase_;
};

}  // namespace art
