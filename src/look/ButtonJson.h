#pragma once
#include <cmath>
#include <string_view>

#include "engine/DisplayObject.h"
#include "engine/Json.h"
#include "engine/Stage.h"

inline eng::Json boxJson(const eng::Rect& r) {
    eng::Json box = eng::Json::array();
    if (r.isEmpty()) return box;
    for (float v : {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}) box.push(double(std::lround(v)));
    return box;
}

// The button and every container above it visible, on a display tree.
inline bool shownOnTree(const eng::DisplayObject& button) {
    bool shown = button.visible;
    for (const eng::Container* p = button.parent(); p && shown; p = p->parent()) shown = p->visible;
    return shown && button.parent() != nullptr;
}

// Whether a press at the middle of box now reaches taker's own handler: taker is hooked
// and on the stage, and nothing above it takes the press first.
inline bool pressReaches(const eng::DisplayObject& taker, const eng::Rect& box) {
    eng::Stage* stage = taker.stage();
    if (!stage || box.isEmpty() || !taker.onPress) return false;
    return stage->pressTarget((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2) == &taker;
}

// A pressable button in the state dump: {visible, label, box, live}, box being its (or
// its press zone's) on-screen bounds [x, y, w, h] in logical units, so that a script can
// press it, and live telling that a press there now would be taken: it reaches the
// button's handler (or taker's, for a panel that sorts presses by place) and the owner's
// own rule lets it act (atRest: standing ready, its screen neither coming nor going).
inline eng::Json buttonJson(const eng::DisplayObject& button, std::string_view label, bool atRest,
                            const eng::DisplayObject* zone = nullptr,
                            const eng::DisplayObject* taker = nullptr) {
    eng::Json j = eng::Json::object();
    const bool shown = shownOnTree(button);
    const eng::Rect box = (zone ? *zone : button).screenBounds();
    j["visible"] = shown;
    j["label"] = label;
    j["box"] = boxJson(box);
    j["live"] = shown && atRest && pressReaches(taker ? *taker : button, box);
    return j;
}
