#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "platform/Analytics.h"

class ServiceFakes;

// Screen views and button events. Every screen calls it; nothing is awaited and nothing
// fails. Reports made before the player's privacy consent wait in memory and are sent,
// in order, once the consent is known (privacyGiven).
class Info_Analytics {
  public:
    static constexpr size_t kHeldMax = 512;  // reports kept while consent is pending
    static constexpr size_t kDumpMax = 256;  // reports kept for the next state dump

    // Each report is stamped with the clock's time when it is made.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    Info_Analytics(std::unique_ptr<AnalyticsSink> sink, std::string trackingId,
                   Clock clock = &std::chrono::system_clock::now);

    const std::string GOOGLE_ANALYTICS_TRACKING_ID;

    // Creates the tracker and reports "App_Start", ahead of the reports held; once per
    // process.
    void init();
    void privacyGiven();
    bool consent() const { return consent_; }

    void TrackScreenView(std::string_view name);
    // category, action, label
    void TrackButtonEvent(const std::array<std::string_view, 3>& list);

    // The usual two: a screen view, and a button event (action "click").
    void screenView(std::string_view name) { TrackScreenView(name); }
    void event(std::string_view category, std::string_view label) {
        TrackButtonEvent({category, "click", label});
    }

    // The reports whose name ends in a number: "BtnStart_Char" 3, "Minigame_" 2, ...
    void screenView(std::string_view prefix, int n) { TrackScreenView(numbered(prefix, n)); }
    void event(std::string_view category, std::string_view labelPrefix, int n) {
        event(category, numbered(labelPrefix, n));
    }

    // `fake analytics record`: reports go to a recorder instead of the file.
    void registerFake(ServiceFakes& fakes);
    AnalyticsSink& sink() { return *sink_; }

    // `infoAnalytics`: the reports since the last dump.
    void dump(eng::Json& out) const;
    void clearDumpReports() { dumpReports_.clear(); }

  private:
    void sendHeld();
    void report(AnalyticsReport r);
    void keepForDump(const AnalyticsReport& r);
    static std::string numbered(std::string_view prefix, int n) {
        return std::string(prefix) + std::to_string(n);
    }

    Clock clock_;
    std::unique_ptr<AnalyticsSink> sink_;
    std::unique_ptr<AnalyticsSink> standbySink_;  // the sink not in use (after a switch)
    bool started_ = false;
    bool consent_ = false;
    std::vector<AnalyticsReport> held_;
    std::vector<AnalyticsReport> dumpReports_;
};
