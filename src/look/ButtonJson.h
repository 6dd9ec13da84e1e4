#pragma once
#include <cmath>
#include <string_view>

#include "engine/DisplayObject.h"
#include "engine/Json.h"

// A pressable button in the state dump: {visible, label, box}, box being its on-screen
// bounds [x, y, w, h] in logical units, so that a script can press it.
inline eng::Json boxJson(const eng::Rect& r) {
    eng::Json box = eng::Json::array();
    if (r.isEmpty()) return box;
    for (float v : {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}) box.push(double(std::lround(v)));
    return box;
}

inline eng::Json buttonJson(const eng::DisplayObject& button, std::string_view label,
                            const eng::DisplayObject* zone = nullptr) {
    eng::Json j = eng::Json::object();
    bool shown = button.visible;
    for (const eng::Container* p = button.parent(); p && shown; p = p->parent()) shown = p->visible;
    j["visible"] = shown && button.parent() != nullptr;
    j["label"] = label;
    j["box"] = boxJson((zone ? *zone : button).screenBounds());
    return j;
}
