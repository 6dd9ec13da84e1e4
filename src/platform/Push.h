#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Events.h"

// Registration for push notifications. The service answers through its four events.
class Push {
  public:
    virtual ~Push() = default;
    virtual bool supported() const = 0;
    virtual bool notificationsAvailable() const = 0;
    // Starts the registration; the outcome comes back as an event.
    virtual void initialise(std::string_view appId, std::string_view senderNumber) = 0;

    eng::EventList<> onTokenRegistered, onTokenFailed, onAlertDismissed, onResumed;
};

// A desktop has no push service: nothing is supported and nothing happens.
class PushDesktop : public Push {
  public:
    bool supported() const override { return false; }
    bool notificationsAvailable() const override { return false; }
    void initialise(std::string_view, std::string_view) override {}
};

// Push as a test scripts it: supported or not, and it fires its events on demand.
class PushFake : public Push {
  public:
    bool blnSupported = true;
    bool blnNotifications = true;
    struct Initialised {
        std::string appId, senderNumber;
    };
    std::vector<Initialised> initialised;

    bool supported() const override { return blnSupported; }
    bool notificationsAvailable() const override { return blnNotifications; }
    void initialise(std::string_view appId, std::string_view senderNumber) override {
        initialised.push_back({std::string(appId), std::string(senderNumber)});
    }

    // `fake push WORD ...`: false with the reason for an unknown word.
    bool configure(const std::vector<std::string>& words, std::string& error) {
        for (const std::string& w : words) {
            if (w == "supported") {
                blnSupported = blnNotifications = true;
            } else if (w == "unsupported") {
                blnSupported = false;
            } else if (w == "token") {
                onTokenRegistered.dispatch();
            } else if (w == "token-fail") {
                onTokenFailed.dispatch();
            } else if (w == "alert") {
                onAlertDismissed.dispatch();
            } else if (w == "resume") {
                onResumed.dispatch();
            } else {
                error = "fake push: unknown outcome '" + w +
                        "' (one of: supported unsupported token token-fail alert resume)";
                return false;
            }
        }
        return true;
    }
};
