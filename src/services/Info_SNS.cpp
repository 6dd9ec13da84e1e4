#include "services/Info_SNS.h"

#include <algorithm>

#include "core/AppContext.h"
#include "core/Settings.h"
#include "core/ShellServices.h"
#include "data/Info_Snd.h"
#include "platform/SocialFake.h"
#include "platform/SocialLocal.h"
#include "services/Info_Analytics.h"

namespace {

// The ALERT's OK only closes the dialog.
constexpr std::string_view kNoOperation = "";

}  // namespace

Info_SNS::Info_SNS(ShellServices& launcher, SoundSource& sounds, AppContext& context,
                   Info_Analytics& analytics, std::string device)
    : ID_FB(context.settings.get("social.facebookAppId")),
      urlWeiboLink(context.settings.get("social.weiboLink")),
      Device(std::move(device)),
      ScreenShot(bmpScreenShot.image),
      Launcher(launcher),
      sounds_(sounds),
      platform_(context.platform),
      analytics_(analytics),
      stage_(context.platform.stage()),
      sharesDir_(context.dataDir + "/shares"),
      local_(std::make_unique<SocialLocal>(sharesDir_, context.platform.media(),
                                           stage_.completions(),
                                           context.platform.runsWorkInline())),
      service_(local_.get()),
      postTimer_(stage_.timers(), kPostTimeoutMs, 1),
      sheetGrace_(stage_.timers(), kSheetGraceMs, 1) {
    ScreenShot.resize(kShotWidth, kShotHeight);
    for (size_t i = 3; i < ScreenShot.rgba.size(); i += 4) ScreenShot.rgba[i] = 255;  // black
    bmpScreenShot.name = "bmpScreenShot";
    postTimer_.onTimer = [this] { postTimedOut(); };
    sheetGrace_.onTimer = [this] { sheetGraceOver(); };
    activateListener_ = stage_.onActivate.add([this] { appActivated(); });
    operations_.add("FB_PublishPermissions", [this] { FB_PublishPermissions(); });
    operations_.add("FB_PermissionsCancel", [this] { permissionCancel(); });
}

Info_SNS::~Info_SNS() {
    // The listener captures this, so it must not outlive the object.
    stage_.onActivate.remove(activateListener_);
}

void Info_SNS::init() {
    // Lets registerFake repeat this set-up on the fake when the switch comes after start-up.
    started_ = true;
    if (service_->supported() && service_->facebookSupported()) service_->initFacebook(ID_FB);
}

void Info_SNS::GetScreenShot(int n) {
    sounds_.sound().effect("snapShot");
    eng::Image screen;  // the whole screen, dropped once cropped
    platform_.captureScreen(screen);
    const int top = n == 0 ? kShotTopRun : kShotTopMinigame;
    numShotGame_ = n;
    const size_t row = size_t(kShotWidth) * 4;
    for (int y = 0; y < kShotHeight; ++y) {
        uint8_t* to = &ScreenShot.rgba[size_t(y) * row];
        const int from = top + y;
        if (from < 0 || from >= screen.height || screen.width < kShotWidth) {
            std::fill(to, to + row, 0);
        } else {
            std::copy_n(&screen.rgba[size_t(from) * screen.width * 4], row, to);
        }
        for (size_t i = 3; i < row; i += 4) to[i] = 255;  // opaque
    }
}

void Info_SNS::setStrDesc(std::string_view text) {
    // Cleaned on the way in, so postPhoto can pass strDesc_ on as it is. The limit counts
    // characters, not bytes.
    strDesc_ = cleanText(text, kDescMaxChars);
}

void Info_SNS::editorOpened(std::function<void()> FBPostCloseEvent) {
    closeEditor_ = std::move(FBPostCloseEvent);
}

void Info_SNS::closeEditor() {
    if (!closeEditor_) return;  // closing a closed editor does nothing
    // Moved out and cleared before the call, so a callback that closes again finds nothing, and
    // one that opens a new editor keeps its new close event. The explicit nullptr is needed
    // because a moved-from std::function has no defined content.
    auto close = std::move(closeEditor_);
    closeEditor_ = nullptr;
    close();
}

// Facebook: sign-in (when needed), the publish permission, then the photo post.
void Info_SNS::FB_SignIn() {
    if (!service_->supported()) {
        finish("unsupported", "ALERT", "SNS", "Desc_1");
        closeEditor();
        return;
    }
    Launcher.loadingControl(true);
    // An existing sign-in goes straight to the permission step, with the overlay still up.
    if (service_->facebookSignedIn()) {
        FB_PublishPermissions();
        return;
    }
    const unsigned id = nextRequest();
    service_->facebookSignIn("public_profile", [this, id](Social::SignIn outcome) {
        if (id == request_) signInCom(outcome);
    });
}

void Info_SNS::signInCom(Social::SignIn outcome) {
    if (outcome == Social::SignIn::SignedIn) {
        FB_PublishPermissions();
        return;
    }
    Launcher.loadingControl(false);
    if (outcome == Social::SignIn::Cancelled)
        finish("login-cancelled", "LOGIN CANCELED", "Games", "Desc_3");
    else
        finish("login-failed", "LOGIN FAILED", "Games", "Desc_3");
    closeEditor();
}

void Info_SNS::FB_PublishPermissions() {
    // OK on the refusal question enters here again, so each attempt has its own id.
    const unsigned id = nextRequest();
    service_->facebookPublishPermission("publish_actions", [this, id](bool granted) {
        if (id == request_) permissionCom(granted);
    });
}

void Info_SNS::permissionCom(bool granted) {
    if (granted) {
        postPhoto();
        return;
    }
    // The overlay stays under the question: OK asks again, cancel gives up.
    lastOutcome_ = "permission-refused";
    // Does not go through finish, which would replace the question with a plain ALERT.
    Launcher.confirmControl(*this, "CONFIRM", "PERMISSIONS ERROR",
                            Launcher.languageText("SNS", "Desc_2"), "FB_PublishPermissions",
                            "FB_PermissionsCancel");
    // The text stays in strDesc_, so a later OK still posts it with the editor gone.
    closeEditor();
}

void Info_SNS::permissionCancel() {
    Launcher.loadingControl(false);
    closeEditor();
}

void Info_SNS::postPhoto() {
    if (!service_->facebookAvailable()) {
        Launcher.loadingControl(false);
        finish("no-app", "POSTING FAILED", "SNS", "Desc_6");
        closeEditor();
        return;
    }
    const unsigned id = nextRequest();
    // Started before the call: if the answer comes during the call, postCom stops the timer.
    // Started afterwards, it would run on and report a timeout for a finished post.
    postTimer_.reset();
    postTimer_.start();
    service_->facebookPostPhoto(share("facebook", strDesc_, {}),
                                [this, id](const Social::PostResponse& r) {
                                    if (id == request_) postCom(r);
                                });
    // The editor closes once the post is under way, without waiting for its answer.
    closeEditor();
}

void Info_SNS::postCom(const Social::PostResponse& response) {
    postTimer_.reset();
    Launcher.loadingControl(false);
    if (response.posted()) {
        finish("posted", "POSTING SUCCESS", "SNS", "Desc_3");
        analytics_.event("Result", "BtnShare_Facebook_Post");
    } else {
        finish("failed", "POSTING FAILED", "SNS", "Desc_4");
    }
}

void Info_SNS::postTimedOut() {
    nextRequest();  // a late answer is dropped
    Launcher.loadingControl(false);
    finish("timed-out", "POSTING FAILED", "SNS", "Desc_4");
}

// The share sheets: Twitter, and the Sina Weibo composer.
void Info_SNS::TW_PostPhoto() {
    if (!service_->supported()) {
        finish("unsupported", "ALERT", "SNS", "Desc_1");
        return;
    }
    Launcher.loadingControl(true);
    if (!service_->twitterAvailable()) {
        Launcher.loadingControl(false);
        finish("no-app", "POSTING FAILED", "SNS", "Desc_6");
        return;
    }
    const unsigned id = nextRequest();
    sheetOpen_ = true;
    sheetLabel_ = "BtnShare_Twitter_Post";
    sheetGrace_.reset();
    const std::string text = tagline();
    service_->twitterSheet(share("twitter", text, {}), [this, id](Social::Sheet outcome) {
        if (id == request_) sheetCom(outcome, "BtnShare_Twitter_Post");
    });
}

void Info_SNS::socialComposerWeibo() {
    if (!service_->supported()) {
        finish("unsupported", "ALERT", "SNS", "Desc_1");
        return;
    }
    Launcher.loadingControl(true);
    if (Device != "I" || !service_->weiboAvailable()) {
        Launcher.loadingControl(false);
        finish("no-app", "POSTING FAILED", "SNS", "Desc_6");
        return;
    }
    const unsigned id = nextRequest();
    sheetOpen_ = true;
    sheetLabel_ = "BtnShare_Weibo_Post";
    sheetGrace_.reset();
    const std::string text = tagline();
    service_->weiboComposer(share("weibo", text, urlWeiboLink), [this, id](Social::Sheet outcome) {
        if (id == request_) sheetCom(outcome, "BtnShare_Weibo_Post");
    });
}

void Info_SNS::sheetCom(Social::Sheet outcome, std::string_view analyticsLabel) {
    // Cleared first, so a later activation does not start the grace time for a sheet already
    // reported.
    sheetOpen_ = false;
    sheetGrace_.reset();
    Launcher.loadingControl(false);
    switch (outcome) {
        case Social::Sheet::Finished:
            finish("posted", "POSTING SUCCESS", "SNS", "Desc_3");
            analytics_.event("Result", analyticsLabel);
            break;
        case Social::Sheet::Failed:
            finish("failed", "POSTING FAILED", "SNS", "Desc_4");
            break;
        case Social::Sheet::Cancelled:
            finish("cancelled", "POSTING CANCELED", "SNS", "Desc_5");
            break;
    }
}

// A sheet closes by bringing the game back: one that has not reported a second after
// that counts as cancelled, and its late report is dropped.
void Info_SNS::appActivated() {
    // Further activations during the grace time do not restart it, so they cannot put off the
    // cancellation.
    if (sheetOpen_ && !sheetGrace_.running()) sheetGrace_.start();
}

void Info_SNS::sheetGraceOver() {
    if (!sheetOpen_) return;
    nextRequest();
    sheetCom(Social::Sheet::Cancelled, sheetLabel_);
}

// Records the outcome for the dump and shows it. A refused permission is the one outcome set
// elsewhere, and it remains the last one if the player then cancels.
void Info_SNS::finish(std::string_view outcome, std::string_view title, std::string_view section,
                      std::string_view key) {
    lastOutcome_ = outcome;
    Launcher.confirmControl(*this, "ALERT", title, Launcher.languageText(section, key),
                            kNoOperation);
}

Social::Share Info_SNS::share(std::string_view network, std::string_view text,
                              std::string_view link) const {
    // Without an earlier GetScreenShot this is the black picture made in the constructor.
    return Social::Share{network, text, link, numShotGame_, ScreenShot};
}

// The language file is not ours to trust any more than the player's text is.
std::string Info_SNS::tagline() const {
    return cleanText(Launcher.languageText("Lobby", "Desc_8"), kDescMaxChars);
}

// Walks the text as UTF-8 and copies whole characters until maxChars are counted, so the cut never
// splits one.
std::string Info_SNS::cleanText(std::string_view text, size_t maxChars) {
    std::string out;
    // A character takes at most four bytes. This is only a first size, as a replaced byte grows
    // from one byte to three.
    out.reserve(std::min(text.size(), maxChars * 4));
    size_t chars = 0;
    // False past the end, so a sequence cut off by the end of the text counts as broken and is not
    // read beyond it.
    auto cont = [&](size_t i) { return i < text.size() && (uint8_t(text[i]) & 0xC0) == 0x80; };
    for (size_t i = 0; i < text.size() && chars < maxChars;) {
        const uint8_t c = uint8_t(text[i]);
        size_t len = 0;
        uint32_t cp = 0;
        // Decodes by lead byte: C3 A9 gives 3 << 6 | 0x29 = 0xE9. A stray continuation byte, C0,
        // C1 or F5 and above matches no branch and leaves len at 0.
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
            len = 2;
            cp = (c & 0x1Fu) << 6 | (uint8_t(text[i + 1]) & 0x3Fu);
        } else if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
            len = 3;
            cp = (c & 0x0Fu) << 12 | (uint8_t(text[i + 1]) & 0x3Fu) << 6 |
                 (uint8_t(text[i + 2]) & 0x3Fu);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) len = 0;  // overlong, surrogate
        } else if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            len = 4;
            cp = (c & 0x07u) << 18 | (uint8_t(text[i + 1]) & 0x3Fu) << 12 |
                 (uint8_t(text[i + 2]) & 0x3Fu) << 6 | (uint8_t(text[i + 3]) & 0x3Fu);
            // F0 80 80 80 decodes to 0, which is overlong, and F4 90 80 80 to 0x110000, past the
            // last code point.
            if (cp < 0x10000 || cp > 0x10FFFF) len = 0;
        }
        if (len == 0) {
            out += "\xEF\xBF\xBD";  // a broken byte becomes the replacement character
            // Steps one byte only, so a good character after the broken byte survives: C3 41 gives
            // the replacement and then "A". E0 80 80 gives three replacements, each counted.
            ++i;
            ++chars;
            continue;
        }
        if (cp == '\t') {
            out += ' ';
        } else if ((cp >= 0x20 && cp != 0x7F) || cp == '\r' || cp == '\n') {
            out.append(text.substr(i, len));
        } else {
            // Not counted in chars, so dropped characters use up none of the limit.
            i += len;  // other control characters are dropped
            continue;
        }
        i += len;
        ++chars;
    }
    return out;
}

void Info_SNS::registerFake(ServiceFakes& fakes) {
    fakes.add("social", [this](const std::vector<std::string>& args, std::string& error) {
        // The switch happens on the first line only; later lines just configure the same fake.
        if (!fake_) {
            fake_ = std::make_unique<SocialFake>(stage_.completions());
            service_ = fake_.get();
            nextRequest();  // answers of the local default are dropped
            if (started_) init();
        }
        return fake_->configure(args, error);
    });
}

void Info_SNS::dump(eng::Json& out) const {
    out["strDesc"] = strDesc_;
    out["editorOpen"] = editorOpen();
    out["lastOutcome"] = lastOutcome_;
    // Counted in the folder at the time of the dump, not kept as a running total.
    out["sharesCount"] = SocialLocal::countFiles(sharesDir_);
}
