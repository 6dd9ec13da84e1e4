#pragma once
#include <array>
#include <string_view>

#include "art/CrtArt.h"
#include "characters/CrtTimeline.h"
#include "characters/RunContext.h"
#include "engine/Clip.h"

class Mc_Wall;

// A runner: what a wall hit does to it, how it falls and what its skill is. The
// operations a runner has no use for do nothing. Its timeline comes from the slot's
// table (CrtTimeline.cpp).
class Crt_Base : public eng::Clip {
  public:
    explicit Crt_Base(int slot);

    eng::DisplayObject* mcHit = nullptr;
    RunContext* Ingame = nullptr;
    bool blnGraph = false;
    int ticGraph = 0;
    int ticBA = 5;

    virtual void init(RunContext& getIngame) { Ingame = &getIngame; }
    virtual void attackedControl(Mc_Wall& /*tar*/) {}
    virtual void deathControl() {}
    virtual void skillOn() {}
    virtual void skillControl() {}
    virtual void skillOffControl() {}
    virtual void skillEndEvent() {}
    virtual void skillTCH() {}

  protected:
    // The shared fields of the run the runner is in.
    RunState& run() const { return Ingame->runState(); }

    // The runner of the run, as opposed to a mission character riding a wall.
    bool isCurrent() const;
    bool held() const;
    void sound(std::string_view name) const;

    // End of a looping stretch: again while the run goes on, else rest on heldFrame.
    void loopAgain(std::string_view label, int heldFrame);
    // End of "RUN" and of every one-shot stretch.
    void runAgain() { loopAgain("RUN", 1); }
    // First frame of "DEATH": the current runner's fall stops the run.
    void fallStart();
    // A later frame of "DEATH".
    void fallSound() const;
    // The game-over frame: the current runner stops there and ends the run; a mission
    // character goes back to rest.
    void fallEnd();
    // The game-over frame of a fall that plays on afterwards.
    void fallEndPlayingOn();

    // The one-hit rules: starting values and a hit that kills.
    void plainInit(RunContext& getIngame, int hp, int ba, std::string_view label);
    // A runner whose gauge fills by ticGraph a pickup: HP 1, 5 battery, "RUN".
    void gaugeInit(RunContext& getIngame, int getTicGraph);
    void die(Mc_Wall& tar);
    // A shield (HP 2) takes the hit: the wall breaks and the shield with it.
    bool shieldTakesHit(Mc_Wall& tar);

    // Timed skills: the run slows to half its cap, or rushes at 300 protected.
    void slowOn(int seconds);
    void slowOff();
    void rushOn(int seconds);
    // A wall during a skill that protects: it breaks, the run goes on.
    void breakWall(Mc_Wall& tar);

    void showFrame(int frame) override;

    art::CrtArt look;

  private:
    void segment(const CrtSegment& s);
    void runStep(const CrtStep& step);

    struct Segment {
        int first = 0, last = 0;
        art::CrtMove move = art::CrtMove::Rest;
    };
    std::array<Segment, 8> segments_{};
    int numSegments_ = 0;
};
