#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

// A fresh data folder for one benchmarked game, removed with it: a benchmark never
// plays on (or leaves files in) a shared folder.
class BenchDataDir {
  public:
    BenchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;

    std::string path;
};
