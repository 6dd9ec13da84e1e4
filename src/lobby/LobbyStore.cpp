#include "lobby/LobbyStore.h"

#include "data/Info_SQL.h"
#include "data/Info_UserData.h"
#include "shell/GameShell.h"

void LobbyStore::storeBattery() {
    Launcher.infoSQL().SQLUPDATEControl(Info_SQL::Column::Battery, Launcher.infoUserData().Battery);
}

void LobbyStore::storeNumUseCrt(int slot) {
    Launcher.infoSQL().SQLUPDATEControl(Info_SQL::Column::NumUseCrt, slot);
}

void LobbyStore::storeBestScore(long long score) {
    Launcher.infoUserData().Score_0 = score;
    Launcher.infoSQL().SQLUPDATEControl(Info_SQL::Column::BestScore, score);
}
