#pragma once
#include <atomic>
#include <cstdio>
#include <string>

#include "engine/Worker.h"
#include "platform/Analytics.h"

// The local analytics: one JSON line per report appended to a file, written by a thread
// of its own (at once, in a page). A file that reaches the size limit becomes "<file>.1" (replacing
// the previous one) and a new file starts. A report that cannot be written is dropped.
class AnalyticsFile : public AnalyticsSink {
  public:
    static constexpr size_t kRotateBytes = 1 << 20;

    explicit AnalyticsFile(std::string path, size_t rotateBytes = kRotateBytes);
    ~AnalyticsFile() override;  // writes what is queued, then stops
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    void createTracker(std::string_view trackingId) override;
    void send(const AnalyticsReport& report) override;

    // Returns once every report sent so far has been written or dropped.
    void flush();
    // Reports that could not be written.
    size_t dropped() const;
    const std::string& path() const { return path_; }

  private:
    void append(const std::string& line);

    const std::string path_;
    const size_t rotateBytes_;
    std::string trackingId_;
    std::atomic<size_t> dropped_{0};

    // The writer's own.
    std::FILE* file_ = nullptr;
    size_t size_ = 0;
    eng::Worker worker_{false};  // threaded where the build has threads
};
