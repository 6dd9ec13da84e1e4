#include "data/Info_Snd.h"

#include "core/YesNo.h"
#include "data/Info_SQL.h"

void Info_Snd::bgmControl(std::string_view track, bool on) {
    if (background_) {
        // Nothing starts in the background: the last start waits for the activate.
        waiting_ = on && blnBgmOn && !blnBgmActive ? track : std::string_view();
        if (on) return;
    }
    if (on) {
        // A start never interrupts a playing track, and waits for the music setting.
        if (!blnBgmOn || blnBgmActive) return;
        bgmChannel = out_.playMusic(track, kLoopsForever);
        music_ = track;
        blnBgmActive = true;
    } else if (blnBgmActive) {
        out_.stopMusic(bgmChannel);
        blnBgmActive = false;
    }
}

void Info_Snd::loadSettings(bool bgmOn, bool sndOn) {
    blnBgmOn = bgmOn;
    if (background_)
        blnSndOnCopy = sndOn;  // comes back with the activate event
    else
        blnSndOn = sndOn;
}

void Info_Snd::musicSwitch(bool on) {
    if (on == blnBgmOn) return;
    if (on) {
        blnBgmOn = true;
        bgmLobbyControl(true);
    } else {
        bgmLobbyControl(false);
        blnBgmOn = false;
    }
    if (infoSQL_) infoSQL_->SQLUPDATESettingControl(Info_SQL::Column::BgmOn, yesNoText(on));
}

void Info_Snd::soundSwitch(bool on) {
    if (on == soundSetting()) return;
    blnSndOn = on;
    if (on) effectAlways("turn");
    if (infoSQL_) infoSQL_->SQLUPDATESettingControl(Info_SQL::Column::SndOn, yesNoText(on));
}

void Info_Snd::activeControl(bool active) {
    if (active != background_) return;  // a second event of the same kind
    background_ = !active;
    if (!active) blnSndOnCopy = blnSndOn;
    if (blnSndOnCopy) blnSndOn = active;
    if (active && !waiting_.empty()) {
        bgmControl(waiting_, true);
        waiting_ = {};
    }
}

void Info_Snd::dump(eng::Json& out) const {
    out["blnBgmOn"] = blnBgmOn;
    out["blnSndOn"] = blnSndOn;
    out["blnSndOnCopy"] = blnSndOnCopy;
    out["music"] = music();
}
