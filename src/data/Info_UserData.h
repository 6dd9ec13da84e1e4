#pragma once
#include <string>

#include "Version.h"
#include "core/Economy.h"
#include "engine/Json.h"

// The player's record: who plays, the battery balance and the best scores.
class Info_UserData {
  public:
    Info_UserData() { init(); }

    std::string UserID;
    std::string UserName;
    long long Battery = 0;
    long long Score_0 = 0;  // best run in metres
    double Score_1 = 0;     // best of mini-game 1 (higher is better)
    double Score_2 = 0;     // best of mini-game 2 (lower is better; 100000 is no best yet)
    double Score_3 = 0;     // best of mini-game 3 (higher is better)
    bool blnPrivacy = false;
    std::string Ver = kGameVersion;

    // A new player: a guest with 5000 battery and no scores. The privacy consent stays.
    void init() {
        UserID = "GuestID";
        UserName = "Guest";
        Battery = economy::kStartingBattery;
        Score_0 = 0;
        Score_1 = 0;
        Score_2 = 100000;
        Score_3 = 0;
    }

    void dump(eng::Json& out) const {
        out["Ver"] = Ver;
        out["UserID"] = UserID;
        out["UserName"] = UserName;
        out["blnPrivacy"] = blnPrivacy;
        out["Battery"] = Battery;
        out["Score_0"] = Score_0;
        out["Score_1"] = Score_1;
        out["Score_2"] = Score_2;
        out["Score_3"] = Score_3;
    }
};
