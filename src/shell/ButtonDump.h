#pragma once
#include <cmath>

#include "engine/Clip.h"
#include "engine/Json.h"

// A pressable button in the state dump: {visible, label, box}, the box being its
// on-screen bounds [x, y, w, h], so a script can press it. Visible means it is drawn:
// on the stage, it and every parent visible.
inline void dumpButton(eng::Json& out, const eng::Clip& btn) {
    bool shown = btn.stage() != nullptr;
    for (const eng::DisplayObject* o = &btn; o && shown; o = o->parent()) shown = o->visible;
    out["visible"] = shown;
    out["label"] = btn.currentLabel();
    const eng::Rect r = btn.screenBounds();
    eng::Json& box = out["box"] = eng::Json::array();
    for (float v : {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}) box.push(double(std::lround(v)));
}
