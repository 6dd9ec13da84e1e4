#include "services/Info_GoogleGame.h"

#include <cmath>
#include <cstdio>

#include "core/AppContext.h"
#include "core/Settings.h"
#include "core/ShellServices.h"
#include "data/Info_UserData.h"
#include "platform/GameServiceFake.h"
#include "platform/GameServiceLocal.h"

namespace {

struct BoardDefault {
    const char* id;
    const char* title;
    bool ascending;
    int decimals;
    const char* unit;
};
// Board 2 is a time: smaller is better.
constexpr BoardDefault kBoardDefaults[Info_GoogleGame::kBoards] = {
    {"zv_lb_run", "BEST RUN", false, 0, "m"},
    {"zv_lb_long_jump", "LONG JUMP", false, 2, "m"},
    {"zv_lb_hurdle_race", "HURDLE RACE", true, 2, "s"},
    {"zv_lb_jump_rope", "JUMP ROPE", false, 0, "jumps"},
};
constexpr int kMissionSteps = 5;
constexpr std::string_view kBoardsResetText = "The local leaderboards and achievements were reset.";

// Joins a prefix and a number: key("ID_LB_", 2) is "ID_LB_2", the form that LBSubmit compares
// with.
std::string key(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

// A setting that names a file of the data folder names the file alone: no folder, no
// way out of the data folder.
bool isDataFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

double timeLimitMs(const AppContext& context) {
    return context.settings.getInt("gameservice.timeout_ms", 30000);
}

}  // namespace

Info_GoogleGame::Info_GoogleGame(ShellServices& launcher, StartUpProgress& progress,
                                 ResultScreen& result, AppContext& context, Info_UserData& user)
    : Launcher(launcher),
      progress_(progress),
      result_(result),
      context_(context),
      user_(user),
      limitLB_(context.platform.stage().timers(), timeLimitMs(context), 1),
      limitSubmit_(context.platform.stage().timers(), timeLimitMs(context), 1),
      limitACHLoad_(context.platform.stage().timers(), timeLimitMs(context), 1),
      limitACHUpdate_(context.platform.stage().timers(), timeLimitMs(context), 1) {
    const Settings& settings = context.settings;
    for (int i = 0; i < kBoards; ++i) {
        const BoardDefault& b = kBoardDefaults[i];
        ID_LB[size_t(i)] = settings.get(key("gameservice.board.", i), b.id);
        boards_.push_back({ID_LB[size_t(i)], b.title, b.ascending, b.decimals, b.unit});
    }
    for (int slot = 2; slot < kSlots; ++slot) {
        const std::string id =
            settings.get(key("gameservice.mission.", slot), key("zv_ach_mission_", slot));
        ACHMissionList[size_t(slot)] = id;
        achievementSpecs_.push_back(
            {id, "Mission of runner " + std::to_string(slot), kMissionSteps});
    }
    resetData();
    // A request that has not answered in time counts as failed.
    limitLB_.onTimer = [this] {
        if (unhook(hookLB_, hookLB_, nullptr)) boardLoadFailed();
    };
    limitSubmit_.onTimer = [this] {
        if (unhook(hookSubmit_, hookSubmit_, nullptr)) submitDone(false);
    };
    limitACHLoad_.onTimer = [this] {
        if (unhook(hookACHLoad_, hookACHLoad_, nullptr)) achievementsFailed();
    };
    limitACHUpdate_.onTimer = [this] {
        if (!unhook(hookACHUpdate_, hookACHUpdate_, nullptr) || ACHSuccessList.empty()) return;
        updateDone(false, ACHData[ACHSuccessList.front()].StepTotal == 0);
    };
    operations_.add("AppRestart", [this] { AppRestart(); });
    operations_.add("SignedInCom", [this] { signedInCom(); });
    operations_.add("LBSubmit", [this] { LBSubmit({}); });
    operations_.add("LBSubmitGiveUp", [this] { LBSubmitGiveUp(); });
    operations_.add("ACHUnlockRetry", [this] { ACHUnlockRetry(); });
    operations_.add("ACHGiveUp", [this] { ACHGiveUp(); });
    operations_.add("ACHLoadErrorCom", [this] { ACHLoadErrorCom(); });
    // Giving up is reachable by the back key too, or an offline player is stuck.
    backKeyCancels_ = {"LBSubmitGiveUp", "ACHGiveUp"};
    context.fakes.add("gameservice", [this](const std::vector<std::string>& w, std::string& error) {
        return useFake(w, error);
    });
}

Info_GoogleGame::~Info_GoogleGame() {
    context_.fakes.remove("gameservice");
}

// ---- plumbing: hooks, texts, dialogs ----

unsigned Info_GoogleGame::hook(unsigned& slot, eng::Timer* limit) {
    // A fresh number for each request makes an older answer to the same slot miss. The limit is
    // reset before it starts, so each request gets its full time.
    slot = ++generation_;
    if (limit) {
        limit->reset();
        limit->start();
    }
    return slot;
}

// True for one caller only: the first of answer and timeout clears the slot, and the other then
// finds 0. The generation comes by value, so a caller may pass the slot itself for both arguments.
bool Info_GoogleGame::unhook(unsigned& slot, unsigned generation, eng::Timer* limit) {
    if (slot == 0 || slot != generation) return false;
    slot = 0;
    if (limit) limit->stop();
    return true;
}

void Info_GoogleGame::unhookAll() {
    // With the hooks at 0 an answer still on its way matches nothing, and no stopped timer can
    // report a failure for it.
    hookSignIn_ = hookSignOut_ = hookLB_ = hookSubmit_ = hookACHLoad_ = hookACHUpdate_ = 0;
    for (eng::Timer* t : {&limitLB_, &limitSubmit_, &limitACHLoad_, &limitACHUpdate_}) t->stop();
}

void Info_GoogleGame::resetData() {
    LBLoadComList.fill(false);
    statusLoadLB.clear();
    statusLoadACH.clear();
    nmIDSubmit.clear();
    ACHSuccessList.clear();
    ACHData.clear();
    // Each mission needs a record before the load, because achievementsLoaded ignores ids it can't
    // find here. The leading :: picks the type, which the member of the same name hides.
    for (int slot = 2; slot < kSlots; ++slot) ACHData[ACHMissionList[size_t(slot)]] = ::ACHData{};
    onService_.clear();
    achStale_ = false;
}

std::string_view Info_GoogleGame::text(std::string_view k) const {
    return Launcher.languageText("Games", k);
}

// k is a key into the "Games" texts, while the title is shown as given. fnOk names an entry in
// operations_.
void Info_GoogleGame::alert(std::string_view title, std::string_view k, std::string_view fnOk) {
    Launcher.confirmControl(*this, "ALERT", title, text(k), fnOk);
}

void Info_GoogleGame::question(std::string_view title, std::string_view k, std::string_view fnOk,
                               std::string_view fnCancel) {
    Launcher.confirmControl(*this, "CONFIRM", title, text(k), fnOk, fnCancel);
}

void Info_GoogleGame::coverLogin() {
    progress_.progress(StartUpProgress::Stage::SignInChoice);
}

void Info_GoogleGame::gameInfoLoadCom() {
    if (infoLoaded) infoLoaded();
}

void Info_GoogleGame::resultSubmitCom() {
    ++cntSubmitCom;
    result_.resultSubmitCom();
}

void Info_GoogleGame::resultACHCom() {
    ++cntACHCom;
    result_.resultACHCom();
}

bool Info_GoogleGame::useFake(const std::vector<std::string>& words, std::string& error) {
    if (!fake_)
        fake_ = std::make_unique<gs::GameServiceFake>(context_.platform.stage(), boards_,
                                                      achievementSpecs_);
    service_ = fake_.get();
    return fake_->script(words, error);
}

// ---- sign-in ----

void Info_GoogleGame::init(bool skipSignIn) {
    if (!service_ && !makeLocalService()) {
        coverLogin();
        return;
    }
    if (!service_->supported()) {
        alert("ALERT", "Desc_1");
        coverLogin();
        return;
    }
    if (!skipSignIn) SignIn();
}

bool Info_GoogleGame::makeLocalService() {
    const Settings& settings = context_.settings;
    const std::string file = settings.get("gameservice.local.file", "GameService.db");
    if (!isDataFileName(file)) {
        // Nothing is written outside the data folder; the guest's way stays open.
        const std::string error =
            "The setting gameservice.local.file must name a file in the data folder, not '" + file +
            "'.";
        std::fprintf(stderr, "%s\n", error.c_str());
        Launcher.confirmControl(*this, "ALERT", "ALERT", error, {});
        return false;
    }
    gs::GameServiceLocal::Options o;
    o.file = context_.dataDir + "/" + file;
    o.boards = boards_;
    o.achievements = achievementSpecs_;
    o.playerName = settings.get("gameservice.local.player", "Player");
    o.formerPlayerId = formerLocalPlayer_;
    o.answerTicks = settings.getInt("gameservice.local.answer_ticks", 6);
    o.wording = this;
    local_ = std::make_unique<gs::GameServiceLocal>(context_.platform.stage(), std::move(o));
    service_ = local_.get();
    return true;
}

int Info_GoogleGame::missionSlot(std::string_view id) const {
    for (int slot = 2; slot < kSlots; ++slot)
        if (ACHMissionList[size_t(slot)] == id) return slot;
    return 0;
}

std::string Info_GoogleGame::achievementName(std::string_view id) const {
    const int slot = missionSlot(id);
    if (!slot) return {};
    // The roster's text of the runner begins with its name.
    const std::string_view t = Launcher.languageText("Crt", key("Desc_", slot + 1));
    return std::string(t.substr(0, t.find('\r')));
}

std::string Info_GoogleGame::achievementTask(std::string_view id) const {
    const int slot = missionSlot(id);
    if (!slot) return {};
    // Slot n's mission is met with the runner of slot n - 1: the pack's n - 1st mission.
    std::string task(Launcher.languageText("ACH", key("Desc_", slot - 1)));
    for (char& c : task)
        if (c == '\r') c = ' ';
    return task;
}

// Callers also rely on this as their null check: once it is true, service_ can be used directly.
bool Info_GoogleGame::CheckSignIn() const {
    return service_ && service_->supported() && service_->signedIn();
}

void Info_GoogleGame::SignIn() {
    if (!service_ || !service_->supported()) {
        alert("ALERT", "Desc_1");
        return;
    }
    Launcher.loadingControl(true);
    progress_.progress(StartUpProgress::Stage::SigningIn);
    // The player's own sign-in screens take their time: no time limit here.
    const unsigned gen = hook(hookSignIn_, nullptr);
    service_->signIn([this, gen](bool ok) {
        if (unhook(hookSignIn_, gen, nullptr)) signInCom(ok);
    });
}

void Info_GoogleGame::signInCom(bool ok) {
    if (!ok) {
        alert("OOPS!", "Desc_3");
        Launcher.loadingControl(false);
        coverLogin();
        return;
    }
    const gs::Player p = service_->currentPlayer();
    user_.UserName = p.name;
    user_.UserID = p.id;
    // The local file was lost: the player keeps the id, not the boards. Said once.
    if (local_ && service_ == local_.get() && local_->profileRestored() && !resetTold_) {
        resetTold_ = true;
        Launcher.loadingControl(false);
        Launcher.confirmControl(*this, "ALERT", "ALERT", kBoardsResetText, "SignedInCom");
        return;
    }
    signedInCom();
}

void Info_GoogleGame::signedInCom() {
    if (signedIn) signedIn();
}

void Info_GoogleGame::SignOut() {
    if (!CheckSignIn()) return;
    Launcher.loadingControl(true);
    const unsigned gen = hook(hookSignOut_, nullptr);
    // The restart waits for the player's OK, so the old data stays until the message is closed.
    service_->signOut([this, gen] {
        if (!unhook(hookSignOut_, gen, nullptr)) return;
        alert("LOGOUT!", "Desc_5", "AppRestart");
        Launcher.loadingControl(false);
    });
}

void Info_GoogleGame::SignInConfirm() {
    if (!service_ || !service_->supported()) {
        alert("ALERT", "Desc_1");
        return;
    }
    // OK doesn't sign in here but restarts through the cover.
    Launcher.confirmControl(*this, "CONFIRM", "LOGIN!", text("Desc_2"), "AppRestart");
}

void Info_GoogleGame::AppRestart() {
    // Answers to anything asked before the restart are dropped.
    unhookAll();
    ++generation_;
    resetData();
    if (restarted) restarted();
}

// ---- leaderboards ----

void Info_GoogleGame::LBHighScore() {
    if (!CheckSignIn()) return;
    Launcher.loadingControl(true);
    progress_.progress(StartUpProgress::Stage::LeaderboardsLoading);
    const unsigned gen = hook(hookLB_, &limitLB_);
    bool asked = false;
    for (int i = 0; i < kBoards; ++i) {
        if (LBLoadComList[size_t(i)]) continue;
        asked = true;
        service_->loadScores(ID_LB[size_t(i)], [this, gen](gs::ScoreLoad load) {
            if (hookLB_ == gen) boardLoaded(load);
        });
    }
    if (!asked) boardLoaded({true, {}, {}});  // everything was in already
}

void Info_GoogleGame::boardLoaded(const gs::ScoreLoad& load) {
    if (!load.ok) {
        unhook(hookLB_, hookLB_, &limitLB_);
        boardLoadFailed();
        return;
    }
    for (int i = 0; i < kBoards; ++i) {
        if (ID_LB[size_t(i)] != load.boardId || LBLoadComList[size_t(i)]) continue;
        LBLoadComList[size_t(i)] = true;
        const gs::ScoreEntry* mine = nullptr;
        for (const gs::ScoreEntry& e : load.entries)
            if (e.playerId == user_.UserID) {
                mine = &e;
                break;
            }
        takeBoardValue(i, mine != nullptr, mine ? mine->score : 0);
    }
    for (bool loaded : LBLoadComList)
        if (!loaded) return;
    unhook(hookLB_, hookLB_, &limitLB_);
    statusLoadLB = "Y";
    gameInfoLoadCom();
}

void Info_GoogleGame::takeBoardValue(int board, bool has, long long value) {
    Info_UserData& user = user_;
    switch (board) {
        case 0: {
            // The stored best of this user's row may not have reached the board yet (a
            // submit given up offline): keep the larger and send it again.
            const long long stored = user.Score_0;
            if (has) user.Score_0 = std::max<long long>(stored, value);
            if (stored > 0 && (!has || stored > value)) {
                service_->submitScore(ID_LB[0], stored, [](gs::SubmitResult) {});
            }
            break;
        }
        case 1:
            if (has) user.Score_1 = value;
            break;
        case 2:
            if (has) user.Score_2 = value;
            break;
        case 3:
            if (has) user.Score_3 = value;
            break;
    }
}

void Info_GoogleGame::boardLoadFailed() {
    statusLoadLB = "N";
    gameInfoLoadCom();
}

void Info_GoogleGame::LBSubmit(std::string_view idField) {
    if (!CheckSignIn()) {
        resultSubmitCom();
        return;
    }
    std::string board = nmIDSubmit;
    if (!idField.empty()) {
        board.clear();
        for (int i = 0; i < kBoards; ++i)
            if (idField == key("ID_LB_", i)) board = ID_LB[size_t(i)];
    }
    if (board.empty()) {
        std::fprintf(stderr, "no leaderboard for '%.*s'\n", int(idField.size()), idField.data());
        resultSubmitCom();
        return;
    }
    Launcher.loadingControl(true);
    submitBoard_ = board;
    const long long score = (long long)std::llround(result_.gameScore());
    const unsigned gen = hook(hookSubmit_, &limitSubmit_);
    service_->submitScore(board, score, [this, gen](gs::SubmitResult r) {
        if (unhook(hookSubmit_, gen, &limitSubmit_)) submitDone(r.ok);
    });
}

// The result screen hears of completion on success or when the player gives up, not on failure:
// until the question is answered the submit is still open.
void Info_GoogleGame::submitDone(bool ok) {
    if (ok) {
        resultSubmitCom();
        Launcher.loadingControl(false);
        return;
    }
    // The board asked, not the failure notice: a timeout carries none.
    nmIDSubmit = submitBoard_;
    question("NETWORK ERROR : 3020", "Desc_7", "LBSubmit", "LBSubmitGiveUp");
    Launcher.loadingControl(false);
}

void Info_GoogleGame::LBSubmitGiveUp() {
    // The best stays in the user's row; the next sign-in sends it again.
    resultSubmitCom();
}

void Info_GoogleGame::ShowLeaderboard() {
    if (!CheckSignIn()) {
        alert("ALERT", "Desc_8");
        return;
    }
    service_->showLeaderboards();
}

void Info_GoogleGame::ACHShow() {
    if (!CheckSignIn()) {
        alert("ALERT", "Desc_8");
        return;
    }
    service_->showAchievements();
}

bool Info_GoogleGame::serviceBackKey() {
    // False before init, when there is no service to take the key.
    return service_ && service_->backKey();
}

std::string_view Info_GoogleGame::openView() const {
    return service_ ? service_->openView() : std::string_view{};
}

// ---- achievements ----

void Info_GoogleGame::ACHLoad() {
    if (!CheckSignIn()) {
        gameInfoLoadCom();
        return;
    }
    Launcher.loadingControl(true);
    const unsigned gen = hook(hookACHLoad_, &limitACHLoad_);
    service_->loadAchievements([this, gen](gs::AchievementLoad load) {
        if (unhook(hookACHLoad_, gen, &limitACHLoad_)) achievementsLoaded(load);
    });
    progress_.progress(StartUpProgress::Stage::AchievementsLoading);
}

void Info_GoogleGame::achievementsLoaded(const gs::AchievementLoad& load) {
    if (!load.ok) {
        achievementsFailed();
        return;
    }
    onService_.clear();
    const std::string* lastName = nullptr;
    for (const gs::Achievement& a : load.achievements) {
        auto it = ACHData.find(a.id);
        if (it == ACHData.end()) continue;
        ::ACHData& rec = it->second;
        rec.BlnClear = a.unlocked;
        if (a.incremental) {
            rec.StepTotal = a.totalSteps;
            rec.StepCurrent = a.currentSteps;
        } else {
            rec.StepTotal = 0;  // unlocked, not incremented
            rec.StepCurrent = 0;
        }
        lastName = &a.name;
        onService_.insert(a.id);
    }
    if (lastName && !lastName->empty()) {
        statusLoadACH = "Y";
        gameInfoLoadCom();
        return;
    }
    // The service's data is stale. Closing here would close at every start, since the
    // sign-in is automatic: say so, and play on without missions until a restart.
    std::fprintf(stderr, "game service: achievement list without %s; missions are off\n",
                 lastName ? "names" : "the mission achievements");
    achStale_ = true;
    Launcher.loadingControl(false);
    alert("ALERT", "Desc_10", "ACHLoadErrorCom");
}

void Info_GoogleGame::ACHLoadErrorCom() {
    statusLoadACH = "Y";
    gameInfoLoadCom();
}

void Info_GoogleGame::achievementsFailed() {
    statusLoadACH = "N";
    gameInfoLoadCom();
}

bool Info_GoogleGame::missionsArmed() const {
    return statusLoadACH == "Y" && !achStale_;
}

const ::ACHData* Info_GoogleGame::achievement(std::string_view id) const {
    // Callers get a record only for a mission the service listed in a good load; null covers the
    // other cases, so they need no check of their own.
    if (!missionsArmed() || !onService_.count(id)) return nullptr;
    auto it = ACHData.find(id);
    return it == ACHData.end() ? nullptr : &it->second;
}

std::string_view Info_GoogleGame::missionAchievementId(int slot) const {
    // The view points into ACHMissionList. A slot out of range gives an empty view instead of
    // reading past the list.
    return slot >= 0 && slot < kSlots ? std::string_view(ACHMissionList[size_t(slot)])
                                      : std::string_view{};
}

// This only queues; nothing is sent until ACHUnlockReady runs. An id left over from an earlier
// give-up may then stand in the queue twice, and each entry adds its own step.
bool Info_GoogleGame::queueMissionStep(int slot) {
    const ::ACHData* rec = achievement(missionAchievementId(slot));
    if (!rec || !missionOpen(*rec)) return false;
    const std::string id(missionAchievementId(slot));
    ACHData[id].StepAdd = 1;
    ACHSuccessList.push_back(id);
    return true;
}

void Info_GoogleGame::ACHUnlockReady() {
    for (;;) {
        if (ACHSuccessList.empty()) {
            Launcher.loadingControl(false);
            if (result_.resultShown()) resultACHCom();
            return;
        }
        Launcher.loadingControl(true);
        const std::string& head = ACHSuccessList.front();
        const ::ACHData* rec = achievement(head);
        // Signed out the whole queue drops; so does an id the service lacks.
        if (!CheckSignIn() || !rec || rec->BlnClear) {
            ACHSuccessList.pop_front();
            continue;
        }
        rec->StepTotal == 0 ? ACHUnlock() : ACHIncrement();
        return;
    }
}

void Info_GoogleGame::ACHUnlock() {
    if (ACHSuccessList.empty()) return ACHUnlockReady();
    Launcher.loadingControl(true);
    const unsigned gen = hook(hookACHUpdate_, &limitACHUpdate_);
    // The entry stays at the head until the service accepts it, so a failure loses nothing.
    service_->unlock(ACHSuccessList.front(), [this, gen](bool ok) {
        if (unhook(hookACHUpdate_, gen, &limitACHUpdate_)) updateDone(ok, true);
    });
}

void Info_GoogleGame::ACHIncrement() {
    if (ACHSuccessList.empty()) return ACHUnlockReady();
    Launcher.loadingControl(true);
    ::ACHData& rec = ACHData[ACHSuccessList.front()];
    const int remaining = rec.StepTotal - rec.StepCurrent;
    if (remaining <= 0) {
        // Nothing left to add: the service would refuse it for ever.
        ACHSuccessList.pop_front();
        afterUpdate();
        return;
    }
    // With 4 of 5 steps done, a StepAdd of 3 is cut to 1. The early return above guarantees
    // remaining is at least 1, which std::clamp needs for its bounds to be in order.
    rec.StepAdd = std::clamp(rec.StepAdd, 1, remaining);
    const unsigned gen = hook(hookACHUpdate_, &limitACHUpdate_);
    service_->increment(ACHSuccessList.front(), rec.StepAdd, [this, gen](bool ok) {
        if (unhook(hookACHUpdate_, gen, &limitACHUpdate_)) updateDone(ok, false);
    });
}

// The local record changes only after the service has accepted the update. On failure the head
// stays queued, and the question offers to send it again or to leave it.
void Info_GoogleGame::updateDone(bool ok, bool unlock) {
    if (ACHSuccessList.empty()) return;
    if (!ok) {
        Launcher.loadingControl(false);
        question(unlock ? "NETWORK ERROR : 3040" : "NETWORK ERROR : 3050", "Desc_9",
                 "ACHUnlockRetry", "ACHGiveUp");
        return;
    }
    ::ACHData& rec = ACHData[ACHSuccessList.front()];
    if (unlock) {
        rec.BlnClear = true;
    } else {
        // 4 plus 1 reaches a total of 5 and clears the mission; the count is held at the total.
        rec.StepCurrent += rec.StepAdd;
        if (rec.StepCurrent >= rec.StepTotal) {
            rec.StepCurrent = rec.StepTotal;
            rec.BlnClear = true;
        }
    }
    ACHSuccessList.pop_front();
    afterUpdate();
}

void Info_GoogleGame::afterUpdate() {
    if (!ACHSuccessList.empty()) {
        ACHUnlockReady();
    } else if (result_.resultShown()) {
        resultACHCom();  // the result screen hides the overlay with its last completion
    } else {
        Launcher.loadingControl(false);
    }
}

void Info_GoogleGame::ACHUnlockRetry() {
    if (ACHSuccessList.empty()) return ACHUnlockReady();
    // The head is sent again directly, and the choice between unlock and increment is made anew
    // from its record.
    ACHData[ACHSuccessList.front()].StepTotal == 0 ? ACHUnlock() : ACHIncrement();
}

void Info_GoogleGame::ACHGiveUp() {
    // The step stays queued for the next result; the result screen's buttons open.
    Launcher.loadingControl(false);
    if (result_.resultShown()) resultACHCom();
}

// ---- state dump ----

void Info_GoogleGame::dump(eng::Json& out) const {
    out["Device"] = Device;
    out["signedIn"] = CheckSignIn();
    out["playerId"] = CheckSignIn() ? service_->currentPlayer().id : std::string();
    out["statusLoadLB"] = statusLoadLB;
    out["statusLoadACH"] = statusLoadACH;
    eng::Json& list = out["LBLoadComList"] = eng::Json::array();
    for (bool b : LBLoadComList) list.push(b);
    out["nmIDSubmit"] = nmIDSubmit;
    out["missionsArmed"] = missionsArmed();
    eng::Json& data = out["ACHData"];
    for (const auto& [id, rec] : ACHData) {
        eng::Json& r = data[id];
        r["BlnClear"] = rec.BlnClear;
        r["StepTotal"] = rec.StepTotal;
        r["StepCurrent"] = rec.StepCurrent;
        r["StepAdd"] = rec.StepAdd;
    }
    eng::Json& queue = out["ACHSuccessList"] = eng::Json::array();
    for (const std::string& id : ACHSuccessList) queue.push(id);
    out["queueLength"] = ACHSuccessList.size();
    out["openView"] = openView();
    if (!openView().empty()) service_->dumpView(out["serviceView"]);
    if (fake_ && service_ == fake_.get()) {
        eng::Json& calls = out["fake"]["calls"] = eng::Json::array();
        for (const std::string& c : fake_->calls()) calls.push(c);
    }
}
