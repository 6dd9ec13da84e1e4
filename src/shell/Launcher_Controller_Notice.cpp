// The shell's dump of the notice check and the privacy dialog.
#include "shell/Launcher_Controller.h"
#include "shell/Popup_Privacy.h"

void Launcher_Controller::dumpNoticeAndPrivacy(eng::Json& out) const {
    infoSVR_.dump(out["infoSVR"]);
    if (Ingame) Ingame->popupPrivacy().dump(out["popupPrivacy"]);
}
