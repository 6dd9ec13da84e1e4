#include "platform/SocialLocal.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/Json.h"

namespace fs = std::filesystem;

namespace {

// Uses gmtime_r with a local tm because this can run on the worker thread, where the shared buffer
// of gmtime could be overwritten by another caller.
std::string utcNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes the last buffered bytes, so a full disk may show only here. It stands first
    // in the condition so that the file is closed even after a short write.
    return std::fclose(f) == 0 && written;
}

// The number after the highest complete share ("share-<n>-<network>.json").
int nextNumber(const fs::path& dir) {
    // Taking the highest number rather than a count keeps gaps harmless: with shares 1 and 4
    // present the next is 5. An empty or unreadable folder gives 1.
    int highest = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("share-", 0) != 0 || it->path().extension() != ".json") continue;
        int n = 0;
        // Skips the six characters of "share-" and reads up to the next dash:
        // "share-12-twitter.json" gives 12. A name without a number there is ignored.
        if (std::sscanf(name.c_str() + 6, "%d", &n) == 1 && n > highest) highest = n;
    }
    return highest + 1;
}

// Accepts only the letters a to z, so a network name cannot bring a slash or a dot into the file
// name. "weibo" passes; "Weibo" and the empty name do not.
bool plainName(std::string_view s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (ch < 'a' || ch > 'z') return false;
    return true;
}

}  // namespace

SocialLocal::SocialLocal(std::string sharesDir, eng::Media& media, eng::CompletionQueue& done,
                         bool inlineWrites)
    : dir_(std::move(sharesDir)), media_(media), done_(done), worker_(done, inlineWrites) {}

SocialLocal::~SocialLocal() = default;

void SocialLocal::facebookSignIn(std::string_view, std::function<void(SignIn)> done) {
    signedIn_ = true;
    done_.post(alive_.bind([done = std::move(done)] { done(SignIn::SignedIn); }));
}

void SocialLocal::facebookPublishPermission(std::string_view, std::function<void(bool)> done) {
    done_.post(alive_.bind([done = std::move(done)] { done(true); }));
}

void SocialLocal::facebookPostPhoto(const Share& share, std::function<void(PostResponse)> done) {
    write(share, [done = std::move(done)](std::string stem) {
        PostResponse r;
        if (stem.empty())
            r.error = "the share could not be written";
        else
            r.postId = std::move(stem);
        done(std::move(r));
    });
}

void SocialLocal::twitterSheet(const Share& share, std::function<void(Sheet)> done) {
    write(share, [done = std::move(done)](std::string stem) {
        done(stem.empty() ? Sheet::Failed : Sheet::Finished);
    });
}

void SocialLocal::weiboComposer(const Share& share, std::function<void(Sheet)> done) {
    write(share, [done = std::move(done)](std::string stem) {
        done(stem.empty() ? Sheet::Failed : Sheet::Finished);
    });
}

void SocialLocal::write(const Share& share, std::function<void(std::string)> done) {
    // The worker keeps its own copies: the game's picture and texts change meanwhile.
    worker_.run([alive = alive_.guard(), &media = media_, dir = dir_,
                 network = std::string(share.network), text = std::string(share.text),
                 link = std::string(share.link), game = share.game, picture = share.picture,
                 done = std::move(done)]() -> std::function<void()> {
        const Share copy{network, text, link, game, picture};
        std::string stem, error;
        if (!writeShare(media, dir, copy, stem, error)) {
            std::fprintf(stderr, "share not written: %s\n", error.c_str());
            stem.clear();
        }
        return alive.wrap([done, stem] { done(stem); });
    });
}

void SocialLocal::finishWrites() {
    worker_.waitIdle();
}

bool SocialLocal::writeShare(eng::Media& media, const std::string& dirName, const Share& share,
                             std::string& stem, std::string& error) {
    if (!plainName(share.network)) {
        error = "bad network name";
        return false;
    }
    const fs::path dir(dirName);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dirName + ": " + ec.message();
        return false;
    }
    // Our own number and network name only: nothing the player typed goes into a file name.
    stem = "share-" + std::to_string(nextNumber(dir)) + "-" + std::string(share.network);
    const fs::path png = dir / (stem + ".png"), json = dir / (stem + ".json");
    const fs::path pngTmp = dir / (stem + ".png.tmp"), jsonTmp = dir / (stem + ".json.tmp");

    bool pngTmpMade = false, jsonTmpMade = false, pngMade = false;
    auto fail = [&](std::string reason) {
        std::error_code ignored;
        if (pngTmpMade) fs::remove(pngTmp, ignored);
        if (jsonTmpMade) fs::remove(jsonTmp, ignored);
        if (pngMade) fs::remove(png, ignored);
        error = std::move(reason);
        return false;
    };

    pngTmpMade = true;  // a failed save may leave part of a file
    std::string pngError;
    if (!media.savePng(share.picture, pngTmp.string(), pngError))
        return fail("cannot write " + pngTmp.string() + ": " + pngError);

    eng::Json j = eng::Json::object();
    j["network"] = share.network;
    j["text"] = share.text;
    j["link"] = share.link;
    j["game"] = share.game;
    j["time"] = utcNow();
    j["picture"] = stem + ".png";
    if (!writeFile(jsonTmp, j.dump() + "\n")) {
        jsonTmpMade = fs::is_regular_file(jsonTmp, ec);
        return fail("cannot write " + jsonTmp.string());
    }
    jsonTmpMade = true;

    // The picture first: a JSON file beside it says the pair is complete.
    fs::rename(pngTmp, png, ec);
    if (ec) return fail("cannot rename " + pngTmp.string() + ": " + ec.message());
    pngTmpMade = false;
    pngMade = true;
    fs::rename(jsonTmp, json, ec);
    if (ec) return fail("cannot rename " + jsonTmp.string() + ": " + ec.message());
    return true;
}

// A complete share counts as two files, its PNG and its JSON. A folder that cannot be opened gives
// 0.
int SocialLocal::countFiles(const std::string& dirName) {
    int n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dirName, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code: a file whose type cannot be read is left out without ending the
        // loop, which stops on ec.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() != ".tmp") ++n;
    }
    return n;
}
