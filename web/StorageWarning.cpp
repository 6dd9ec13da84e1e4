#include "StorageWarning.h"

#include "shell/IngameRoot.h"
#include "shell/Launcher_Controller.h"
#include "shell/Popup_Confirm.h"

void StorageWarning::check(bool storageFailed) {
    if (told_ || !storageFailed || !launcher_.confirmReady()) return;
    const std::string& view = launcher_.nmView();
    if ((view != "Lobby" && view != "Result") || launcher_.ingame()->popupConfirm().blnUse) return;
    told_ = true;
    launcher_.confirmControl(*this, "ALERT", "NOT SAVED",
                             std::string(launcher_.ownWords(
                                 "This browser cannot keep\ryour progress: you can play,\rbut "
                                 "nothing will be saved.")),
                             "");
}
