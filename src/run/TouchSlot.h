#pragma once
#include <string>

// A touch point the steering follows: its id (-1 when free) and what it does
// ("L", "R", "S", or "" when free).
struct TouchSlot {
    int NumID = -1;
    std::string StrValue;
    bool isFree() const { return NumID == -1; }
    void take(int id, const char* what) {
        NumID = id;
        StrValue = what;
    }
    void free() {
        NumID = -1;
        StrValue.clear();
    }
};
