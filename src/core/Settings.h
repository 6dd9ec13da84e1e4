#pragma once
#include <map>
#include <string>
#include <string_view>

// key = value settings; later files override earlier ones key by key.
class Settings {
  public:
    // Reads a file; false with a reason when it exists but cannot be read or a line is bad.
    bool loadFile(const std::string& path, bool mustExist, std::string& error);
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

    std::string get(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback) const;

  private:
    std::map<std::string, std::string, std::less<>> values_;
};
