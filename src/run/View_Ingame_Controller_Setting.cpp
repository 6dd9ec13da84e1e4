// Where the in-game root meets the settings screen.
#include "run/Popup_Setting.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

void View_Ingame_Controller::openSetting(std::string_view view) {
    Launcher.display().addChild(*popupSetting);
    popupSetting->init(Launcher, *this, view);
}

bool View_Ingame_Controller::settingShown() const {
    return popupSetting->blnUse;
}

void View_Ingame_Controller::settingBackKey() {
    popupSetting->backKeyC();
}
