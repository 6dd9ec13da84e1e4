#pragma once
#include "engine/Canvas.h"
#include "engine/DisplayObject.h"

namespace eng {

// Draws a display tree from the bottom up, skipping what is hidden, transparent or
// behind the eye.
void renderTree(const DisplayObject& root, Canvas& canvas);

}  // namespace eng
