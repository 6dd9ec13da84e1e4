#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Clip.h"

class GameShell;
class View_Ingame_Controller;

// The five stage art sets of the tunnel, one per wave, and the one shown.
class Info_Stage {
  public:
    static constexpr int kStages = 5;
    using RingList = std::vector<std::unique_ptr<eng::DisplayObject>>;

    // Creates every set at once, so that changing the stage only re-parents art.
    Info_Stage(GameShell&, View_Ingame_Controller& getIngame);
    ~Info_Stage();

    // Creates the sets: per set one ring art object per ring of the tunnel, the two
    // backgrounds and the monster.
    void init();
    // Puts set getNum (1 to 5) into the tunnel.
    void stageSetting(int getNum = 1);

    // The monster in the tunnel (`roadCase.mstCase`'s `Mst`).
    eng::Clip* monster() { return Mst; }
    int shownStage() const { return numStage_; }
    // Paints the walls in the shown stage's colours, through the comfort palette.
    void repaintWalls();

    RingList ring_1List, ring_2List, ring_3List, ring_4List, ring_5List;
    std::unique_ptr<eng::DisplayObject> BgFar_1, BgFar_2, BgFar_3, BgFar_4, BgFar_5;
    std::unique_ptr<eng::DisplayObject> BgClose_1, BgClose_2, BgClose_3, BgClose_4, BgClose_5;
    std::unique_ptr<eng::Clip> Mst_1, Mst_2, Mst_3, Mst_4, Mst_5;
    eng::Clip* Mst = nullptr;

    RingList& ringList(int n) { return *ringLists_[n - 1]; }
    eng::DisplayObject& bgFarOf(int n) { return **bgFars_[n - 1]; }
    eng::DisplayObject& bgCloseOf(int n) { return **bgCloses_[n - 1]; }
    eng::Clip& mstOf(int n) { return **msts_[n - 1]; }

  private:
    View_Ingame_Controller& Ingame;
    std::array<RingList*, kStages> ringLists_;
    std::array<std::unique_ptr<eng::DisplayObject>*, kStages> bgFars_, bgCloses_;
    std::array<std::unique_ptr<eng::Clip>*, kStages> msts_;
    int numStage_ = 0;
};
