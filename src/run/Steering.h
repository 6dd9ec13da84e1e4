#pragma once
#include "run/TouchSlot.h"

// What the player holds to steer: the side the runner swings to, the presses, touches
// and keys that hold it, and the tunnel's spin that follows.
struct Steering {
    int touchX = 0;                               // 0 none, 1 left, 2 right
    bool blnMoveDwL = false, blnMoveDwR = false;  // a press or a key holds that side
    double arRoad = 0;                            // the tunnel's spin in degrees per tick
    TouchSlot TP1, TP2;
    bool keyLeft = false, keyRight = false;  // the arrow keys held
};
