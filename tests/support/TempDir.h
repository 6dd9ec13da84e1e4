#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A fresh folder of one test's own under $TMPDIR (/tmp when it is unset), removed with
// everything in it.
class TempDir {
  public:
    explicit TempDir(std::string_view name = "zorvane-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // A file or folder inside.
    std::filesystem::path operator/(std::string_view name) const {
        return std::filesystem::path(path) / name;
    }

    std::string path;
};
