#pragma once
#include <string>

#include "Version.h"

// The player's record: who plays, the battery balance and the best scores.
class Info_UserData {
  public:
    Info_UserData() { init(); }

    std::string UserID;
    std::string UserName;
    long long Battery = 0;
    long long Score_0 = 0;                            // best run in metres
    long long Score_1 = 0, Score_2 = 0, Score_3 = 0;  // best of each mini-game
    bool blnPrivacy = false;
    std::string Ver = kGameVersion;

    // A new player: a guest with 5000 battery and no scores.
    void init() {
        UserID = "GuestID";
        UserName = "Guest";
        Battery = 5000;
        Score_0 = Score_1 = Score_2 = Score_3 = 0;
    }
};
