#pragma once
#include <array>
#include <memory>

#include "engine/Events.h"

class View_Ingame_Controller;
class Mc_Wall;

// Steers a run through the gaps, pressing the arrow keys as a player would: for demos,
// bots and tests that need a run to go on.
class Autopilot {
  public:
    explicit Autopilot(View_Ingame_Controller& ingame) : Ingame(ingame) {}
    ~Autopilot() { attach(false); }

    void attach(bool on);
    // The side to hold now: 0 none, 1 left, 2 right.
    int desiredSide();
    // The same for any tunnel: a runner at `angle` on the rim, the tunnel spinning by
    // `spin` a tick, at speed SP, before these walls.
    static int sideFor(const std::array<std::unique_ptr<Mc_Wall>, 2>& walls, int SP, double angle,
                       double spin);
    // Presses and releases the keys towards the desired side.
    void step();

  private:
    static bool safeAt(Mc_Wall& wall, double angle, float turn);

    View_Ingame_Controller& Ingame;
    eng::ListenerId listener_ = -1;
    int held_ = 0;
};
