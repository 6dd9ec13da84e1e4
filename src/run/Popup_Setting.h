#pragma once
#include <string>
#include <string_view>

#include "art/SettingArt.h"
#include "core/NamedOperations.h"
#include "engine/Json.h"

class GameShell;
class View_Ingame_Controller;

// The settings screen: the view "Setting" switches music and sound effects, leads to the
// language choice, opens the help and community pages, signs the player in or out and
// shows who plays; the view "Language" lists the seven languages. The opener adds it on
// top of the shell, then calls init.
class Popup_Setting : public art::PopupSettingArt, public ConfirmOwner {
  public:
    explicit Popup_Setting(GameShell& launcher);
    ~Popup_Setting() override;

    bool blnUse = false;  // shown

    // Opens the view "Setting" or "Language".
    void init(GameShell& launcher, View_Ingame_Controller& ingame, std::string_view view);
    // Closes the current view: the settings view back to the lobby, the language view
    // through its closing animation.
    void closeEvent();
    // The shell's back key: closes the current view, except during start-up.
    void backKeyC();
    // The language pack has loaded: the view shown takes its texts.
    void languageChanged();

    static std::string_view formatOnOff(bool b) { return b ? "ON" : "OFF"; }

    // Presses, as the buttons take them on touch-down.
    void btnBgmDw();
    void btnSndDw();
    void btnLanguageDw();
    void btnHelpDw();
    void btnCommunityDw();
    void btnSignDw();
    void btnCloseDw();
    void btnComfortDw();
    void btnLanguageSelectDw(size_t index);

    // The address of one of the game's web pages ("/support.html"): under the setting
    // web.pages, else among the pages shipped in Resource/web.
    std::string pageAddress(std::string_view path) const;

    void dump(eng::Json& out) const;

  private:
    void viewSetting();
    void viewLanguage();
    void drawSetting();
    void drawLanguage();
    void drawSwitch(art::SettingRowArt& btn, std::string_view key, bool on);
    void drawLogo();
    void removeSetting();
    void languageClosed();
    void openPage(art::SettingRowArt& btn, const std::string& address);
    bool languageChosen() const;
    bool closeAllowed() const;
    void turn();

    GameShell& Launcher;
    View_Ingame_Controller* Ingame = nullptr;
    bool settingOn_ = false;        // the settings view's switches and buttons take presses
    bool languageOn_ = false;       // the language buttons take presses
    bool closeOn_ = false;          // the close button takes presses
    bool openedAtStartUp_ = false;  // the start-up chain opened it, over the cover
};
