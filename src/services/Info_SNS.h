#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/NamedOperations.h"
#include "engine/Bitmap.h"
#include "engine/Events.h"
#include "engine/Json.h"
#include "engine/Timer.h"
#include "platform/Social.h"

class ShellServices;
class SoundSource;
class Info_Analytics;
class ServiceFakes;
class SocialFake;
class SocialLocal;
struct AppContext;
namespace eng {
class Platform;
}

// Social sharing: the screenshot of a result, and its post to Facebook (with the text the
// player writes in the result screen's post editor), the Twitter share sheet or the Sina
// Weibo composer ("I" builds). Every outcome ends in an alert of the confirm dialog.
//
// The result screen drives it: GetScreenShot(game) when the result shows; for the post
// editor editorOpened(close) when it opens, then setStrDesc(text) and FB_SignIn() (or
// postFacebook(text)); the flow closes the editor through the close function it was
// given (the editor's FBPostCloseEvent). The share bubble calls TW_PostPhoto() and
// socialComposerWeibo().
class Info_SNS : public ConfirmOwner {
  public:
    static constexpr int kShotWidth = 720, kShotHeight = 800;
    static constexpr int kShotTopRun = 230, kShotTopMinigame = 190;
    static constexpr size_t kDescMaxChars = 500;
    static constexpr double kPostTimeoutMs = 30000;
    static constexpr double kSheetGraceMs = 1000;

    // Device: "G" (Android) or "I" (iOS); the Sina Weibo composer exists on "I" only.
    Info_SNS(ShellServices& launcher, SoundSource& sounds, AppContext& context,
             Info_Analytics& analytics, std::string device);
    ~Info_SNS() override;

    const std::string ID_FB;         // the Facebook application id (a setting)
    const std::string urlWeiboLink;  // the maker's web site, the Weibo post's link
    const std::string Device;
    eng::Bitmap bmpScreenShot;  // shows ScreenShot (the post editor's picture)
    eng::Image& ScreenShot;     // 720 x 800, opaque; one picture, every result's

    void init();
    void GetScreenShot(int n);
    void FB_SignIn();
    void FB_PublishPermissions();
    void TW_PostPhoto();
    void socialComposerWeibo();

    // The player's text for the next Facebook post: valid UTF-8, at most kDescMaxChars
    // characters, without control characters other than line breaks.
    const std::string& strDesc() const { return strDesc_; }
    void setStrDesc(std::string_view text);
    void postFacebook(std::string_view text) {
        setStrDesc(text);
        FB_SignIn();
    }
    // The post editor opened; the flow calls FBPostCloseEvent once to close it.
    void editorOpened(std::function<void()> FBPostCloseEvent);
    // The player closed the editor (its close button or the back key).
    void editorClosed() { closeEditor_ = nullptr; }
    bool editorOpen() const { return closeEditor_ != nullptr; }
    const std::string& lastOutcome() const { return lastOutcome_; }

    static std::string cleanText(std::string_view text, size_t maxChars);

    Social& service() { return *service_; }
    SocialLocal& local() { return *local_; }
    SocialFake* fake() { return fake_.get(); }
    const std::string& sharesFolder() const { return sharesDir_; }
    // `fake social ...`: sharing goes through the scriptable fake from then on.
    void registerFake(ServiceFakes& fakes);
    // `infoSNS`: strDesc, editorOpen, lastOutcome, sharesCount.
    void dump(eng::Json& out) const;

  private:
    void signInCom(Social::SignIn outcome);
    void permissionCom(bool granted);
    void permissionCancel();
    void postPhoto();
    void postCom(const Social::PostResponse& response);
    void postTimedOut();
    void sheetCom(Social::Sheet outcome, std::string_view analyticsLabel);
    void appActivated();
    void sheetGraceOver();

    void closeEditor();
    void finish(std::string_view outcome, std::string_view title, std::string_view section,
                std::string_view key);
    Social::Share share(std::string_view network, std::string_view text,
                        std::string_view link) const;
    // The sheets' text, cleaned and capped as the Facebook text is.
    std::string tagline() const;
    // The request a later answer belongs to: an answer of an older one is dropped.
    unsigned nextRequest() { return ++request_; }

    ShellServices& Launcher;
    SoundSource& sounds_;
    eng::Platform& platform_;
    Info_Analytics& analytics_;
    eng::Stage& stage_;
    std::string sharesDir_;
    std::unique_ptr<SocialLocal> local_;
    std::unique_ptr<SocialFake> fake_;
    Social* service_;
    bool started_ = false;

    std::string strDesc_;
    std::function<void()> closeEditor_;
    std::string lastOutcome_;
    int numShotGame_ = 0;

    unsigned request_ = 0;
    eng::Timer postTimer_;
    // An open sheet or composer; its label for the analytics event when it finishes.
    bool sheetOpen_ = false;
    std::string_view sheetLabel_;
    eng::Timer sheetGrace_;
    eng::ListenerId activateListener_ = -1;
};
