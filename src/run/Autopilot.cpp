#include "run/Autopilot.h"

#include <cmath>

#include "characters/Mc_Wall.h"
#include "run/HitPoints.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

void Autopilot::attach(bool on) {
    eng::Stage& stage = Ingame.launcher().platform().stage();
    if (on && listener_ < 0)
        listener_ = stage.onTick.add([this] { step(); });
    else if (!on)
        stage.onTick.remove(listener_);
}

// Whether the runner at this angle would stand in a gap once the wall, turned on by
// `turn` degrees, reaches it.
bool Autopilot::safeAt(Mc_Wall& wall, double angle, float turn) {
    const float keepZ = wall.z, keepRotation = wall.rotation;
    wall.z = 0;
    wall.rotation += turn;
    bool safe = true;
    for (int side : {-1, 1}) {
        const eng::Vec2 p = HitPoints::at(angle, side);
        safe =
            safe && wall.mc.mcSafe.hitTestPoint(p.x, p.y) && !wall.mc.mcHit.hitTestPoint(p.x, p.y);
    }
    wall.z = keepZ;
    wall.rotation = keepRotation;
    return safe;
}

namespace {

// The runner's angle and the tunnel's spin a number of ticks from now, holding one side
// (1 left, 2 right) for `hold` ticks and then letting go.
struct Motion {
    double angle, spin, turned;  // turned: degrees the tunnel spins meanwhile
};

Motion simulate(double angle, double spin, int side, int hold, int ticks) {
    Motion m{angle, spin, 0};
    for (int t = 0; t < ticks; ++t) {
        m.turned += m.spin;  // the spin comes first in a tick, the steering last
        if (t == ticks - 1) break;
        View_Ingame_Controller::steeringStep(t < hold ? side : 0, m.angle, m.spin);
    }
    return m;
}

}  // namespace

int Autopilot::desiredSide() {
    return sideFor(Ingame.wallList, Ingame.run.SP, Ingame.run.angleCrt, Ingame.steering.arRoad);
}

int Autopilot::sideFor(const std::array<std::unique_ptr<Mc_Wall>, 2>& walls, int SP, double angle,
                       double spin) {
    Mc_Wall* next = nullptr;
    for (auto& w : walls)
        if (w->visible && !w->blnHit && (!next || w->z < next->z)) next = w.get();
    if (!next || SP <= 0) return 0;
    // The tick at which the wall comes within reach and is tested.
    int ticks = 1;
    for (double z = next->z - 4.0 * SP; z >= 100 && ticks < 120; z -= 4.0 * SP) ++ticks;
    if (ticks >= 120) return 0;
    // Try letting go, then holding either side for longer and longer; take the least
    // steering that lands the runner in a gap.
    for (int hold = 0; hold <= ticks; ++hold) {
        for (int side : {1, 2}) {
            if (hold == 0 && side == 2) continue;
            const Motion m = simulate(angle, spin, side, hold, ticks);
            const float turn = float(m.turned + ticks * next->cntRo);
            if (safeAt(*next, m.angle - 0.05, turn) && safeAt(*next, m.angle + 0.05, turn))
                return hold == 0 ? 0 : side;
        }
    }
    return 0;
}

void Autopilot::step() {
    if (Ingame.run.blnGameStop) return;
    const int want = desiredSide();
    if (want == held_) return;
    eng::Stage& stage = Ingame.launcher().platform().stage();
    if (held_) stage.keyUp(held_ == 1 ? eng::Key::Left : eng::Key::Right);
    if (want) stage.keyDown(want == 1 ? eng::Key::Left : eng::Key::Right);
    held_ = want;
}
