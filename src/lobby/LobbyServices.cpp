/*
 * Stands in for the game service inside the program: sign-in is a plain flag, and submits and
 * achievement steps are recorded in memory. Answers are posted to the stage's completions instead
 * of being called directly, so callers must be ready for them after the call has returned. The
 * exception is an empty achievement queue, which is answered at once. LobbyStore's writes pass
 * through the user database.
 */
#include "lobby/LobbyServices.h"

#include "data/Info_SQL.h"
#include "data/Info_UserData.h"
#include "shell/Launcher_Controller.h"

const ACHData* LobbyGameService::achievement(std::string_view id) const {
    // The map compares without building a string. A returned pointer stays valid until its entry
    // is erased.
    auto it = achievements.find(id);
    return it == achievements.end() ? nullptr : &it->second;
}

ACHData* LobbyGameService::achievement(std::string_view id) {
    auto it = achievements.find(id);
    return it == achievements.end() ? nullptr : &it->second;
}

void LobbyGameService::signInAlert() {
    const std::string text(Launcher.languageText("Games", "Desc_8"));
    Launcher.confirmControl(Launcher, "ALERT", "ALERT", text, "");
}

void LobbyGameService::ShowLeaderboard() {
    if (!CheckSignIn()) signInAlert();
}

void LobbyGameService::ACHShow() {
    if (!CheckSignIn()) signInAlert();
}

void LobbyGameService::LBSubmit(std::string_view board, long long score,
                                std::function<void()> accepted) {
    // The score is recorded before the answer is posted, so it is there when accepted runs.
    // Loading is switched on here and left for the receiver to end.
    submitted.emplace_back(std::string(board), score);
    Launcher.loadingControl(true);
    Launcher.platform().stage().completions().post(std::move(accepted));
}

void LobbyGameService::ACHUnlockReady(std::function<void()> resultDone) {
    if (!CheckSignIn()) ACHSuccessList.clear();  // signed out, the whole queue is dropped
    if (ACHSuccessList.empty()) {
        Launcher.loadingControl(false);
        if (Launcher.nmView == "Result" && resultDone) resultDone();
        return;
    }
    Launcher.loadingControl(true);
    for (const std::string& id : ACHSuccessList) {
        if (ACHData* a = achievement(id)) {
            // With 3 of 5 steps done and 2 to add, this gives 5 and clears the achievement.
            // Zeroing StepAdd keeps an id queued twice from counting twice; unknown ids are
            // skipped.
            a->StepCurrent += a->StepAdd;
            a->StepAdd = 0;
            a->BlnClear = a->StepCurrent >= a->StepTotal;
        }
    }
    ACHSuccessList.clear();
    Launcher.platform().stage().completions().post([this, resultDone = std::move(resultDone)] {
        Launcher.loadingControl(false);
        // The view is tested when the answer runs, as the player may have left the result by then.
        if (Launcher.nmView == "Result" && resultDone) resultDone();
    });
}

void LobbyStore::storeBattery() {
    Launcher.infoSQL.SQLUPDATEControl(Info_SQL::Column::Battery, Launcher.infoUserData.Battery);
}

void LobbyStore::storeNumUseCrt(int slot) {
    Launcher.infoSQL.SQLUPDATEControl(Info_SQL::Column::NumUseCrt, slot);
}

void LobbyStore::storeBestScore(long long score) {
    Launcher.infoUserData.Score_0 = score;
    Launcher.infoSQL.SQLUPDATEControl(Info_SQL::Column::BestScore, score);
}
