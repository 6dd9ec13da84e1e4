#include "look/Style.h"

#include <cmath>
#include <vector>

namespace art {

void stroke(eng::Shape& s, eng::Color c, eng::Vec2 a, eng::Vec2 b, float width) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    s.polygon(
        c,
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    s.circle(c, a.x, a.y, width / 2, 12);
    s.circle(c, b.x, b.y, width / 2, 12);
}

void roundRect(eng::Shape& s, eng::Color c, float x, float y, float w, float h, float r) {
    std::vector<eng::Vec2> pts;
    const int steps = 6;
    const float cx[4] = {x + w - r, x + w - r, x + r, x + r};
    const float cy[4] = {y + r, y + h - r, y + h - r, y + r};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            const float a = float(-M_PI / 2 + (corner + float(i) / steps) * M_PI / 2);
            pts.push_back({cx[corner] + std::cos(a) * r, cy[corner] + std::sin(a) * r});
        }
    }
    s.polygon(c, pts);
}

eng::TextField& addText(eng::Container& parent, eng::TextField& t, float x, float y,
                        std::string_view text) {
    t.x = x;
    t.y = y;
    t.setText(text);
    parent.addChild(t);
    return t;
}

eng::TextField& addWords(eng::Container& parent, eng::TextField& t, float x, float y,
                         std::string_view english, float maxWidth) {
    t.translated = true;
    t.maxWidth = maxWidth;
    return addText(parent, t, x, y, english);
}

}  // namespace art
