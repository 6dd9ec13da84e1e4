#pragma once
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/GameApp.h"
#include "support/TempDir.h"

// A folder of its own for one test's database files.
struct TempFolder : TempDir {
    TempFolder() : TempDir("zorvane-db") {}
    std::string db() const { return path + "/Zorvane.db"; }
};

// A second connection to the file, as another program would read it.
class DbFile {
  public:
    explicit DbFile(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~DbFile() { sqlite3_close(db_); }
    // A copy would close the same connection twice.
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;

    bool exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Each row as its columns joined by "|".
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        // A statement that does not compile gives the single row "error", which keeps it apart
        // from a query that finds nothing.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return {"error"};
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQL NULL comes back as a null pointer and is written as empty text, so a, NULL,
                // 3 reads "a||3".
                const unsigned char* t = sqlite3_column_text(st, i);
                row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const char* kGuestRow =
    "SELECT UserName, PrivacyOn, BgmOn, SndOn, Language, Battery, "
    "BestScore, NumUseCrt FROM UserData ORDER BY Idx";

// Ticks until every statement issued has completed.
inline void settle(GameApp& app) {
    for (int i = 0; i < 200 && app.shell().infoSQL().outstanding() > 0; ++i) app.tick();
}

inline GameApp::Options onFolder(const TempFolder& dir) {
    GameApp::Options o;
    o.dataDir = dir.path;
    return o;
}
