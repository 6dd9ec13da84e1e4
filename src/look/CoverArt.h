#pragma once
#include "look/PushButton.h"
#include "look/Style.h"

namespace art {

// The version box of the cover: a small neon frame with the text field `txtBox`.
class VersionBoxArt : public eng::Container {
  public:
    VersionBoxArt();
    eng::TextField txtBox;

  private:
    eng::Shape frame_;
};

// The cover: 170 frames. 2..139 the intro (the tunnel rushes in, the title lands, the
// version box appears at 89), "LOGIN" 141 with the two buttons, "STANDBY" 142, and the
// outro from "READY" (143) to 170, where the tunnel swallows the screen.
class CoverArt : public eng::Clip {
  public:
    static constexpr int kFrames = 170;
    static constexpr int kVersionFrame = 89;
    static constexpr int kIntroEnd = 139;

    CoverArt();
    eng::TextField txtLoad;
    VersionBoxArt verBox;
    PushButton btnLogin, btnGuest;
    // Whether the "LOGIN" frame shows the sign-in button (only where the game service is).
    void showLoginButton(bool on) {
        loginButton_ = on;
        showFrame(currentFrame());
    }

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape sky_, stars_, rings_, glow_, logoBack_, loadBar_, buttonPlate_;
    eng::TextField logo_, tagline_;
    bool loginButton_ = true;
};

}  // namespace art
