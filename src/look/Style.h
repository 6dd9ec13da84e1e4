#pragma once
#include <string_view>

#include "engine/Shape.h"
#include "engine/TextField.h"
#include "look/PushButton.h"  // the style's button, for every screen that uses it

// The look shared by every screen: neon on dark, bold flat shapes.
namespace art {

namespace palette {
constexpr eng::Color kNight = eng::Color::rgb(0x0b0d1a);
constexpr eng::Color kPanel = eng::Color::rgb(0x161a33);
constexpr eng::Color kInk = eng::Color::rgb(0xf4f6ff);
constexpr eng::Color kMuted = eng::Color::rgb(0x8c93c0);
constexpr eng::Color kCyan = eng::Color::rgb(0x29e7ff);
constexpr eng::Color kPink = eng::Color::rgb(0xff3d9a);
constexpr eng::Color kLime = eng::Color::rgb(0xb6ff3b);
constexpr eng::Color kAmber = eng::Color::rgb(0xffc23d);
constexpr eng::Color kShade = eng::Color::rgb(0x000000, 170);
}  // namespace palette

// A rectangle with rounded corners, added as one path.
void roundRect(eng::Shape& s, eng::Color c, float x, float y, float w, float h, float r);
// A stroke from a to b as a filled quad of the given width with round ends.
void stroke(eng::Shape& s, eng::Color c, eng::Vec2 a, eng::Vec2 b, float width);

// A text field placed in a parent, centred on x unless told otherwise.
eng::TextField& addText(eng::Container& parent, eng::TextField& t, float x, float y,
                        std::string_view text = {});
// The same for one of the art's own words, given in English: drawn in the language in use,
// and no wider than maxWidth (0: any width).
eng::TextField& addWords(eng::Container& parent, eng::TextField& t, float x, float y,
                         std::string_view english, float maxWidth = 0);

}  // namespace art
