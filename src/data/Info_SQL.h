#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Languages.h"
#include "core/NamedOperations.h"
#include "engine/Json.h"
#include "engine/LifetimeToken.h"

class Info_Language;
class Info_Snd;
class Info_UserData;
class ServiceFakes;
class SQLWorker;
class ShellServices;
struct AppContext;

// The user database "Zorvane.db": one connection, statements run one at a time in the
// order issued on the database's own thread, and each completion is handled on the game
// thread by the step of its own statement.
class Info_SQL : public ConfirmOwner {
  public:
    // The columns a single update may write; each has its own fixed statement.
    enum class Column { PrivacyOn, BgmOn, SndOn, Language, Battery, BestScore, NumUseCrt };
    enum class Step {
        OPEN,
        CREATE_DBVER,
        INSERT_DBVER,
        SELECT_DBVER,
        CREATE,
        DELETE_UserData,
        UPDATE_DBVER,
        INSERT,
        SELECT,
        UPDATE
    };
    using Done = std::function<void(bool ok)>;

    // The language pack's choice is written back with a signed-in player's row.
    Info_SQL(ShellServices& launcher, AppContext& context, Info_UserData& user,
             const Info_Language& language);
    ~Info_SQL() override;  // finishes the statements issued, within the quit limit

    static constexpr int Ver = 1;
    int NowVer = 0;
    bool blnInit = false;
    std::string nmStep;
    // The language the guest row holds, checked; DBLoadCom hands it to the language pack.
    std::string nmLanguage{kNoLanguage};
    // The newest player's row beside the guest's, read with it: the last player to sign in,
    // whose id outlives a lost game-service file.
    std::string lastPlayerID;

    // What the start-up chain hears of: the guest row's first load (the settings are in),
    // a later load of the current user's row, and the roster slot either row holds.
    std::function<void()> settingsLoaded;
    std::function<void()> userLoaded;
    std::function<void(int slot)> slotLoaded;

    // Opens the database and runs the opening chain (ends in settingsLoaded); the guest
    // row's settings go into snd.
    void init(Info_Snd& snd);
    // Creates the current user's row when missing and loads it (ends in userLoaded).
    void SQLINSERTControl();
    // Writes one column of the current user's row; done(ok) runs on the game thread.
    void SQLUPDATEControl(Column column, std::string_view value, Done done = {});
    void SQLUPDATEControl(Column column, long long value, Done done = {});
    // The same without the busy overlay, for a store nothing waits on.
    void SQLUPDATEQuietControl(Column column, long long value);
    // A player's setting (music, sound, language): the current user's row, and while a
    // player is signed in the guest row too, which is the row every start reads its
    // settings from. done(ok) answers for the current user's row.
    void SQLUPDATESettingControl(Column column, std::string_view value, Done done = {});

    // Statements issued whose completion has not arrived yet.
    int outstanding() const { return outstanding_; }
    // Waits until the statements issued so far have run (their completions still come
    // through the queue); false when the limit passed first.
    bool waitForStatements(int limitMs);
    void dump(eng::Json& out) const;

    // The test seam behind `fake database readonly|normal`: the connection is opened
    // again, read-only or not, in its turn among the statements.
    void openReadOnly(bool on);
    void registerFake(ServiceFakes& fakes);

    static std::string_view stepName(Step step);
    // The seven languages a stored language may name.
    static bool knownLanguage(std::string_view name);

    struct Statement;
    struct Outcome;

  private:
    void issue(Statement s);
    void completed(const Statement& s, Outcome& o);
    void chainStep(const Statement& s, Outcome& o);
    void rowLoaded(Outcome& o);
    void busy(const Statement& s);  // the overlay while an update is outstanding
    void updateDone(const Statement& s, bool ok);
    void failed(const Statement& s, const Outcome& o);
    void retryFailed();
    void update(Column column, bool isText, std::string text, long long number, Done done,
                const std::string& userID, bool quiet = false);

    ShellServices& Launcher;
    AppContext& context_;
    Info_UserData& user_;
    const Info_Language& language_;
    Info_Snd* snd_ = nullptr;
    std::unique_ptr<SQLWorker> worker_;
    eng::LifetimeToken alive_;  // ended first, so a late completion finds no one
    std::string path_;
    int quitLimitMs_ = 1000;
    bool readOnly_ = false;
    int outstanding_ = 0;
    int updatesOutstanding_ = 0;
    std::deque<std::string_view> steps_;
    std::vector<Statement> failed_;
    long long updateSeq_ = 0;
    std::map<std::pair<int, std::string>, long long> latestUpdate_;
    ServiceFakes* fakes_ = nullptr;
};
