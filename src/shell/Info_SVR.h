#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NamedOperations.h"
#include "engine/Json.h"
#include "engine/Timer.h"
#include "platform/WebGet.h"
#include "services/BuildDevice.h"
#include "shell/Info_SVR_Document.h"

class Info_Language;
class Info_UserData;
class ShellServices;
class StartUpProgress;
struct AppContext;

// The notice check: reads the notice document from the maker's server at start-up,
// shows an emergency notice or an update notice, and hands over to the sign-in step.
// The store page and the Twitter switch it reads stay in use for the whole run.
class Info_SVR : public ConfirmOwner {
  public:
    static constexpr std::string_view kNoticePath = "/XML/ZRV/info_notice.xml";
    static constexpr double kRequestTimeoutMs = 30000;

    enum class State {
        Idle,
        Requesting,
        DelayQuestion,
        EmergencyNotice,
        Held,
        UpdateDemanded,
        Ended
    };

    // The notice is shown in the language chosen; the version compared is the user's.
    Info_SVR(ShellServices& launcher, StartUpProgress& progress, AppContext& context,
             const Info_UserData& user, const Info_Language& language);
    ~Info_SVR() override;

    std::string urlMarket;  // the store page; the maker's web site until the document names one
    bool blnVisibleTW = false;

    // Starts the check (a step of the start-up chain). SVRCom runs when it ends, with
    // skip sign-in true when an optional update was offered.
    void init(std::function<void(bool skipSignIn)> SVRCom);

    void XMLVerLoad();
    void XMLLoadCancel();
    void EmergencyNoticeCom();
    void navigateToUpdatePage();

    State state() const { return state_; }
    static std::string_view stateName(State s);
    int requests() const { return requests_; }
    // The full address asked for: the setting notice.server (else the shipped document).
    std::string noticeAddress() const;

    WebGet& webGet();
    void setWebGet(std::unique_ptr<WebGet> web);

    void dump(eng::Json& out) const;

  private:
    void answered(int generation, const WebResponse& r);
    void timedOut();
    void delayQuestion(std::string_view title);
    void stopRequest();
    void emergencyNotice();
    void versionCheck();
    void LoadCom(bool skipSignIn);
    bool switchToFake(const std::vector<std::string>& words, std::string& error);
    static std::string_view Device() { return kBuildDevice; }

    ShellServices& Launcher;
    StartUpProgress& progress_;
    AppContext& context_;
    const Info_UserData& user_;
    const Info_Language& language_;
    std::unique_ptr<WebGet> web_;
    eng::Timer requestTimer_;
    std::function<void(bool)> SVRCom_;
    std::optional<NoticeDocument> document_;
    State state_ = State::Idle;
    WebGet::RequestId request_ = 0;
    int generation_ = 0;  // of the request whose answer counts
    int requests_ = 0;
};
