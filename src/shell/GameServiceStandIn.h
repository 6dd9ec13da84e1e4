#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "shell/NamedOperations.h"

class Launcher_Controller;

// What the start-up chain asks of the game service, answering at once: sign-in, the
// leaderboard and achievement loads with their statuses, and the restart after a change
// of sign-in. Scriptable by `fake gameservice`, so the chain's failure paths can be
// played. The full game service takes its place with the same operations.
class GameServiceStandIn : public ConfirmOwner {
  public:
    explicit GameServiceStandIn(Launcher_Controller& launcher);
    ~GameServiceStandIn() override;

    const std::string Device = "G";
    std::string statusLoadLB;   // "" not finished, "Y" loaded, "N" failed
    std::string statusLoadACH;  // the same for the achievements

    // Start-up: signs in at once unless skipSignIn.
    void init(bool skipSignIn);
    bool CheckSignIn() const { return supported_ && signedIn_; }
    void SignIn();
    // Back to the cover after a change of sign-in.
    void AppRestart();
    void LBHighScore();
    void ACHLoad();
    // Missions need the achievements: off when they could not be loaded, until a restart.
    bool missionsArmed() const { return statusLoadACH == "Y" && !missionsOff_; }
    void missionsOff() { missionsOff_ = true; }
    bool serviceBackKey() { return false; }

    // One `fake gameservice` line: supported | unsupported, and
    // signin|scores|achievements ok|fail|never [once].
    bool script(const std::vector<std::string>& words, std::string& error);
    const std::vector<std::string>& calls() const { return calls_; }
    void dump(eng::Json& out) const;

  private:
    enum class Outcome { Ok, Fail, Never };
    Outcome next(const std::string& kind);
    void alert(std::string_view title, std::string_view key);
    void coverText(std::string_view s);
    void coverLogin();

    Launcher_Controller& Launcher;
    bool supported_ = true;
    bool signedIn_ = false;
    bool missionsOff_ = false;
    std::map<std::string, Outcome, std::less<>> standing_;
    std::map<std::string, std::vector<Outcome>, std::less<>> once_;
    std::vector<std::string> calls_;
};
