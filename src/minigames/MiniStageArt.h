#pragma once
#include <cstddef>
#include <memory>

#include "engine/Clip.h"
#include "minigames/MiniHost.h"

class ScoreBox_Mini;
namespace art {
class MiniButtonArt;
}

// The sports games' art, created once and dressed onto the run's tunnel on each entry.
class MiniStageArt {
  public:
    using RingList = MiniHost::RingList;

    // One ring art a road of the tunnel.
    explicit MiniStageArt(size_t roads);
    ~MiniStageArt();

    RingList ringList_Mini;
    std::unique_ptr<eng::DisplayObject> bgFar_Mini;
    std::unique_ptr<eng::Clip> lineStart_Mini, lineGoal_Mini;
    std::unique_ptr<art::MiniButtonArt> btnL_Mini, btnR_Mini, btnJump_Mini;
    std::unique_ptr<ScoreBox_Mini> scoreBox_Mini;
};
