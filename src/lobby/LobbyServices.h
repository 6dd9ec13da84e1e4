#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "characters/MissionProgress.h"

class Launcher_Controller;

// The game service as the lobby and the result screen see it, answering as a service
// nobody is signed in to until the real adapter is in place. Tests may sign a player in:
// then submits are accepted on the next tick.
class LobbyGameService : public MissionProgress {
  public:
    explicit LobbyGameService(Launcher_Controller& launcher) : Launcher(launcher) {}

    std::string Device = "G";  // "G" Android, "I" iOS
    bool blnSignIn = false;
    std::map<std::string, ACHData, std::less<>> achievements;  // the service's ACHData
    std::vector<std::string> ACHSuccessList;
    std::vector<std::pair<std::string, long long>> submitted;  // boards and scores sent

    bool CheckSignIn() const override { return blnSignIn; }
    const ACHData* achievement(std::string_view id) const override;
    ACHData* achievement(std::string_view id);
    std::string_view missionAchievementId(int) const override { return {}; }

    void ShowLeaderboard();
    void ACHShow();
    // Submits a best; `accepted` runs once the service has taken it.
    void LBSubmit(std::string_view board, long long score, std::function<void()> accepted);
    // Works off the queue of mission steps; `resultDone` runs when it is done on "Result".
    void ACHUnlockReady(std::function<void()> resultDone);

  private:
    void signInAlert();
    Launcher_Controller& Launcher;
};

// The one way the lobby and the result screen store the player's data: each column has
// its own call, written through the user database.
class LobbyStore {
  public:
    explicit LobbyStore(Launcher_Controller& launcher) : Launcher(launcher) {}

    void storeBattery();
    void storeNumUseCrt(int slot);
    // A run's new best: in memory and in the database, which never lowers its own.
    void storeBestScore(long long score);

  private:
    Launcher_Controller& Launcher;
};
