#include "shell/Popup_Confirm.h"

#include "data/Info_Snd.h"
#include "shell/GameShell.h"

Popup_Confirm::Popup_Confirm(GameShell& launcher) : Launcher(launcher) {
    name = "popupConfirm";
    gotoAndStop(1);
    btnOk.onPress = [this](const eng::PointerEvent&) { btnOkC(); };
    btnCancel.onPress = [this](const eng::PointerEvent&) { btnCancelC(); };
}

Popup_Confirm::~Popup_Confirm() {
    if (mcParent) mcParent->dialogLeft(*this);
}

void Popup_Confirm::ownerGone(const ConfirmOwner& owner) {
    if (mcParent != &owner) return;
    mcParent = nullptr;
    if (!blnUse) return;
    enableButtons(false, false);
    close();
}

void Popup_Confirm::init(ConfirmOwner& owner, std::string_view kind, std::string_view title,
                         std::string_view content, std::string_view fnOk,
                         std::string_view fnCancel) {
    requireOperation(owner, fnOk);
    requireOperation(owner, fnCancel);
    blnUse = true;
    Launcher.sound().effect("popupOpen");
    // Kinds other than the three drawn ones look like a confirmation.
    const bool alert = isAlertKind(kind);
    gotoAndStop(frameOfLabel(kind) ? frameOfLabel(kind)
                                   : frameOfLabel(alert ? "ALERT" : "CONFIRM"));
    kind_ = kind;
    if (mcParent && mcParent != &owner) mcParent->dialogLeft(*this);
    mcParent = &owner;
    owner.dialogOpened(*this);
    nmFnOk = fnOk;
    nmFnCancel = fnCancel;
    txtTitle.setText(title);
    // A long title ("NETWORK ERROR : 3010, 3030") is narrowed to the panel.
    constexpr float kTitleWidth = 540;
    txtTitle.scaleX = txtTitle.scaleY = 1;
    const eng::Rect r = txtTitle.screenBounds();
    const float w = (r.x1 - r.x0) / (scaleX > 0 ? scaleX : 1);
    if (w > kTitleWidth) txtTitle.scaleX = txtTitle.scaleY = kTitleWidth / w;
    txtDesc.setText(content);
    enableButtons(true, !alert);
}

void Popup_Confirm::enableButtons(bool ok, bool cancel) {
    okEnabled_ = ok;
    cancelEnabled_ = cancel;
}

void Popup_Confirm::close() {
    if (parent()) parent()->removeChild(*this);
    blnUse = false;
}

void Popup_Confirm::callOwner(const std::string& fn) {
    if (fn.empty() || !mcParent) return;
    // The dialog is closed first, so the operation may open it again: copy the name.
    const std::string nameToCall = fn;
    mcParent->operations().call(nameToCall);
}

void Popup_Confirm::btnOkC() {
    if (!okEnabled_ || !blnUse) return;
    Launcher.sound().effect("turn");
    btnOk.gotoAndPlay("TOUCH");
    // Must come before the callback: an operation that opens the dialog again needs its newly
    // enabled buttons left alone.
    enableButtons(false, false);
    close();
    callOwner(nmFnOk);
}

void Popup_Confirm::btnCancelC() {
    if (!cancelEnabled_ || !blnUse) return;
    enableButtons(false, false);
    Launcher.sound().effect("turn");
    btnCancel.gotoAndPlay("TOUCH");
    close();
    callOwner(nmFnCancel);
}

void Popup_Confirm::backKeyC() {
    if (!blnUse) return;
    if (isAlertKind(kind())) {
        btnOkC();
        return;
    }
    if (mcParent && !nmFnCancel.empty() && mcParent->backKeyCancels(nmFnCancel)) {
        btnCancelC();
        return;
    }
    // A question whose cancel is not listed for the back key closes without calling either
    // operation.
    blnUse = false;
    enableButtons(false, false);
    close();
}
