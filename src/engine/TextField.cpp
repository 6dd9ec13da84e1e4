#include "engine/TextField.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Stage.h"

namespace eng {

TextField::TextField(float s, Color c, Align a) : size(s), color(c), align(a) {
    text_.reserve(32);
    mouseEnabled = false;
}

std::string_view TextField::shown() const {
    if (!translated) return text_;
    const Stage* s = stage();
    return s ? s->translations.find(text_) : std::string_view(text_);
}

void TextField::drawContent(Canvas& canvas, const Matrix& m, float alpha) const {
    if (!text_.empty()) canvas.drawText(*this, m, alpha);
}

// An estimate from the character count: good enough for presses and overlap tests.
Rect TextField::localBox() const {
    int lines = 1, longest = 0, run = 0;
    for (unsigned char ch : shown()) {
        if (ch == '\r') {
            ++lines;
            run = 0;
        } else if ((ch & 0xC0) != 0x80) {
            longest = std::max(longest, ++run);
        }
    }
    const float w = longest * size * 0.6f;
    const float h = lines * size * lineHeight;
    const float x0 = align == Align::Left ? 0 : align == Align::Center ? -w / 2 : -w;
    return Rect{x0, 0, x0 + w, h};
}

bool TextField::hitContent(float lx, float ly) const {
    if (text_.empty()) return false;
    const Rect b = localBox();
    return lx >= b.x0 && lx <= b.x1 && ly >= b.y0 && ly <= b.y1;
}

void TextField::contentBounds(const Matrix& m, Rect& r) const {
    if (text_.empty()) return;
    const Rect b = localBox();
    // All four corners are mapped, since under rotation any of them can be the extreme.
    r.include(m.apply(b.x0, b.y0));
    r.include(m.apply(b.x1, b.y0));
    r.include(m.apply(b.x0, b.y1));
    r.include(m.apply(b.x1, b.y1));
}

}  // namespace eng
