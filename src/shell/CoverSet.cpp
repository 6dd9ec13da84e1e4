#include "shell/CoverSet.h"

#include "Version.h"
#include "shell/Launcher_Controller.h"

CoverSet::CoverSet(Launcher_Controller& launcher) : Launcher(launcher) {
    name = "coverSet";
    addFrameScript(1, [this] {
        stop();
        Launcher.nmView = "Cover";
    });
    addFrameScript(89, [this] { verText.setText(std::string("Ver ") + kGameVersion); });
    addFrameScript(139, [this] {
        stop();
        Launcher.coverIntroDone();
    });
    addFrameScript(141, [this] { stop(); });
    addFrameScript(142, [this] { stop(); });
    addFrameScript(170, [this] {
        stop();
        Launcher.LobbyStart();
    });
}

void CoverSet::btnRemove() {
    Launcher.GameSignInCom();
}
