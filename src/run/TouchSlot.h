#pragma once
#include <string_view>

// A touch point the steering follows: its id (-1 when free) and what it does
// ("L", "R", "S", or "" when free).
struct TouchSlot {
    int NumID = -1;
    std::string_view StrValue;  // one of the literals above
    bool isFree() const { return NumID == -1; }
    void take(int id, std::string_view what) {
        NumID = id;
        StrValue = what;
    }
    void free() {
        NumID = -1;
        StrValue = {};
    }
};
