#include "run/RunFilm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art/CrtArt.h"
#include "characters/Mc_Wall.h"
#include "core/Roster.h"
#include "engine/ArtRegistry.h"
#include "engine/Json.h"
#include "run/Autopilot.h"
#include "run/HitPoints.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

namespace {
constexpr int kStages = 5;
constexpr double kRimRadius = 320;
// The take starts with its walls near, not 40 000 units down the tunnel as a run does:
// the film is short.
constexpr float kFirstWallZ = 9000, kWallGap = 10000;
constexpr int kRunFrames = 22;  // the running stride of the runners' timelines
constexpr std::string_view kWaveTexts[kStages] = {"WAVE 1", "WAVE 2", "WAVE 3", "WAVE 4",
                                                  "INFINITE"};
}  // namespace

RunFilm::RunFilm(GameShell& launcher) : Launcher(launcher), snd_(silence_) {
    snd_.blnSndOn = false;
    picture_.name = "runFilm";
    roadCase_.x = 360;
    roadCase_.y = 640;
    for (eng::Container* c : {&bgFar_, &ringCase_, &wallCase_, &bgClose_}) roadCase_.addChild(*c);
    picture_.addChild(roadCase_);
    for (auto& wall : walls_) {
        wall = std::make_unique<Mc_Wall>(*this);
        wallCase_.addChild(*wall);
    }
    picture_.addChild(crtCase_);
    scoreBox_.x = 360;
    scoreBox_.y = 190;
    picture_.addChild(scoreBox_);
    picture_.mouseChildren = false;
}

RunFilm::~RunFilm() {
    cut();
}

void RunFilm::roll(eng::Container& screen) {
    // A take of its own, from the game's seed and the take's number: the game's own
    // sequence of chance is left as it was, and a seeded start films the same takes.
    random_.reseed(Launcher.random().seed() ^ (0x9e3779b97f4a7c15ull * ++takes_));
    slot_ = 1 + int(random_.next() * (kRosterSize - 1));
    stage_ = 1 + int(random_.next() * kStages);
    dress(stage_);
    run_ = RunState{};
    spin_ = 0;
    frame_ = cleared_ = hit_ = 0;
    roadCase_.rotation = float(std::floor(random_.next() * 360));
    for (size_t i = 0; i < roads_.size(); ++i) roads_[i].z = float(int(i) * 1200 - 800);
    for (int i = 0; i < 2; ++i) {
        Mc_Wall& wall = *walls_[size_t(i)];
        setWall(wall);
        wall.z = kFirstWallZ + float(i) * kWallGap;
    }
    wallCase_.addChildAt(*walls_[1], 0);
    if (runner_) crtCase_.removeChild(*runner_);
    runner_ = std::make_unique<art::CrtArt>(slot_);
    crtCase_.addChild(*runner_);
    crtCase_.NumCrt = slot_;
    placeRunner();
    scoreBox_.txtWave.setText(kWaveTexts[stage_ - 1]);
    showMetres();
    screen.addChild(picture_);
}

// The stage's ring art in every ring of the tunnel, and its backgrounds.
void RunFilm::dress(int stage) {
    const std::string num = std::to_string(stage);
    bgFar_.removeChildren();
    bgClose_.removeChildren();
    ringCase_.removeChildren();
    farArt_ = eng::ArtRegistry::create("BgFar_" + num);
    closeArt_ = eng::ArtRegistry::create("BgClose_" + num);
    if (farArt_) bgFar_.addChild(*farArt_);
    if (closeArt_) bgClose_.addChild(*closeArt_);
    // Ring 9 first, so that ring 0 is drawn in front.
    for (int i = 9; i >= 0; --i) {
        Sp_Road& road = roads_[size_t(i)];
        road.removeChildren();
        ringArt_[size_t(i)] = eng::ArtRegistry::create("Ring_" + num);
        road.sp = ringArt_[size_t(i)].get();
        if (road.sp) road.addChild(*road.sp);
        ringCase_.addChild(road);
    }
    for (auto& wall : walls_) wall->setStage(stage, palette_);
}

void RunFilm::setComfort(const ComfortOptions& options) {
    palette_ = options.walls;
    for (auto& wall : walls_) {
        wall->effCase.flashStrength = options.flashStrength();
        if (stage_ > 0) wall->setStage(stage_, palette_);
    }
}

void RunFilm::advance() {
    if (!picture_.parent()) return;
    if (run_.SP < run_.SPMax) ++run_.SP;
    roadCase_.rotation = float(roadCase_.rotation + spin_);
    moveRings();
    moveWalls();
    const int side = Autopilot::sideFor(walls_, run_.SP, run_.angleCrt, spin_);
    View_Ingame_Controller::steeringStep(side, run_.angleCrt, spin_);
    placeRunner();
    ++run_.cntMeter;
    showMetres();
    runner_->pose(art::CrtMove::Run, frame_++ % kRunFrames, kRunFrames);
}

void RunFilm::cut() {
    if (picture_.parent()) picture_.parent()->removeChild(picture_);
}

void RunFilm::moveRings() {
    for (int i = 9; i >= 0; --i) {
        Sp_Road& ring = roads_[size_t(i)];
        ring.z -= float(run_.SP);
        if (ring.z <= -800) {
            ring.z = (i > 0 ? roads_[size_t(i - 1)].z : roads_[9].z) + 1200;
            ringCase_.addChildAt(ring, 0);
        }
    }
}

void RunFilm::moveWalls() {
    for (int i = 0; i < 2; ++i) {
        Mc_Wall& wall = *walls_[size_t(i)];
        wall.z -= float(4 * run_.SP);
        wall.rotation += float(wall.cntRo);
        wall.fadePastRunner();
        if (!wall.blnHit && wall.z < 100) testWall(wall);
        if (wall.z <= -800) {
            wall.z = walls_[size_t(1 - i)]->z + kWallGap;
            wallCase_.addChildAt(wall, 0);
            setWall(wall);
            wall.fadePastRunner();
        }
    }
}

// The harder patterns come in as the take goes on, as they do down a run.
void RunFilm::setWall(Mc_Wall& wall) {
    const int reach = int(std::min<long long>(Mc_Wall::kPatterns, 4 + run_.cntMeter / 150));
    const int p = 1 + int(random_.next() * reach);
    wall.gotoAndStop("READY");
    wall.mc.gotoAndStop(p);
    wall.mcItem.gotoAndStop(wall.layoutOf(p));
    wall.mcItem.mc.gotoAndStop(1);
    wall.mcItem.visible = true;
    wall.rotation = float(std::floor(random_.next() * 4) * 90);
    wall.blnHit = false;
    wall.visible = true;
}

void RunFilm::testWall(Mc_Wall& wall) {
    wall.blnHit = true;
    art::BatteryItemArt& item = wall.mcItem.mc;
    if (item.currentLabel() == "READY" && item.hitTestObject(runner_->mcHit))
        item.gotoAndPlay("GET");
    bool safe = true;
    for (int side : {-1, 1}) {
        const eng::Vec2 p = HitPoints::at(run_.angleCrt, side);
        safe = safe && wall.mc.mcSafe.hitTestPoint(p.x, p.y);
    }
    if (safe) {
        ++cleared_;
        return;
    }
    ++hit_;
    wall.gotoAndPlay("BREAK");
}

void RunFilm::placeRunner() {
    crtCase_.x = float(360 + std::sin(run_.angleCrt) * kRimRadius);
    crtCase_.y = float(640 + std::cos(run_.angleCrt) * kRimRadius);
    crtCase_.rotation =
        float(std::atan2(640 - double(crtCase_.y), 360 - double(crtCase_.x)) * 180 / M_PI + 90);
}

void RunFilm::showMetres() {
    char text[32];
    const size_t n = GameShell::formatMoneyInto(run_.cntMeter, text);
    std::snprintf(text + n, sizeof text - n, " m");
    scoreBox_.txtScore.setText(std::string_view(text, n + 2));
}

void RunFilm::dump(eng::Json& out) const {
    out["slot"] = slot_;
    out["stage"] = stage_;
    out["cntMeter"] = run_.cntMeter;
    out["angleCrt"] = run_.angleCrt;
    out["wallsCleared"] = cleared_;
    out["wallsHit"] = hit_;
}
