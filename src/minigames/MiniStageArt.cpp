#include "minigames/MiniStageArt.h"

#include "art/MiniArt.h"
#include "engine/ArtRegistry.h"
#include "minigames/MiniEffects.h"

MiniStageArt::MiniStageArt(size_t roads) {
    while (ringList_Mini.size() < roads)
        ringList_Mini.push_back(eng::ArtRegistry::create("Ring_Mini"));
    bgFar_Mini = eng::ArtRegistry::create("BgFar_Mini");
    lineStart_Mini = eng::ArtRegistry::createAs<eng::Clip>("Goal_Mini");
    lineGoal_Mini = eng::ArtRegistry::createAs<eng::Clip>("Goal_Mini");
    btnL_Mini = eng::ArtRegistry::createAs<art::MiniButtonArt>("BtnLR_Mini");
    btnR_Mini = eng::ArtRegistry::createAs<art::MiniButtonArt>("BtnLR_Mini");
    btnJump_Mini = eng::ArtRegistry::createAs<art::MiniButtonArt>("BtnJump");
    scoreBox_Mini = eng::ArtRegistry::createAs<ScoreBox_Mini>("ScoreBox_Mini");
}

MiniStageArt::~MiniStageArt() = default;
