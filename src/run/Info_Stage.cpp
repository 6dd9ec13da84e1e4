#include "run/Info_Stage.h"

#include <algorithm>
#include <string>

#include "characters/Mc_Wall.h"
#include "engine/ArtRegistry.h"
#include "run/View_Ingame_Controller.h"

Info_Stage::Info_Stage(GameShell&, View_Ingame_Controller& getIngame)
    : Ingame(getIngame),
      ringLists_{&ring_1List, &ring_2List, &ring_3List, &ring_4List, &ring_5List},
      bgFars_{&BgFar_1, &BgFar_2, &BgFar_3, &BgFar_4, &BgFar_5},
      bgCloses_{&BgClose_1, &BgClose_2, &BgClose_3, &BgClose_4, &BgClose_5},
      msts_{&Mst_1, &Mst_2, &Mst_3, &Mst_4, &Mst_5} {
    init();
    stageSetting(1);
}

Info_Stage::~Info_Stage() = default;

void Info_Stage::init() {
    for (int n = 1; n <= kStages; ++n) {
        const std::string num = std::to_string(n);
        RingList& rings = ringList(n);
        const std::string ringClass = "Ring_" + num;
        while (rings.size() < Ingame.roadList.size())
            rings.push_back(eng::ArtRegistry::create(ringClass));
        if (!*msts_[n - 1]) {
            *bgFars_[n - 1] = eng::ArtRegistry::create("BgFar_" + num);
            *bgCloses_[n - 1] = eng::ArtRegistry::create("BgClose_" + num);
            *msts_[n - 1] = eng::ArtRegistry::createAs<eng::Clip>("Mst_" + num);
        }
    }
}

void Info_Stage::stageSetting(int getNum) {
    const int n = std::clamp(getNum, 1, kStages);
    Ingame.bgFar.removeChildren();
    Ingame.bgFar.addChild(bgFarOf(n));
    Ingame.bgClose.removeChildren();
    Ingame.bgClose.addChild(bgCloseOf(n));
    RingList& rings = ringList(n);
    for (size_t i = 0; i < Ingame.roadList.size(); ++i) {
        Sp_Road& road = *Ingame.roadList[i];
        road.removeChildren();
        road.sp = rings[i].get();
        road.addChild(*road.sp);
    }
    Ingame.mstCase.removeChildren();
    Mst = &mstOf(n);
    Mst->gotoAndStop(1);
    Ingame.mstCase.addChild(*Mst);
    numStage_ = n;
    repaintWalls();
}

void Info_Stage::repaintWalls() {
    if (numStage_ == 0) return;  // no stage yet: the first stageSetting paints them
    for (const auto& wall : Ingame.wallList)
        if (wall) wall->setStage(numStage_, Ingame.comfort().walls);
}
