#include "characters/Info_Crt.h"

#include <cstdio>
#include <cstdlib>

#include "characters/CrtCase.h"
#include "characters/Crt_0.h"
#include "characters/Crt_1.h"
#include "characters/Crt_10.h"
#include "characters/Crt_11.h"
#include "characters/Crt_12.h"
#include "characters/Crt_2.h"
#include "characters/Crt_3.h"
#include "characters/Crt_4.h"
#include "characters/Crt_5.h"
#include "characters/Crt_6.h"
#include "characters/Crt_7.h"
#include "characters/Crt_8.h"
#include "characters/Crt_9.h"
#include "characters/RunContext.h"
#include "core/Economy.h"
#include "core/MissionProgress.h"
#include "shell/GameShell.h"

namespace {
// Where the mission character of slot t rides in, by t.
constexpr int kMissionMeter[12] = {0, 0, 200, 400, 700, 1100, 1600, 2200, 2900, 3700, 4600, 5600};
}  // namespace

Info_Crt::Info_Crt(GameShell& launcher, RunContext& ingame)
    : crt_0(std::make_unique<Crt_0>()),
      crt_1(std::make_unique<Crt_1>()),
      crt_2(std::make_unique<Crt_2>()),
      crt_3(std::make_unique<Crt_3>()),
      crt_4(std::make_unique<Crt_4>()),
      crt_5(std::make_unique<Crt_5>()),
      crt_6(std::make_unique<Crt_6>()),
      crt_7(std::make_unique<Crt_7>()),
      crt_8(std::make_unique<Crt_8>()),
      crt_9(std::make_unique<Crt_9>()),
      crt_10(std::make_unique<Crt_10>()),
      crt_11(std::make_unique<Crt_11>()),
      crt_12(std::make_unique<Crt_12>()),
      Launcher(&launcher),
      Ingame(&ingame),
      missionProgress_(&launcher.infoGame()) {
    runners_ = {crt_0.get(),  crt_1.get(),  crt_2.get(), crt_3.get(), crt_4.get(),
                crt_5.get(),  crt_6.get(),  crt_7.get(), crt_8.get(), crt_9.get(),
                crt_10.get(), crt_11.get(), crt_12.get()};
    // The three characters that open a mini sports game.
    DataCrt[3] = {1, economy::kSportsGamePrice, {}};
    DataCrt[6] = {2, economy::kSportsGamePrice, {}};
    DataCrt[10] = {3, economy::kSportsGamePrice, {}};
}

Info_Crt::~Info_Crt() {
    // The root may still point at our runners.
    for (Crt_Base* crt : runners_) {
        if (Ingame->runnerCase().Crt == crt) Ingame->runnerCase().Crt = nullptr;
        if (Ingame->runState().missionCrt == crt) Ingame->runState().missionCrt = nullptr;
    }
}

Crt_Base& Info_Crt::runner(int slot) const {
    if (slot < 0 || slot >= kSlots) {
        std::fprintf(stderr, "no character slot %d\n", slot);
        std::abort();
    }
    return *runners_[slot];
}

void Info_Crt::init(GameShell& launcher, RunContext& ingame) {
    Launcher = &launcher;
    Ingame = &ingame;
    for (Crt_Base* crt : runners_) crt->gotoAndStop(1);
    readMissionIds();
    NumUseCrt = 1;
    Ingame->runnerCase().removeChildren();
}

void Info_Crt::setMissionProgress(const MissionProgress* progress) {
    missionProgress_ = progress;
    readMissionIds();
}

void Info_Crt::readMissionIds() {
    // Slots 0 and 1 have no mission. With no progress source the ids are cleared.
    for (int slot = 2; slot < kSlots; ++slot)
        DataCrt[slot].ACHMission = missionProgress_
                                       ? std::string(missionProgress_->missionAchievementId(slot))
                                       : std::string();
}

void Info_Crt::selectSetting(int getNum) {
    CrtCase& crtCase = Ingame->runnerCase();
    if (crtCase.Crt) crtCase.Crt->gotoAndStop(1);
    crtCase.removeChildren();
    Crt_Base& crt = runner(getNum);
    crtCase.Crt = &crt;
    crtCase.NumCrt = getNum;
    crtCase.addChild(crt);
    crt.Ingame = Ingame;
    crt.gotoAndPlay("RUN");
}

void Info_Crt::tarCrtSetting() {
    Ingame->runState().missionMeter = 0;
    const int num = Ingame->runnerCase().NumCrt;
    if (num >= 11) return;
    const int t = num + 1;
    Crt_Base& crt = runner(t);
    Ingame->runState().missionCrt = &crt;
    crt.Ingame = Ingame;
    if (!missionProgress_ || !missionProgress_->CheckSignIn()) return;
    const ACHData* ach = missionProgress_->achievement(DataCrt[t].ACHMission);
    if (ach && missionOpen(*ach)) Ingame->runState().missionMeter = kMissionMeter[t];
}
