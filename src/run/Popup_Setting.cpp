#include "run/Popup_Setting.h"

#include <array>

#include "core/Settings.h"
#include "data/Info_Snd.h"
#include "look/ButtonJson.h"
#include "platform/WebGet.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

namespace {

// What each language's button says after its display name, in the order of the list.
constexpr std::array<std::string_view, 7> kSideNotes = {
    " (Legible)",    " (Google Traduction)", " (Google Übersetzer)", " (Próximamente)",
    " (99% 완벽함)", " (グーグル翻訳)",      " (Google 翻译者)"};
// Dimmed, and only an apology when pressed: no translation yet.
constexpr std::string_view kUnavailable = "SPANISH";

constexpr std::string_view kNoLanguageLogo = "* Let's have fun! Derere Rire!! *";
constexpr std::string_view kSorrySpanish =
    "Español no está disponible.\rEstamos trabajando duro para contratar\r"
    "el traductor español.\rPor favor espere a que nosotros.";
constexpr std::string_view kSorryOther =
    "This language is not available now.\rWe are working hard to hire the translator.\r"
    "Please wait for us.";

}  // namespace

Popup_Setting::Popup_Setting(GameShell& launcher) : Launcher(launcher) {
    name = "popupSetting";
    gotoAndStop(1);
    // The screen takes every press, so nothing beneath it reacts.
    onPress = [](const eng::PointerEvent&) {};
    btnBgm.onPress = [this](const eng::PointerEvent&) { btnBgmDw(); };
    btnSnd.onPress = [this](const eng::PointerEvent&) { btnSndDw(); };
    btnLanguage.onPress = [this](const eng::PointerEvent&) { btnLanguageDw(); };
    btnHelp.onPress = [this](const eng::PointerEvent&) { btnHelpDw(); };
    btnCommunity.onPress = [this](const eng::PointerEvent&) { btnCommunityDw(); };
    btnSign.onPress = [this](const eng::PointerEvent&) { btnSignDw(); };
    btnClose.onPress = [this](const eng::PointerEvent&) { btnCloseDw(); };
    btnComfort.onPress = [this](const eng::PointerEvent&) { btnComfortDw(); };
    for (size_t i = 0; i < languageButtons().size(); ++i)
        languageButtons()[i]->onPress = [this, i](const eng::PointerEvent&) {
            btnLanguageSelectDw(i);
        };
    addFrameScript(kOutEnd, [this] { languageClosed(); });
}

Popup_Setting::~Popup_Setting() {
    if (parent()) parent()->removeChild(*this);
}

void Popup_Setting::init(GameShell&, View_Ingame_Controller& ingame, std::string_view view) {
    Ingame = &ingame;
    blnUse = true;
    openedAtStartUp_ = Launcher.cover() != nullptr;
    if (!openedAtStartUp_) Launcher.setNmView(view);
    if (view == "Language")
        viewLanguage();
    else
        viewSetting();
}

bool Popup_Setting::languageChosen() const {
    return Launcher.infoLanguage().Language != kNoLanguage;
}

// At the first start the list stays until a language is chosen: without one every text
// of the game would be blank.
bool Popup_Setting::closeAllowed() const {
    return !Launcher.cover() || languageChosen();
}

void Popup_Setting::turn() {
    Launcher.sound().effect("turn");
}

// ---- The settings view ----

void Popup_Setting::viewSetting() {
    gotoAndStop("SETTING");
    Launcher.infoAnalytics().screenView("Setting");
    showSettingElements(true);
    drawSetting();
    for (art::SettingRowArt* b : {&btnLanguage, &btnHelp, &btnCommunity}) b->gotoAndStop("OFF");
    btnClose.visible = true;
    btnClose.gotoAndStop("READY");
    settingOn_ = true;
    languageOn_ = false;
    closeOn_ = true;
}

void Popup_Setting::drawSwitch(art::SettingRowArt& btn, std::string_view key, bool on) {
    // The same word is the frame label and the end of the caption, so whatever formatOnOff()
    // returns has to exist as a label of the row.
    btn.gotoAndStop(formatOnOff(on));
    std::string caption(Launcher.languageText("Setting", key));
    caption += " : ";
    caption += formatOnOff(on);
    btn.txtBox.setText(caption);
}

void Popup_Setting::drawSetting() {
    const Info_Snd& snd = Launcher.sound();
    drawSwitch(btnBgm, "Desc_1", snd.blnBgmOn);
    drawSwitch(btnSnd, "Desc_2", snd.soundSetting());
    const LanguagePack::Section& names = Launcher.infoLanguage().LanguagePack.Name;
    const auto shown = names.find(Launcher.infoLanguage().Language);
    std::string caption(Launcher.languageText("Setting", "Desc_3"));
    caption += " : ";
    if (shown != names.end()) caption += shown->second;
    btnLanguage.txtBox.setText(caption);
    btnHelp.txtBox.setText(Launcher.languageText("Setting", "Desc_4"));
    btnCommunity.txtBox.setText(Launcher.languageText("Setting", "Desc_5"));
    const Info_GoogleGame& game = Launcher.infoGame();
    btnSign.visible = game.Device == "G";
    if (btnSign.visible) drawSwitch(btnSign, "Desc_6", game.CheckSignIn());
    txtUserName.setText(Launcher.infoUserData().UserName);
    txtUserID.setText("ID : " + Launcher.infoUserData().UserID);
    drawLogo();
}

void Popup_Setting::drawLogo() {
    mcLogo.txtBox.setText(languageChosen() ? Launcher.languageText("Lobby", "Desc_8")
                                           : kNoLanguageLogo);
}

void Popup_Setting::btnBgmDw() {
    if (!settingOn_) return;
    turn();
    Info_Snd& snd = Launcher.sound();
    // Off stops the lobby track first; on starts it from its beginning. Both are stored.
    snd.musicSwitch(!snd.blnBgmOn);
    drawSwitch(btnBgm, "Desc_1", snd.blnBgmOn);
}

void Popup_Setting::btnSndDw() {
    if (!settingOn_) return;
    Info_Snd& snd = Launcher.sound();
    // Switching effects on sounds its own turn; switching them off is silent.
    snd.soundSwitch(!snd.soundSetting());
    drawSwitch(btnSnd, "Desc_2", snd.soundSetting());
}

void Popup_Setting::btnLanguageDw() {
    if (!settingOn_) return;
    // Both flags go off before the view changes; viewLanguage() sets closeOn_ again once the list
    // is drawn. It also plays the turn sound, so none is played here.
    settingOn_ = false;
    closeOn_ = false;
    btnLanguage.gotoAndPlay("TOUCH");
    viewLanguage();
}

void Popup_Setting::btnHelpDw() {
    if (settingOn_) openPage(btnHelp, pageAddress("/support.html"));
}

void Popup_Setting::btnCommunityDw() {
    if (!settingOn_) return;
    // The community may live elsewhere, on a page of its own (a setting).
    const std::string page = Launcher.context().settings.get("web.community");
    openPage(btnCommunity, page.empty() ? pageAddress("/community.html") : page);
}

void Popup_Setting::openPage(art::SettingRowArt& btn, const std::string& address) {
    turn();
    btn.gotoAndPlay("TOUCH");
    Launcher.openOwnPage(address);
}

std::string Popup_Setting::pageAddress(std::string_view path) const {
    std::string base = Launcher.context().settings.get("web.pages");
    // Without a setting, the pages come from the "web" folder among the resources.
    if (base.empty()) base = fileAddress(Launcher.context().resourceDir + "/web");
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Each path brings its own leading slash, hence the trimming above: "pages//" with
    // "/support.html" gives "pages/support.html".
    return base + std::string(path);
}

void Popup_Setting::btnSignDw() {
    if (!settingOn_ || !btnSign.visible) return;
    turn();
    // Either way the game service ends in a restart at the cover, which closes this screen.
    Info_GoogleGame& game = Launcher.infoGame();
    if (game.CheckSignIn())
        game.SignOut();
    else
        game.SignInConfirm();
}

void Popup_Setting::btnCloseDw() {
    // The label test drops a second press while the button still shows its touch.
    if (!closeOn_ || !btnClose.visible || btnClose.currentLabel() != "READY") return;
    turn();
    btnClose.gotoAndPlay("TOUCH");
    closeEvent();
}

void Popup_Setting::btnComfortDw() {
    if (!settingOn_ || btnComfort.currentLabel() != "READY") return;
    turn();
    btnComfort.gotoAndPlay("TOUCH");
    Ingame->openComfort();
}

// ---- The language view ----

void Popup_Setting::viewLanguage() {
    gotoAndStop("LANGUAGE");
    showSettingElements(false);
    turn();
    Launcher.infoAnalytics().screenView("Language");
    drawLanguage();
    languageOn_ = true;
    closeOn_ = true;
    btnClose.gotoAndStop("READY");
    btnClose.visible = closeAllowed();
}

void Popup_Setting::drawLanguage() {
    const Info_Language& lang = Launcher.infoLanguage();
    for (size_t i = 0; i < Info_Language::NmList.size(); ++i) {
        const std::string_view nm = Info_Language::NmList[i];
        art::SettingRowArt& btn = *languageButtons()[i];
        btn.gotoAndStop(nm == lang.Language ? "ON" : "OFF");
        const auto shown = lang.LanguagePack.Name.find(nm);
        std::string caption = shown != lang.LanguagePack.Name.end() ? shown->second : "";
        caption += kSideNotes[i];
        btn.txtBox.setText(caption);
        btn.alpha = nm == kUnavailable ? 0.5f : 1.0f;
    }
    drawLogo();
}

void Popup_Setting::btnLanguageSelectDw(size_t index) {
    if (!languageOn_ || index >= Info_Language::NmList.size()) return;
    art::SettingRowArt& btn = *languageButtons()[index];
    const std::string_view nm = Info_Language::NmList[index];
    if (btn.alpha < 1) {
        Launcher.confirmControl(*this, "ALERT", "SORRY...",
                                nm == "SPANISH" ? kSorrySpanish : kSorryOther, "");
        return;
    }
    turn();
    const std::string before = Launcher.infoLanguage().Language;
    Launcher.infoLanguage().SelectLanguage(nm);
    Launcher.infoSQL().SQLUPDATESettingControl(Info_SQL::Column::Language, nm);
    for (size_t i = 0; i < Info_Language::NmList.size(); ++i)
        if (Info_Language::NmList[i] == before) languageButtons()[i]->gotoAndStop("OFF");
    btn.gotoAndStop("ON");
    closeEvent();
}

// ---- Closing ----

void Popup_Setting::closeEvent() {
    if (!blnUse || currentLabel() == "OUT_LANGUAGE") return;
    if (currentLabel() == "SETTING") {
        btnClose.gotoAndPlay("TOUCH");
        settingOn_ = closeOn_ = false;
        if (!Launcher.cover()) Launcher.setNmView("Lobby");
        removeSetting();
        return;
    }
    if (!closeAllowed()) return;
    languageOn_ = closeOn_ = false;
    gotoAndPlay("OUT_LANGUAGE");
}

void Popup_Setting::languageClosed() {
    stop();
    if (!Launcher.cover()) {
        // Whatever the pack holds by now; a load that ends later redraws the view.
        viewSetting();
        return;
    }
    removeSetting();
    // A cover put up by a restart of the sign-in is not the start-up's.
    if (!openedAtStartUp_) return;
    Launcher.setNmView("Cover");
    Launcher.languageViewClosed();
}

void Popup_Setting::removeSetting() {
    if (parent()) parent()->removeChild(*this);
    // Leaves the "SETTING" or "OUT_LANGUAGE" label behind; the cleared flags below keep late
    // presses from doing anything until the next init().
    gotoAndStop(1);
    blnUse = false;
    settingOn_ = languageOn_ = closeOn_ = false;
}

void Popup_Setting::backKeyC() {
    if (!Launcher.cover()) closeEvent();
}

void Popup_Setting::languageChanged() {
    if (!blnUse) return;
    // Redraws only the texts and switches of the view on show, leaving the flags alone. During
    // "OUT_LANGUAGE" nothing is drawn; if the settings view follows, it draws itself afresh.
    if (currentLabel() == "SETTING")
        drawSetting();
    else if (currentLabel() == "LANGUAGE")
        drawLanguage();
}

void Popup_Setting::dump(eng::Json& out) const {
    out["blnUse"] = blnUse;
    out["label"] = currentLabel();
    out["frame"] = currentFrame();
    auto button = [&out](std::string_view name, const art::SettingRowArt& b, bool atRest) {
        eng::Json j = buttonJson(b, b.currentLabel(), atRest);
        j["caption"] = b.txtBox.text();
        j["alpha"] = double(b.alpha);
        out[name] = std::move(j);
    };
    button("btnBgm", btnBgm, settingOn_);
    button("btnSnd", btnSnd, settingOn_);
    button("btnLanguage", btnLanguage, settingOn_);
    button("btnHelp", btnHelp, settingOn_);
    button("btnCommunity", btnCommunity, settingOn_);
    button("btnSign", btnSign, settingOn_);
    static constexpr std::array<std::string_view, 7> kNames = {
        "btnENGLISH", "btnFRENCH",   "btnGERMAN", "btnSPANISH",
        "btnKOREAN",  "btnJAPANESE", "btnCHINESE"};
    for (size_t i = 0; i < kNames.size(); ++i)
        button(kNames[i], *languageButtons()[i], languageOn_);
    eng::Json close = buttonJson(btnClose, btnClose.currentLabel(),
                                 closeOn_ && btnClose.currentLabel() == "READY");
    close["caption"] = "";
    close["alpha"] = double(btnClose.alpha);
    out["btnClose"] = std::move(close);
    out["txtUserName"] = txtUserName.text();
    out["txtUserID"] = txtUserID.text();
    out["mcLogo"] = mcLogo.txtBox.text();
    // Only in the settings view, so that the dumps of the screens without it stay as they
    // were.
    if (blnUse && settingElementsShown())
        out["btnComfort"] = buttonJson(
            btnComfort, btnComfort.currentLabel(),
            settingOn_ && settingElementsShown() && btnComfort.currentLabel() == "READY");
}
