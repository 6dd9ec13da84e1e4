#include "shell/Info_SVR.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "core/AppContext.h"
#include "core/Settings.h"
#include "core/ShellServices.h"
#include "data/Info_Language.h"
#include "data/Info_UserData.h"
#include "platform/WebGetFake.h"

namespace {
constexpr std::string_view kDefaultMakerSite = "https://zorvane.example/";
}

Info_SVR::Info_SVR(ShellServices& launcher, StartUpProgress& progress, AppContext& context,
                   const Info_UserData& user, const Info_Language& language)
    : Launcher(launcher),
      progress_(progress),
      context_(context),
      user_(user),
      language_(language),
      requestTimer_(context.platform.stage().timers(), kRequestTimeoutMs, 1) {
    urlMarket = context.settings.get("web.maker", kDefaultMakerSite);
    requestTimer_.onTimer = [this] { timedOut(); };
    operations_.add("XMLVerLoad", [this] { XMLVerLoad(); });
    operations_.add("XMLLoadCancel", [this] { XMLLoadCancel(); });
    // Closing the question without an answer would leave the check waiting for ever.
    backKeyCancels_.push_back("XMLLoadCancel");
    operations_.add("EmergencyNoticeCom", [this] { EmergencyNoticeCom(); });
    operations_.add("navigateToUpdatePage", [this] { navigateToUpdatePage(); });
    context.fakes.add("notice", [this](const std::vector<std::string>& words, std::string& error) {
        return switchToFake(words, error);
    });
}

Info_SVR::~Info_SVR() {
    context_.fakes.remove("notice");
}

WebGet& Info_SVR::webGet() {
    // The real adapter starts its worker on first use.
    if (!web_)
        web_ = context_.makeWebGet(context_.platform.stage().completions(),
                                   context_.platform.runsWorkInline());
    return *web_;
}

void Info_SVR::setWebGet(std::unique_ptr<WebGet> web) {
    // The request number belongs to the old adapter, so it is cancelled there before the adapter
    // is replaced. If a check was waiting, its timer keeps running and leads to the delay
    // question, whose retry uses the new adapter.
    if (request_ && web_) web_->cancel(request_);
    request_ = 0;
    web_ = std::move(web);
}

bool Info_SVR::switchToFake(const std::vector<std::string>& words, std::string& error) {
    // The cast also gives null when no adapter exists yet. A fake already in place is only
    // reconfigured, keeping its earlier script.
    auto* fake = dynamic_cast<FakeWebGet*>(web_.get());
    if (!fake) {
        // Until told otherwise the fake answers with the shipped document.
        FakeWebGet::Script script;
        std::ifstream in(context_.resourceDir + "/notice" + std::string(kNoticePath));
        std::ostringstream body;
        body << in.rdbuf();
        script.body = body.str();
        auto made = std::make_unique<FakeWebGet>(context_.platform.stage(), std::move(script));
        fake = made.get();
        setWebGet(std::move(made));
    }
    return fake->configure(words, error);
}

std::string Info_SVR::noticeAddress() const {
    std::string base = context_.settings.get("notice.server");
    // With no server set, the document shipped in the resource folder is read through a file
    // address.
    if (base.empty()) base = fileAddress(context_.resourceDir + "/notice");
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Trailing slashes are gone by now, so a base ending in "/" or "//" gives the same address as
    // one without.
    return base + std::string(kNoticePath);
}

void Info_SVR::init(std::function<void(bool skipSignIn)> SVRCom) {
    if (state_ != State::Idle) return;  // once per start of the application
    SVRCom_ = std::move(SVRCom);
    XMLVerLoad();
}

void Info_SVR::XMLVerLoad() {
    Launcher.loadingControl(true);
    stopRequest();
    state_ = State::Requesting;
    const int generation = ++generation_;
    ++requests_;
    request_ = webGet().get(noticeAddress(),
                            [this, generation](const WebResponse& r) { answered(generation, r); });
    requestTimer_.reset();
    requestTimer_.start();
    progress_.progress(StartUpProgress::Stage::NoticeRequested);
}

void Info_SVR::stopRequest() {
    requestTimer_.stop();
    // Zero means no request is open; the test also avoids creating an adapter merely to cancel
    // nothing.
    if (request_) webGet().cancel(request_);
    request_ = 0;
}

void Info_SVR::timedOut() {
    // Only a pending request can time out; a late tick must not put a question over a later step.
    if (state_ != State::Requesting) return;
    stopRequest();
    delayQuestion("NETWORK DELAY : 1001");
}

void Info_SVR::answered(int generation, const WebResponse& r) {
    if (generation != generation_ || state_ != State::Requesting) return;
    // The request is finished, so its number is cleared first and stopRequest only has to stop the
    // timer.
    request_ = 0;
    stopRequest();
    // The title's code tells the causes apart: 1001 for a timeout, 1003 for a refused request,
    // 1002 for any other failure or an unreadable document.
    if (r.kind == WebResponse::Kind::Refused) return delayQuestion("NETWORK DELAY : 1003");
    NoticeDocument doc;
    if (r.kind != WebResponse::Kind::Ok || !parseNoticeDocument(r.body, Device(), doc))
        return delayQuestion("NETWORK DELAY : 1002");
    // The store page comes from outside: only a web address may replace the default.
    if (eng::isWebAddress(doc.urlMarket)) urlMarket = doc.urlMarket;
    blnVisibleTW = doc.blnVisibleTW;
    // The document is kept as a member because the notice's OK arrives later and still needs Hold,
    // Version and TypePopup.
    document_ = std::move(doc);
    emergencyNotice();
}

void Info_SVR::delayQuestion(std::string_view title) {
    // The busy overlay stays shown beneath the question.
    state_ = State::DelayQuestion;
    // OK sends a new request, with no limit on attempts; cancel goes on without a document.
    Launcher.confirmControl(*this, "CONFIRM", title, Launcher.languageText("Common", "Desc_2"),
                            "XMLVerLoad", "XMLLoadCancel");
}

void Info_SVR::XMLLoadCancel() {
    if (state_ != State::DelayQuestion) return;
    // Giving up on the notice does not block the player: sign-in proceeds as if the version were
    // current.
    LoadCom(false);
}

void Info_SVR::emergencyNotice() {
    if (!document_->emergencyOn) return versionCheck();
    state_ = State::EmergencyNotice;
    const std::string text = lineBreaksFromDollars(document_->emergencyText(language_.Language));
    Launcher.confirmControl(*this, "ALERT", "NOTICE", text, "EmergencyNoticeCom");
}

void Info_SVR::EmergencyNoticeCom() {
    if (state_ != State::EmergencyNotice) return;
    if (document_->Hold == "N") return versionCheck();
    // Held at the cover: the player can only leave.
    progress_.progress(StartUpProgress::Stage::NoticeHeld);
    Launcher.loadingControl(false);
    state_ = State::Held;
}

void Info_SVR::versionCheck() {
    progress_.progress(StartUpProgress::Stage::VersionChecked);
    if (versionUpToDate(user_.Ver, document_->Version)) return LoadCom(false);
    Launcher.loadingControl(false);
    // Only "ALERT" demands the update; any other kind lets the player go on.
    const bool demanded = document_->TypePopup == "ALERT";
    Launcher.confirmControl(*this, demanded ? "ALERT" : "CONFIRM", "UPDATE NOTICE",
                            Launcher.languageText("Common", "Desc_3"), "navigateToUpdatePage");
    if (demanded) {
        state_ = State::UpdateDemanded;
        return;
    }
    progress_.progress(StartUpProgress::Stage::SignInChoice);
    LoadCom(true);
}

void Info_SVR::navigateToUpdatePage() {
    Launcher.openLink(urlMarket);
}

void Info_SVR::LoadCom(bool skipSignIn) {
    Launcher.loadingControl(false);
    stopRequest();
    // No step may read the document after this; versionCheck has copied what it needs from
    // TypePopup by then.
    document_.reset();
    // The state is set before the callback runs, so late answers are ignored and a second init
    // does nothing. Emptying SVRCom_ in the exchange limits the callback to one call.
    state_ = State::Ended;
    // The shell stays reachable: the update question's OK still needs it.
    if (auto SVRCom = std::exchange(SVRCom_, nullptr)) SVRCom(skipSignIn);
}

std::string_view Info_SVR::stateName(State s) {
    switch (s) {
        case State::Idle:
            return "idle";
        case State::Requesting:
            return "requesting";
        case State::DelayQuestion:
            return "delayQuestion";
        case State::EmergencyNotice:
            return "emergencyNotice";
        case State::Held:
            return "held";
        case State::UpdateDemanded:
            return "updateDemanded";
        case State::Ended:
            return "ended";
    }
    return "";
}

void Info_SVR::dump(eng::Json& out) const {
    out["state"] = stateName(state_);
    out["urlMarket"] = urlMarket;
    out["blnVisibleTW"] = blnVisibleTW;
    out["requests"] = requests_;
}
