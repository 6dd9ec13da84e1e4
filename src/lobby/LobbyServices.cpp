#include "lobby/LobbyServices.h"

#include "data/Info_UserData.h"
#include "shell/Launcher_Controller.h"

const ACHData* LobbyGameService::achievement(std::string_view id) const {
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
            a->StepCurrent += a->StepAdd;
            a->StepAdd = 0;
            a->BlnClear = a->StepCurrent >= a->StepTotal;
        }
    }
    ACHSuccessList.clear();
    Launcher.platform().stage().completions().post([this, resultDone = std::move(resultDone)] {
        Launcher.loadingControl(false);
        if (Launcher.nmView == "Result" && resultDone) resultDone();
    });
}

void LobbyStore::update(std::string_view column, long long value) {
    columns_[std::string(column)] = value;
    ++writes_;
}

long long LobbyStore::column(std::string_view name) const {
    auto it = columns_.find(name);
    return it == columns_.end() ? 0 : it->second;
}

void LobbyStore::storeBattery() {
    update("Battery", user_.Battery);
}

void LobbyStore::storeNumUseCrt(int slot) {
    update("NumUseCrt", slot);
}

bool LobbyStore::storeBestScore(long long score) {
    // Compared with what is stored, so a stale record in memory never lowers it.
    if (score <= column("BestScore")) return false;
    user_.Score_0 = score;
    update("BestScore", score);
    return true;
}
