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

    // The slot a new touch takes: TP1 if free, else TP2 if free and TP1 is not already
    // that touch's; null when it gets none.
    TouchSlot* slotFor(int id) {
        if (TP1.isFree()) return &TP1;
        if (id != TP1.NumID && TP2.isFree()) return &TP2;
        return nullptr;
    }
    // The slot following touch id; null when none does.
    TouchSlot* slotOf(int id) {
        if (TP1.NumID == id) return &TP1;
        if (TP2.NumID == id) return &TP2;
        return nullptr;
    }
};
