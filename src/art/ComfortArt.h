#pragma once
#include <array>

#include "look/Style.h"

namespace art {

// One option of the comfort view: a push button with the option's name at its left and,
// at its right, what it is set to (a word) or, for a choice, a dot that lights when
// chosen.
class ComfortButtonArt : public PushButton {
  public:
    static constexpr float kWidth = 560;

    ComfortButtonArt(std::string_view caption, bool choice, float height = 80);
    eng::TextField txtValue;  // a switch's state: "ON", "OFF", "FULL", "REDUCED"
    void setChosen(bool chosen);
    bool chosen() const { return chosen_; }

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape mark_, dot_;
    bool chosen_ = false;
};

// A small round button with a drawn sign and no caption.
class SignButtonArt : public PushButton {
  public:
    enum class Sign { Close, Eye };
    SignButtonArt(Sign sign, eng::Color face);

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape sign_;
};

// The comfort view: a panel over the settings screen with the screen shake and flash
// switches, the walls' palettes, and a preview of a wall over the tunnel in the chosen
// colours. It takes every press that misses its buttons.
class PopupComfortArt : public eng::Container {
  public:
    static constexpr int kPalettes = 5;

    PopupComfortArt();

    ComfortButtonArt btnShake, btnFlash;
    std::array<ComfortButtonArt, kPalettes> btnWalls;
    SignButtonArt btnClose;

    // The preview's colours: the wall, its edge, and the tunnel behind its gaps.
    void showPreview(eng::Color wall, eng::Color edge, eng::Color tunnel, eng::Color tunnelEdge);

  private:
    eng::Shape shade_, back_, eye_, divider_, previewBack_, previewWall_;
    eng::TextField title_, wallsTitle_;
    eng::Container panel_;
};

}  // namespace art
