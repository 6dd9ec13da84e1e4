#include "minigames/MiniBot.h"

#include <algorithm>

#include "minigames/MiniGame_1.h"
#include "minigames/MiniGame_2.h"
#include "minigames/MiniGame_3.h"
#include "minigames/MiniGames.h"
#include "minigames/MiniHost.h"
#include "shell/GameShell.h"
#include "shell/Popup_Confirm.h"

namespace {
// The long jump's board as painted: the green zone's far and near edges, with a margin.
constexpr float kPerfectFar = 380, kPerfectNear = 60;
// Faster than this the board could cross the green zone between two looks at it.
constexpr int kTopSpeed = 250;
// Ticks after a jump press during which the hurdler is in the air (its "SAFE" part).
constexpr float kAirFirst = 5, kAirLast = 20;
}  // namespace

MiniBot::MiniBot(GameShell& launcher, MiniGames& games, MiniHost& ingame)
    : Launcher(launcher), Games(games), Ingame(ingame) {}

MiniBot::~MiniBot() {
    attach(false);
}

void MiniBot::attach(bool on) {
    eng::Stage& stage = Launcher.platform().stage();
    if (on && tickListener_ < 0)
        tickListener_ = stage.onTick.add([this] { tick(); });
    else if (!on)
        stage.onTick.remove(tickListener_);
}

void MiniBot::press(int key, int gap) {
    eng::Stage& stage = Launcher.platform().stage();
    const eng::Key k = eng::Key(key);
    stage.keyDown(k);
    stage.keyUp(k);
    sincePress_ = 0;
    gap_ = gap;
}

int MiniBot::randomGap() {
    return kPressGap + int(Launcher.random().next() * (kLongestGap - kPressGap + 1));
}

void MiniBot::step(int gap) {
    press(int(lastLeft_ ? eng::Key::Right : eng::Key::Left), gap);
    lastLeft_ = !lastLeft_;
}

void MiniBot::tick() {
    ++sincePress_;
    MiniGame_Base* game = Games.currentMinigame();
    if (!game || game->phase() != MiniGame_Base::Phase::Playing) jumpAt_ = -1;
    if (!game || !ready()) return;
    if (game->phase() == MiniGame_Base::Phase::Guide && Ingame.popupConfirm().blnUse) {
        press(int(eng::Key::Back));  // the guide's OK
        return;
    }
    if (game->phase() != MiniGame_Base::Phase::Playing || game->blnGameOver ||
        Ingame.runState().blnGameStop)
        return;
    if (game == Games.Minigame1.get())
        playLongJump(*Games.Minigame1);
    else if (game == Games.Minigame2.get())
        playHurdles(*Games.Minigame2);
    else
        playRope(*Games.Minigame3);
}

void MiniBot::playLongJump(const MiniGame_1& game) {
    const std::string_view pose = game.crt.currentLabel();
    if (pose == "ATTACKED_L" || pose == "ATTACKED_R") return;
    const float z = game.board.z;
    const int sp = Ingame.runState().SP;
    if (jumpAt_ < 0)
        jumpAt_ = kPerfectNear + float(Launcher.random().next()) * (kPerfectFar - kPerfectNear);
    // In the green zone: at the chosen depth, or now if the next tick would pass it.
    const bool passing = z - float(sp - 1) < kPerfectNear;
    if (z >= kPerfectNear && z <= kPerfectFar && (z <= jumpAt_ || passing)) {
        press(int(eng::Key::Up));
        return;
    }
    // Close to the board, keep the next press free for the jump.
    if (z - float(kPressGap * sp) < kPerfectFar || sp >= kTopSpeed) return;
    step();
}

void MiniBot::playHurdles(const MiniGame_2& game) {
    if (game.countdownRuns()) return;
    const std::string_view pose = game.crt.currentLabel();
    if (pose != "READY" && pose != "RUN") return;
    const float sp = float(std::max(Ingame.runState().SP, 1));
    const art::WallMini2Art* next = nullptr;
    for (const auto& hurdle : game.wallList)
        if (hurdle->currentLabel() == "ON" && hurdle->z > -300 && (!next || hurdle->z < next->z))
            next = hurdle.get();
    if (next) {
        const float enter = next->z / sp;
        // The speed falls while nobody steps, so the hurdle leaves the window later.
        const float exit = (next->z + 300) / std::max(sp - 20, 1.0f);
        if (enter >= kAirFirst && exit <= kAirLast) {
            press(int(eng::Key::Up), randomGap());
            lastLeft_ = false;
            return;
        }
        if (enter < kAirFirst + 2 * kLongestGap) return;
    }
    step(randomGap());
}

void MiniBot::playRope(const MiniGame_3& game) {
    if (game.countdownRuns()) return;
    if (game.crt.currentLabel() == "SAFE") press(int(eng::Key::Up), randomGap());
}
