#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// One report: a screen view (a name) or an event (category, action, label).
struct AnalyticsReport {
    enum class Type { ScreenView, Event };
    Type type = Type::ScreenView;
    std::string name;  // screen views
    std::string category, action, label;
    // When the game made it, which a report held for the consent keeps; none: when sent.
    std::chrono::system_clock::time_point madeAt{};

    static AnalyticsReport screen(std::string_view name) {
        AnalyticsReport r;
        r.name = name;
        return r;
    }
    static AnalyticsReport event(std::string_view category, std::string_view action,
                                 std::string_view label) {
        AnalyticsReport r;
        r.type = Type::Event;
        r.category = category;
        r.action = action;
        r.label = label;
        return r;
    }
    // The same report, whenever it was made.
    bool operator==(const AnalyticsReport& o) const {
        return type == o.type && name == o.name && category == o.category && action == o.action &&
               label == o.label;
    }
};

// Where reports go. Fire and forget: a sink never fails the game.
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void createTracker(std::string_view trackingId) = 0;
    virtual void send(const AnalyticsReport& report) = 0;
};

// Keeps what it was sent, for tests (`fake analytics record`).
class AnalyticsRecorder : public AnalyticsSink {
  public:
    std::string trackingId;
    std::vector<AnalyticsReport> sent;
    void createTracker(std::string_view id) override { trackingId = id; }
    void send(const AnalyticsReport& report) override { sent.push_back(report); }
};
