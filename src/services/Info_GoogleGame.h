#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/MissionProgress.h"
#include "core/NamedOperations.h"
#include "core/Roster.h"
#include "engine/Json.h"
#include "engine/Timer.h"
#include "platform/GameService.h"
#include "services/BuildDevice.h"

class Info_UserData;
class ResultScreen;
class ShellServices;
class StartUpProgress;
struct AppContext;
namespace gs {
class GameServiceLocal;
class GameServiceFake;
}  // namespace gs

// The game services: sign-in and sign-out, the four leaderboards that mirror the user
// record's Score_0..Score_3, and the mission achievements that hold each character's
// mission progress. Requests hook their handler before they start; the handler is
// unhooked as soon as the outcome is known (an answer, a failure, the time limit), before
// it acts, and an answer to a request that is no longer hooked is dropped.
class Info_GoogleGame : public ConfirmOwner, public MissionProgress, public gs::AchievementWording {
  public:
    static constexpr int kBoards = 4;
    static constexpr int kSlots = kRosterSize;

    Info_GoogleGame(ShellServices& launcher, StartUpProgress& progress, ResultScreen& result,
                    AppContext& context, Info_UserData& user);
    ~Info_GoogleGame() override;

    // The platform code of this build: "G" (Android-style choices), "I" for iOS.
    const std::string Device{kBuildDevice};
    std::array<std::string, kBoards> ID_LB;  // ID_LB_0 .. ID_LB_3
    std::array<bool, kBoards> LBLoadComList{};
    std::string statusLoadLB;                        // "" not finished, "Y" loaded, "N" failed
    std::string statusLoadACH;                       // the same for the achievements
    std::string nmIDSubmit;                          // the board of the last failed submit
    std::array<std::string, kSlots> ACHMissionList;  // by slot; 0 and 1 empty
    std::map<std::string, ::ACHData, std::less<>> ACHData;
    std::deque<std::string> ACHSuccessList;  // pending updates, head first

    // What the start-up chain hears of: a sign-in that succeeded, the end of a board or
    // achievement load (whatever its outcome), and a restart the player asked for.
    std::function<void()> signedIn;
    std::function<void()> infoLoaded;
    std::function<void()> restarted;

    // Start-up: uses the service and signs in unless skipSignIn.
    void init(bool skipSignIn);
    // The id the user database last knew a signed-in player by; given before init, it is
    // the id a local profile made anew keeps.
    void formerLocalPlayer(std::string id) { formerLocalPlayer_ = std::move(id); }
    bool CheckSignIn() const override;
    void SignIn();
    void SignOut();
    void SignInConfirm();
    // Back to a fresh start and the cover (OK of "LOGIN!" and "LOGOUT!").
    void AppRestart();
    // Loads the player's value of every board not loaded yet.
    void LBHighScore();
    // Submits the in-game Score to the board whose id field is named ("ID_LB_0" ..
    // "ID_LB_3"), or with an empty name to nmIDSubmit (the retry).
    void LBSubmit(std::string_view idField);
    void ShowLeaderboard();
    void ACHLoad();
    void ACHUnlockReady();
    void ACHUnlock();
    void ACHIncrement();
    void ACHUnlockRetry();
    void ACHShow();

    // The same in the words of the screens that call them.
    void submitScore(int board) { LBSubmit("ID_LB_" + std::to_string(board)); }
    void showLeaderboards() { ShowLeaderboard(); }
    void showAchievements() { ACHShow(); }
    // Queues one step of a slot's mission (the achievement check of the result screen).
    bool queueMissionStep(int slot);

    // MissionProgress, for the roster: missions are armed only while the achievements
    // are loaded and sound.
    const ::ACHData* achievement(std::string_view id) const override;
    std::string_view missionAchievementId(int slot) const override;
    bool missionsArmed() const;
    // The service's view shows a mission by the runner it brings and what it asks, in the
    // language of the pack.
    std::string achievementName(std::string_view id) const override;
    std::string achievementTask(std::string_view id) const override;
    // Missions off until a restart: the start-up went on without the service's data.
    void missionsOff() { achStale_ = true; }

    // The service's own view, if one is open, takes the back key.
    bool serviceBackKey();
    std::string_view openView() const;

    // The service in use: the local one, or the fake once a `fake gameservice` line ran.
    gs::GameService* service() const { return service_; }
    gs::GameServiceLocal* local() const { return local_.get(); }
    gs::GameServiceFake* fake() const { return fake_.get(); }
    bool useFake(const std::vector<std::string>& words, std::string& error);

    // How often the result screen's completions were called (for tests and the dump).
    int cntSubmitCom = 0, cntACHCom = 0;

    void dump(eng::Json& out) const;

  private:
    unsigned hook(unsigned& slot, eng::Timer* limit);
    bool unhook(unsigned& slot, unsigned generation, eng::Timer* limit);
    void unhookAll();
    void resetData();
    void alert(std::string_view title, std::string_view key, std::string_view fnOk = {});
    void question(std::string_view title, std::string_view key, std::string_view fnOk,
                  std::string_view fnCancel);
    std::string_view text(std::string_view key) const;
    void coverLogin();
    int missionSlot(std::string_view id) const;  // 0 for no mission's id
    void gameInfoLoadCom();

    // The local service on its file of the data folder; false, said in a dialog, when the
    // file setting names anything else.
    bool makeLocalService();
    void signInCom(bool ok);
    void signedInCom();
    void boardLoaded(const gs::ScoreLoad& load);
    void boardLoadFailed();
    void takeBoardValue(int board, bool has, long long value);
    void submitDone(bool ok);
    void achievementsLoaded(const gs::AchievementLoad& load);
    void achievementsFailed();
    void ACHLoadErrorCom();
    void updateDone(bool ok, bool unlock);
    void afterUpdate();
    void ACHGiveUp();
    void LBSubmitGiveUp();
    void resultSubmitCom();
    void resultACHCom();

    ShellServices& Launcher;
    StartUpProgress& progress_;
    ResultScreen& result_;
    AppContext& context_;
    Info_UserData& user_;
    std::unique_ptr<gs::GameServiceLocal> local_;
    std::unique_ptr<gs::GameServiceFake> fake_;
    gs::GameService* service_ = nullptr;
    std::vector<gs::BoardInfo> boards_;
    std::vector<gs::AchievementSpec> achievementSpecs_;

    unsigned generation_ = 0;
    unsigned hookSignIn_ = 0, hookSignOut_ = 0, hookLB_ = 0, hookSubmit_ = 0, hookACHLoad_ = 0,
             hookACHUpdate_ = 0;
    eng::Timer limitLB_, limitSubmit_, limitACHLoad_, limitACHUpdate_;
    std::string submitBoard_;  // the board being submitted to; a timeout names none
    std::set<std::string, std::less<>> onService_;  // known ids the last load returned
    bool achStale_ = false;                         // the last load had no usable names
    std::string formerLocalPlayer_;
    bool resetTold_ = false;  // the player has heard that the local boards were reset
};
