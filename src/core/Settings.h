#pragma once
#include <map>
#include <string>
#include <string_view>

// key = value settings; later files override earlier ones key by key.
class Settings {
  public:
    // A numeric setting and the whole numbers it takes.
    struct Range {
        std::string_view key;
        int min, max;
    };
    // Every numeric setting; assets/settings.ini gives each range beside its key.
    static const Range kRanges[];
    static const Range* rangeOf(std::string_view key);

    // Reads a file; false with a reason when it exists but cannot be read, or a line is
    // bad, gives a numeric setting a value outside its range or binds a key that has no
    // such name.
    bool loadFile(const std::string& path, bool mustExist, std::string& error);
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

    std::string get(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback) const;

  private:
    static bool inputKeysKnown(std::string_view key, std::string_view value, std::string& error);
    std::map<std::string, std::string, std::less<>> values_;
};
