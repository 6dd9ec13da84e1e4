#pragma once
#include <memory>
#include <string>

#include "engine/Events.h"
#include "engine/Json.h"
#include "platform/Push.h"

class ServiceFakes;

// Registers the device for push notifications where it can. The game keeps no token
// and reads no notification: each handler only unhooks.
class Info_Push {
  public:
    Info_Push(std::unique_ptr<Push> service, std::string appId, std::string senderNumber);
    ~Info_Push();

    const std::string PUSH_APP_ID;
    const std::string GCM_PROJECT_NUMBER;

    // Once per process: initialise and hook the four handlers when push is supported.
    void init();
    bool initialised() const { return initialised_; }
    int hooks() const;
    Push& service() { return *service_; }

    // `fake push ...`: push becomes the scriptable fake; a registration already run runs
    // again on it, as the device would have answered at start.
    void registerFake(ServiceFakes& fakes);
    void dump(eng::Json& out) const;

  private:
    void registerDevice();
    void unhookAll();
    void tokenRegistered();
    void tokenFailed();
    void alertDismissed();
    void resumed();

    std::unique_ptr<Push> service_;
    std::unique_ptr<Push> standby_;  // the service not in use (after a switch)
    bool started_ = false;
    bool initialised_ = false;
    eng::ListenerId token_ = -1, tokenFail_ = -1, alert_ = -1, resume_ = -1;
};
