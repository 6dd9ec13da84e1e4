#pragma once
#include <string>
#include <string_view>

#include "core/NamedOperations.h"
#include "look/ShellArt.h"

class GameShell;

// The one modal dialog for every message, question and error. Its kinds are
// "ALERT" (OK only), "CONFIRM" (OK, CANCEL) and "AD" (GO!, CANCEL).
class Popup_Confirm : public art::ConfirmArt, public OwnedDialog {
  public:
    explicit Popup_Confirm(GameShell& launcher);
    ~Popup_Confirm() override;

    bool blnUse = false;
    ConfirmOwner* mcParent = nullptr;
    std::string nmFnOk;
    std::string nmFnCancel;

    void init(ConfirmOwner& owner, std::string_view kind, std::string_view title,
              std::string_view content, std::string_view fnOk, std::string_view fnCancel = {});
    void backKeyC();
    void btnOkC();
    void btnCancelC();
    void ownerGone(const ConfirmOwner& owner) override;

    const std::string& kind() const { return kind_; }
    // Whether a press on OK or cancel would act now.
    bool okTakesPress() const { return okEnabled_ && blnUse; }
    bool cancelTakesPress() const { return cancelEnabled_ && blnUse; }
    // A kind whose name begins with "ALER" has no cancel button.
    static bool isAlertKind(std::string_view kind) { return kind.substr(0, 4) == "ALER"; }

  private:
    void enableButtons(bool ok, bool cancel);
    void close();
    void callOwner(const std::string& name);

    GameShell& Launcher;
    std::string kind_;
    bool okEnabled_ = false;
    bool cancelEnabled_ = false;
};
