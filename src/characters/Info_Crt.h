#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/Roster.h"

class GameShell;
class RunContext;
class MissionProgress;
class Crt_Base;
class Crt_0;
class Crt_1;
class Crt_2;
class Crt_3;
class Crt_4;
class Crt_5;
class Crt_6;
class Crt_7;
class Crt_8;
class Crt_9;
class Crt_10;
class Crt_11;
class Crt_12;

// One character slot's record.
struct DataCrt {
    int NumMini = 0;         // the mini-game the character opens, 1 to 3; 0 for none
    int PriceMini = 0;       // battery to enter it
    std::string ACHMission;  // the slot's mission achievement; empty for slots 0 and 1
};

// The thirteen character slots: their runners, their records, the chosen slot and this
// run's mission character.
class Info_Crt {
  public:
    Info_Crt(GameShell& launcher, RunContext& ingame);
    ~Info_Crt();

    static constexpr int kSlots = kRosterSize;

    int NumUseCrt = 1;
    int CntOpenCrt = 12;

    std::unique_ptr<Crt_0> crt_0;
    std::unique_ptr<Crt_1> crt_1;
    std::unique_ptr<Crt_2> crt_2;
    std::unique_ptr<Crt_3> crt_3;
    std::unique_ptr<Crt_4> crt_4;
    std::unique_ptr<Crt_5> crt_5;
    std::unique_ptr<Crt_6> crt_6;
    std::unique_ptr<Crt_7> crt_7;
    std::unique_ptr<Crt_8> crt_8;
    std::unique_ptr<Crt_9> crt_9;
    std::unique_ptr<Crt_10> crt_10;
    std::unique_ptr<Crt_11> crt_11;
    std::unique_ptr<Crt_12> crt_12;

    // The records of slots 0 to 12.
    std::array<::DataCrt, kSlots> DataCrt;

    void init(GameShell& launcher, RunContext& ingame);
    // Makes a slot the current runner, for the lobby and the next run.
    void selectSetting(int getNum = 1);
    // Chooses this run's mission character.
    void tarCrtSetting();

    Crt_Base& runner(int slot) const;

    // Where mission progress comes from; null while nobody is signed in.
    void setMissionProgress(const MissionProgress* progress);

  private:
    void readMissionIds();

    GameShell* Launcher;
    RunContext* Ingame;
    const MissionProgress* missionProgress_ = nullptr;
    std::array<Crt_Base*, kSlots> runners_{};
};
