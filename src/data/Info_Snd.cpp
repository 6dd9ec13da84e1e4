#include "data/Info_Snd.h"

void Info_Snd::bgmControl(std::string_view track, bool on) {
    if (!blnBgmOn) return;
    if (on) {
        // A start never interrupts a playing track.
        if (blnBgmActive) return;
        bgmChannel = out_.playMusic(track, kLoopsForever);
        blnBgmActive = true;
    } else {
        out_.stopMusic(bgmChannel);
        blnBgmActive = false;
    }
}
