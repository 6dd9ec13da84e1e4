#include "data/ReplayStore.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Written whole under a temporary name, flushed to the disk, then renamed over the old.
bool writeAtomically(const fs::path& path, const std::string& text) {
    const fs::path tmp = path.string() + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool numberOf(const std::string& file, long long& n) {
    if (file.rfind("replay-", 0) != 0 || file.size() < 12 ||
        file.compare(file.size() - 4, 4, ".zvr") != 0)
        return false;
    const std::string digits = file.substr(7, file.size() - 11);
    if (digits.empty() || digits.size() > 15 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    n = std::stoll(digits);
    return true;
}

}  // namespace

ReplayStore::ReplayStore(std::string dataDir, bool inlineWrites)
    : dir_((fs::path(dataDir) / "replays").string()), worker_(inlineWrites) {}

void ReplayStore::save(const ReplayFile& replay) {
    // The worker takes its own copy of what it writes.
    ReplayFile head = replay;
    head.events.clear();
    head.random.clear();
    worker_.run([dir = dir_, text = replay.text(), head = std::move(head)] {
        write(dir, text, head);
        return std::function<void()>();
    });
}

std::vector<ReplayStore::Entry> ReplayStore::readIndex(const std::string& dir) {
    std::vector<Entry> out;
    std::ifstream in(fs::path(dir) / "index.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Entry e;
        if (!(words >> e.file >> e.game >> e.score >> e.ticks >> e.recordedAt) ||
            !numberOf(e.file, e.number) || e.game < 0 || e.game > 3)
            continue;
        std::error_code ec;
        if (fs::is_regular_file(fs::path(dir) / e.file, ec)) out.push_back(e);
    }
    return out;
}

std::vector<ReplayStore::Entry> ReplayStore::kept(std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.number < b.number; });
    std::vector<bool> keep(entries.size(), false);
    for (size_t i = entries.size() > kKeepLast ? entries.size() - kKeepLast : 0; i < entries.size();
         ++i)
        keep[i] = true;
    for (int game = 0; game <= 3; ++game) {
        int best = -1;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].game == game &&
                (best < 0 ||
                 ReplayFile::better(game, entries[i].score, entries[size_t(best)].score)))
                best = int(i);
        if (best >= 0) keep[size_t(best)] = true;
    }
    std::vector<Entry> out;
    for (size_t i = 0; i < entries.size(); ++i)
        if (keep[i]) out.push_back(entries[i]);
    return out;
}

void ReplayStore::write(const std::string& dir, const std::string& text, const ReplayFile& head) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::vector<Entry> entries = readIndex(dir);
    long long next = 1;
    // Numbers go on past every file there, indexed or not, so none is written over.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        long long n = 0;
        if (numberOf(it->path().filename().string(), n)) next = std::max(next, n + 1);
    }
    Entry e;
    e.number = next;
    e.file = "replay-" + std::to_string(next) + ".zvr";
    e.game = head.game;
    e.score = head.score;
    e.ticks = head.endTick;
    e.recordedAt = head.recordedAt;
    if (!writeAtomically(fs::path(dir) / e.file, text)) {
        std::fprintf(stderr, "zorvane: cannot write the replay %s\n", e.file.c_str());
        return;
    }
    entries.push_back(e);
    const std::vector<Entry> keep = kept(entries);
    std::string index;
    for (const Entry& k : keep) {
        char score[40];
        std::snprintf(score, sizeof score, "%.17g", k.score);
        index += k.file + " " + std::to_string(k.game) + " " + score + " " +
                 std::to_string(k.ticks) + " " + std::to_string(k.recordedAt) + "\n";
    }
    if (!writeAtomically(fs::path(dir) / "index.txt", index)) return;
    // Only once the new index stands do the files it no longer lists go.
    for (const Entry& old : entries) {
        const bool stays = std::any_of(keep.begin(), keep.end(),
                                       [&](const Entry& k) { return k.file == old.file; });
        if (!stays) fs::remove(fs::path(dir) / old.file, ec);
    }
}
