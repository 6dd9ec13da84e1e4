// Where the run meets the lobby and the result screen.
#include "characters/Info_Crt.h"
#include "lobby/Lobby.h"
#include "minigames/MiniGames.h"
#include "run/Popup_Comfort.h"
#include "run/Popup_Setting.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

void View_Ingame_Controller::buildLobby() {
    popupLobby = std::make_unique<Lobby>(Launcher, *this);
}

void View_Ingame_Controller::openLobby() {
    popupLobby->init_LOBBY(Launcher, *this);
}

void View_Ingame_Controller::lobbyHud() {
    BABox.y = 170;
    scoreBox.y = 280;
    barSkill.visible = btnPause.visible = false;
    btnL.visible = btnR.visible = false;
}

void View_Ingame_Controller::lobbyToRun() {
    openGuide();
}

void View_Ingame_Controller::hideSteeringButtons() {
    btnL.visible = btnR.visible = false;
}

Info_Crt& View_Ingame_Controller::roster() {
    return *infoCrt;
}

void View_Ingame_Controller::miniGameStart(int numGame) {
    miniGames->miniGameEnter(numGame);
}

void View_Ingame_Controller::miniGameRemove(int numGame) {
    miniGames->miniGameRemove(numGame);
}

void View_Ingame_Controller::showResult() {
    btnPause.visible = false;
    popupLobby->gotoAndStop("READY_RESULT");
    addChild(*popupLobby);
    popupLobby->init_RESULT();
}

void View_Ingame_Controller::resultBackKey() {
    popupLobby->backKeyC();
}

void View_Ingame_Controller::languageChanged() {
    popupSetting->languageChanged();
    // A lobby on its way out keeps what it shows; one standing behind the settings screen,
    // where the language is changed, takes the new texts.
    const std::string& view = Launcher.nmView();
    const bool lobbyShown =
        view == "Lobby" || view == "Setting" || view == "Language" || view == "Comfort";
    if (lobbyShown && popupLobby->currentLabel() == "ON_LOBBY") popupLobby->viewSetting();
}

void View_Ingame_Controller::resultSubmitCom() {
    popupLobby->SubmitCom();
}

void View_Ingame_Controller::resultACHCom() {
    popupLobby->ACHCom();
}

void View_Ingame_Controller::coverRestarted() {
    popupLobby->coverRestarted();
    // A change of sign-in puts the cover back: the settings screen makes way.
    popupComfort->closeEvent();
    if (popupSetting->blnUse) popupSetting->closeEvent();
}
