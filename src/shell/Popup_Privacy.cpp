#include "shell/Popup_Privacy.h"

#include <utility>

#include "core/Settings.h"
#include "data/Info_Snd.h"
#include "look/ButtonJson.h"
#include "platform/WebGet.h"
#include "shell/GameShell.h"

namespace {

eng::Json buttonJson(const eng::Clip& button, bool atRest) {
    eng::Json j = eng::Json::object();
    j["visible"] = button.visible && button.stage();  // on screen
    j["label"] = button.currentLabel();
    const eng::Rect r = button.screenBounds();
    eng::Json& box = j["box"] = eng::Json::array();
    if (!r.isEmpty())
        for (float v : {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}) box.push(double(v));
    j["live"] = button.visible && atRest && pressReaches(button, r);
    return j;
}

}  // namespace

Popup_Privacy::Popup_Privacy(GameShell& launcher) : Launcher(launcher) {
    name = "popupPrivacy";
    gotoAndStop(1);
    addFrameScript(10, [this] { closed(); });
    // The dialog takes every press, so nothing beneath it reacts.
    onPress = [](const eng::PointerEvent&) {};
    btnTerms.onPress = [this](const eng::PointerEvent&) { btnTermsDw(); };
    btnPrivacy.onPress = [this](const eng::PointerEvent&) { btnPrivacyDw(); };
    btnGoTerms.onPress = [this](const eng::PointerEvent&) { btnGoTermsDw(); };
    btnGoPrivacy.onPress = [this](const eng::PointerEvent&) { btnGoPrivacyDw(); };
}

void Popup_Privacy::init(std::function<void()> PrivacyCom) {
    PrivacyCom_ = std::move(PrivacyCom);
    blnUse = true;
    closing_ = false;
    gotoAndStop(1);
    Launcher.sound().effect("popupOpen");
    btnTerms.gotoAndStop("OFF");
    btnTerms.txtBox.setText(Launcher.languageText("Common", "Desc_4"));
    btnGoTerms.gotoAndStop("READY");
    btnPrivacy.gotoAndStop("OFF");
    btnPrivacy.txtBox.setText(Launcher.languageText("Common", "Desc_5"));
    btnGoPrivacy.gotoAndStop("READY");
    btnControl(true);
}

void Popup_Privacy::btnControl(bool enabled) {
    enabled_ = enabled;
}

void Popup_Privacy::boxPress(art::CheckBoxArt& box) {
    if (!enabled_) return;
    Launcher.sound().effect("turn");
    if (box.currentLabel() == "ON") {
        box.gotoAndStop("OFF");
        return;
    }
    box.gotoAndStop("ON");
    if (btnTerms.currentLabel() != "ON" || btnPrivacy.currentLabel() != "ON") return;
    btnControl(false);
    savePrivacyOn();
    Launcher.infoUserData().blnPrivacy = true;
    Launcher.infoAnalytics().privacyGiven();  // the reports held until now may go
    closing_ = true;
    gotoAndPlay("OUT");
}

void Popup_Privacy::linkPress(art::LinkButtonArt& link, std::string_view path) {
    if (!enabled_ || link.currentLabel() != "READY") return;
    link.gotoAndPlay("TOUCH");
    Launcher.openOwnPage(pageAddress(path));
}

std::string Popup_Privacy::pageAddress(std::string_view path) const {
    std::string base = Launcher.context().settings.get("web.pages");
    if (base.empty()) base = fileAddress(Launcher.context().resourceDir + "/web");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(path);
}

// The one place the consent is stored (the database shows the busy overlay meanwhile).
void Popup_Privacy::savePrivacyOn() {
    saving_ = true;
    Launcher.infoSQL().SQLUPDATEControl(Info_SQL::Column::PrivacyOn, "Y",
                                        [this](bool ok) { saveCom(ok); });
}

void Popup_Privacy::saveCom(bool /*ok*/) {
    // A failed save has shown its own error; the consent holds in memory, and the dialog
    // comes again at the next start.
    saving_ = false;
    finishWhenDone();
}

void Popup_Privacy::closed() {
    stop();
    if (parent()) parent()->removeChild(*this);
    blnUse = false;
    closing_ = false;
    finishWhenDone();
}

void Popup_Privacy::finishWhenDone() {
    // The next step shows the busy overlay itself; it goes on only once the save has
    // finished, so the save's end cannot hide that overlay.
    if (saving_ || closing_ || blnUse) return;
    if (auto PrivacyCom = std::exchange(PrivacyCom_, nullptr)) PrivacyCom();
}

void Popup_Privacy::dump(eng::Json& out) const {
    out["blnUse"] = blnUse;
    out["label"] = currentLabel();
    out["frame"] = currentFrame();
    out["enabled"] = enabled_;
    out["btnTerms"] = buttonJson(btnTerms, enabled_);
    out["btnTerms"]["caption"] = btnTerms.txtBox.text();
    out["btnPrivacy"] = buttonJson(btnPrivacy, enabled_);
    out["btnPrivacy"]["caption"] = btnPrivacy.txtBox.text();
    out["btnGoTerms"] = buttonJson(btnGoTerms, enabled_ && btnGoTerms.currentLabel() == "READY");
    out["btnGoPrivacy"] =
        buttonJson(btnGoPrivacy, enabled_ && btnGoPrivacy.currentLabel() == "READY");
}
