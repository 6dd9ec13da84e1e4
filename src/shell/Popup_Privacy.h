#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "look/PrivacyArt.h"

class GameShell;

// The consent dialog of the first start: one box for the terms of use and one for the
// privacy policy, each with a link to its page. Ticking both stores the consent.
class Popup_Privacy : public art::PrivacyArt {
  public:
    explicit Popup_Privacy(GameShell& launcher);

    bool blnUse = false;  // shown

    // Opens the dialog (a step of the start-up chain, once the shell has added it on
    // top). PrivacyCom runs once it has closed and the consent is stored.
    void init(std::function<void()> PrivacyCom);
    // Enables or disables the four controls together.
    void btnControl(bool enabled);
    bool enabled() const { return enabled_; }

    void btnTermsDw() { boxPress(btnTerms); }
    void btnPrivacyDw() { boxPress(btnPrivacy); }
    void btnGoTermsDw() { linkPress(btnGoTerms, "/terms.html"); }
    void btnGoPrivacyDw() { linkPress(btnGoPrivacy, "/privacy.html"); }

    // The pages' base address: the setting web.pages, else the pages shipped in Resource/web.
    std::string pageAddress(std::string_view path) const;

    void dump(eng::Json& out) const;

  private:
    void boxPress(art::CheckBoxArt& box);
    void linkPress(art::LinkButtonArt& link, std::string_view path);
    void savePrivacyOn();
    void saveCom(bool ok);
    void closed();
    void finishWhenDone();

    GameShell& Launcher;
    std::function<void()> PrivacyCom_;
    bool enabled_ = false;
    bool saving_ = false;
    bool closing_ = false;
};
