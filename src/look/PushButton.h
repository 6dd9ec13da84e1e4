#pragma once
#include <string_view>

#include "engine/Clip.h"
#include "engine/Shape.h"
#include "engine/TextField.h"

namespace art {

// A push button: frame 1 "READY" (a press counts), then "TOUCH", a short press
// animation that returns to "READY". The caption is `txtBox`.
class PushButton : public eng::Clip {
  public:
    // A flat button has no gloss: a row on a dark panel, where the gloss reads as a band.
    enum class Finish { Glossy, Flat };
    PushButton(float w, float h, eng::Color face, std::string_view caption = {},
               Finish finish = Finish::Glossy);
    eng::TextField txtBox;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape face_;
};

}  // namespace art
