#include "platform/AnalyticsFile.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/Json.h"

namespace fs = std::filesystem;

namespace {

std::string utcMs(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const std::time_t t = system_clock::to_time_t(now);
    const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", ms);
    return buf;
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::string path, size_t rotateBytes)
    : path_(std::move(path)), rotateBytes_(rotateBytes) {}

AnalyticsFile::~AnalyticsFile() {
    worker_.stop();
    if (file_) std::fclose(file_);
}

void AnalyticsFile::createTracker(std::string_view trackingId) {
    trackingId_ = trackingId;
}

void AnalyticsFile::send(const AnalyticsReport& report) {
    eng::Json j = eng::Json::object();
    const bool stamped = report.madeAt != std::chrono::system_clock::time_point{};
    j["time"] = utcMs(stamped ? report.madeAt : std::chrono::system_clock::now());
    j["tracker"] = trackingId_;
    if (report.type == AnalyticsReport::Type::ScreenView) {
        j["type"] = "screen";
        j["name"] = report.name;
    } else {
        j["type"] = "event";
        j["category"] = report.category;
        j["action"] = report.action;
        j["label"] = report.label;
    }
    std::string line = j.dump();
    line += '\n';
    worker_.run([this, line = std::move(line)] {
        append(line);
        return std::function<void()>();
    });
}

void AnalyticsFile::flush() {
    worker_.waitIdle();
}

size_t AnalyticsFile::dropped() const {
    return dropped_;
}

void AnalyticsFile::append(const std::string& line) {
    std::error_code ec;
    if (file_ && size_ > 0 && size_ + line.size() > rotateBytes_) {
        std::fclose(file_);
        file_ = nullptr;
        fs::rename(path_, path_ + ".1", ec);
    }
    if (!file_) {
        file_ = std::fopen(path_.c_str(), "ab");
        if (file_) {
            const auto size = fs::file_size(path_, ec);
            size_ = ec ? 0 : size_t(size);
            if (size_ > 0 && size_ + line.size() > rotateBytes_) {
                // An old file already at the limit: rotate it before the first line.
                std::fclose(file_);
                fs::rename(path_, path_ + ".1", ec);
                file_ = std::fopen(path_.c_str(), "ab");
                size_ = 0;
            }
        }
    }
    const bool ok = file_ && std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                    std::fflush(file_) == 0;
    if (ok) {
        size_ += line.size();
        return;
    }
    if (file_) {
        std::fclose(file_);  // open again with the next report
        file_ = nullptr;
    }
    ++dropped_;
}
