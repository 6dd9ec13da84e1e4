#include "services/Info_Push.h"

#include "core/ServiceFakes.h"

Info_Push::Info_Push(std::unique_ptr<Push> service, std::string appId, std::string senderNumber)
    : PUSH_APP_ID(std::move(appId)),
      GCM_PROJECT_NUMBER(std::move(senderNumber)),
      service_(std::move(service)) {}

Info_Push::~Info_Push() {
    unhookAll();
}

void Info_Push::init() {
    if (started_) return;
    // Also read by registerFake, to tell whether the fake has to repeat the registration.
    started_ = true;
    registerDevice();
}

void Info_Push::registerDevice() {
    // On this early return initialised_ keeps its value and no handler is hooked.
    if (!service_->supported() || !service_->notificationsAvailable()) return;
    service_->initialise(PUSH_APP_ID, GCM_PROJECT_NUMBER);
    initialised_ = true;
    token_ = service_->onTokenRegistered.add([this] { tokenRegistered(); });
    tokenFail_ = service_->onTokenFailed.add([this] { tokenFailed(); });
    alert_ = service_->onAlertDismissed.add([this] { alertDismissed(); });
    resume_ = service_->onResumed.add([this] { resumed(); });
}

void Info_Push::tokenRegistered() {
    service_->onTokenRegistered.remove(token_);
    service_->onTokenFailed.remove(tokenFail_);
}

void Info_Push::tokenFailed() {
    tokenRegistered();  // either token outcome ends the registration
}

void Info_Push::alertDismissed() {
    service_->onAlertDismissed.remove(alert_);
}

void Info_Push::resumed() {
    service_->onResumed.remove(resume_);
}

void Info_Push::unhookAll() {
    service_->onTokenRegistered.remove(token_);
    service_->onTokenFailed.remove(tokenFail_);
    service_->onAlertDismissed.remove(alert_);
    service_->onResumed.remove(resume_);
}

int Info_Push::hooks() const {
    return (token_ >= 0) + (tokenFail_ >= 0) + (alert_ >= 0) + (resume_ >= 0);
}

void Info_Push::registerFake(ServiceFakes& fakes) {
    fakes.add("push", [this](const std::vector<std::string>& args, std::string& error) {
        if (!standby_) {
            // The ids belong to the events of the service in use, so they are removed before the
            // swap.
            unhookAll();
            initialised_ = false;
            standby_ = std::make_unique<PushFake>();
            std::swap(service_, standby_);
            // The fake's first words say what the device supports, before it registers.
            std::vector<std::string> setup, events;
            // Split so that events find their handlers hooked: "supported" goes to setup, applied
            // before registerDevice, and any other word to events, applied after it.
            for (const std::string& w : args)
                (w == "supported" || w == "unsupported" ? setup : events).push_back(w);
            if (!static_cast<PushFake&>(*service_).configure(setup, error)) return false;
            if (started_) registerDevice();
            return static_cast<PushFake&>(*service_).configure(events, error);
        }
        return static_cast<PushFake&>(*service_).configure(args, error);
    });
}

void Info_Push::dump(eng::Json& out) const {
    out["supported"] = service_->supported();
    out["initialised"] = initialised_;
    out["hooks"] = hooks();
}
