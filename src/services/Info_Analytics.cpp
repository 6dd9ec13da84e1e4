#include "services/Info_Analytics.h"

#include "core/ServiceFakes.h"

Info_Analytics::Info_Analytics(std::unique_ptr<AnalyticsSink> sink, std::string trackingId,
                               Clock clock)
    : GOOGLE_ANALYTICS_TRACKING_ID(std::move(trackingId)),
      clock_(std::move(clock)),
      sink_(std::move(sink)) {
    held_.reserve(64);
    dumpReports_.reserve(64);
}

void Info_Analytics::init() {
    if (started_) return;  // a restart through the cover does not start it again
    started_ = true;
    sink_->createTracker(GOOGLE_ANALYTICS_TRACKING_ID);
    // A start's reports open with App_Start, even those made before the tracker existed.
    AnalyticsReport start = AnalyticsReport::screen("App_Start");
    start.madeAt = clock_();
    keepForDump(start);
    held_.insert(held_.begin(), std::move(start));
    sendHeld();
}

void Info_Analytics::privacyGiven() {
    if (consent_) return;
    consent_ = true;
    sendHeld();
}

void Info_Analytics::sendHeld() {
    // Held reports go out through the tracker, so only once it exists and consent is given.
    if (!consent_ || !started_) return;
    for (const AnalyticsReport& r : held_) sink_->send(r);
    held_.clear();
    // Neither flag is ever cleared, so the queue is not needed again.
    held_.shrink_to_fit();
}

void Info_Analytics::TrackScreenView(std::string_view name) {
    report(AnalyticsReport::screen(name));
}

void Info_Analytics::TrackButtonEvent(const std::array<std::string_view, 3>& list) {
    report(AnalyticsReport::event(list[0], list[1], list[2]));
}

void Info_Analytics::keepForDump(const AnalyticsReport& r) {
    if (dumpReports_.size() < kDumpMax) dumpReports_.push_back(r);
}

void Info_Analytics::report(AnalyticsReport r) {
    r.madeAt = clock_();
    keepForDump(r);
    if (consent_ && started_)
        sink_->send(r);
    else if (held_.size() < kHeldMax)
        held_.push_back(std::move(r));
}

void Info_Analytics::registerFake(ServiceFakes& fakes) {
    fakes.add("analytics", [this](const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1 || args[0] != "record") {
            error = "fake analytics: the one outcome is 'record'";
            return false;
        }
        // A second call changes nothing. If init has already run, the new sink needs its own
        // tracker.
        if (!standbySink_) {
            standbySink_ = std::make_unique<AnalyticsRecorder>();
            std::swap(sink_, standbySink_);  // the file stays alive beside it
            if (started_) sink_->createTracker(GOOGLE_ANALYTICS_TRACKING_ID);
        }
        return true;
    });
}

void Info_Analytics::dump(eng::Json& out) const {
    eng::Json& list = out["reports"] = eng::Json::array();
    for (const AnalyticsReport& r : dumpReports_) {
        eng::Json j = eng::Json::object();
        if (r.type == AnalyticsReport::Type::ScreenView) {
            j["type"] = "screen";
            j["name"] = r.name;
        } else {
            j["type"] = "event";
            j["category"] = r.category;
            j["action"] = r.action;
            j["label"] = r.label;
        }
        list.push(std::move(j));
    }
}
