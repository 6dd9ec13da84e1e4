#pragma once

class Crt_Base;

// The run's shared fields, owned by the in-game root and handed by reference to the
// runners, the walls, the lobby and the sports games. The dump shows them under these
// names.
struct RunState {
    int SP = 30;
    int SPMax = 60;
    int HP = 1;
    long long cntMeter = 0;  // 64-bit: a long jump's flight grows with the square of its speed
    double Score = 0;
    int cntWave = 1;
    bool blnGameStop = false;
    bool blnSkillOn = false;
    int cntSkill = 0;
    bool blnBestScore = false;
    int ticSkill = 0;
    Crt_Base* missionCrt = nullptr;
    int missionMeter = 0;
    int numMissionClear = 0;
    bool blnBgShake = false;
    bool blnUseContinue = false;  // the continue has been offered in this run
    double angleCrt = 0;          // the runner's place on the rim, in radians from the bottom
};
