// Where the in-game root meets the settings screen.
#include "characters/Mc_Wall.h"
#include "run/Info_Stage.h"
#include "run/Popup_Comfort.h"
#include "run/Popup_Setting.h"
#include "run/RunEffects.h"
#include "run/RunFilm.h"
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
    if (popupComfort->blnUse)
        popupComfort->backKeyC();
    else
        popupSetting->backKeyC();
}

void View_Ingame_Controller::openComfort() {
    popupComfort->init();
}

void View_Ingame_Controller::setComfort(const ComfortOptions& options) {
    comfort_ = options;
    const float flash = options.flashStrength();
    effects->effRing.strength = flash;
    effects->effLight.strength = flash;
    for (const auto& wall : wallList) wall->effCase.flashStrength = flash;
    film_->setComfort(options);
    infoStage->repaintWalls();
    if (!options.shake) y = 0;
}
