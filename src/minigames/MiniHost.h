#pragma once
#include <memory>
#include <vector>

#include "art/EffectArt.h"
#include "art/HudArt.h"
#include "characters/RunState.h"
#include "engine/Clip.h"

class Info_Snd;
class Popup_Confirm;

// What the sports games need from the in-game root: they are played on the run's tunnel,
// with its fields, its runner's holder, its pause button and its effects, and their
// result goes to the root's result screen.
class MiniHost {
  public:
    using RingList = std::vector<std::unique_ptr<eng::DisplayObject>>;

    // The run's fields; the games keep their speed, score and stop in them.
    virtual RunState& runState() = 0;
    virtual Info_Snd& infoSnd() = 0;
    virtual Popup_Confirm& popupConfirm() = 0;

    // The root itself: the countdown, the judgements, the score box and the light stand
    // on it.
    virtual eng::Container& display() = 0;
    // The tunnel's layer of objects, where the board, the lines and the hurdles go.
    virtual eng::Container& objectLayer() = 0;
    // The runner's holder, upright on the screen.
    virtual eng::Container& runnerCase() = 0;
    virtual art::BtnPauseArt& pauseButton() = 0;
    virtual art::EffLight& effLight() = 0;

    // Dresses the tunnel in a game's art: its far background and one ring art a road,
    // with nothing close and no monster.
    virtual void dressTunnel(eng::DisplayObject& bgFar, const RingList& rings) = 0;
    // The run's walls have no place on a track.
    virtual void hideWalls() = 0;
    // Puts a game's runner in the holder instead of the run's, at the rest point.
    virtual void placeRunner(eng::Clip& runner) = 0;
    // A game's head-up display: the pause button alone.
    virtual void miniHud() = 0;

    // The run's moves the games reuse.
    virtual void loopRoad() = 0;
    virtual void smokeControl() = 0;
    virtual void effRingControl() = 0;
    virtual void bgShakeControl(int cnt) = 0;
    virtual void effTxtMissionSuccessControl(float getY) = 0;
    // The result screen takes the game's result over.
    virtual void showResult() = 0;

  protected:
    ~MiniHost() = default;
};
