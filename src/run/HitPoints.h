#pragma once
#include <cmath>

#include "engine/Geometry.h"

// The runner's two hit points: on a circle of radius 220 round the screen centre, 0.15
// rad either side of the runner's angle. A wall is passed when both lie in a gap.
struct HitPoints {
    static constexpr double kRadius = 220;
    static constexpr double kSpread = 0.15;

    // side -1 is the left point, +1 the right one.
    static eng::Vec2 at(double angleCrt, int side) {
        const double a = angleCrt + side * kSpread;
        return {float(360 + std::sin(a) * kRadius), float(640 + std::cos(a) * kRadius)};
    }
};
