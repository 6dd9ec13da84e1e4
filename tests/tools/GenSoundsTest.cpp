#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The sounds the build synthesises into the resource folder, read back as the mixer reads
// them: one file per name.
namespace {

const char* const kEffects[] = {
    "turn",       "popupOpen",    "gameStart", "getBA",  "waveClear", "missionClear", "crash",
    "crashWall",  "death",        "skillOn",   "shield", "slow",      "dash",         "warp",
    "cntTime",    "snapShot",     "cntReady",  "cntSet", "cntGo",     "miniIntro",    "miniStep",
    "disappoint", "disappoint_s", "clap",      "cheer",  "smash",     "mascotHit"};
const char* const kMusic[] = {"bgmLobby", "bgmIngame", "bgmResult"};

struct Wav {
    std::string error;  // empty when the file is a valid PCM WAV
    unsigned rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> s;

    double seconds() const { return rate ? double(s.size()) / rate : 0.0; }
    double peak() const {
        int m = 0;
        for (int16_t v : s) m = std::max(m, std::abs(int(v)));
        return m / 32768.0;
    }
    double mean() const {
        double sum = 0.0;
        for (int16_t v : s) sum += v / 32768.0;
        return s.empty() ? 0.0 : sum / double(s.size());
    }
    // The power-weighted mean frequency, from a plain DFT (the clips it is used on are short).
    double centroidHz() const {
        const size_t n = s.size();
        double weighted = 0.0, total = 0.0;
        for (size_t k = 1; k < n / 2; ++k) {
            double re = 0.0, im = 0.0;
            for (size_t i = 0; i < n; ++i) {
                const double a = 2.0 * M_PI * double(k * i % n) / double(n);
                re += s[i] * std::cos(a);
                im -= s[i] * std::sin(a);
            }
            const double power = re * re + im * im;
            weighted += power * double(k) * rate / double(n);
            total += power;
        }
        return total > 0.0 ? weighted / total : 0.0;
    }
    double rmsDb(size_t from = 0, size_t count = SIZE_MAX) const {
        count = std::min(count, s.size());
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const double v = s[(from + i) % s.size()] / 32768.0;
            sum += v * v;
        }
        return 10.0 * std::log10(sum / double(std::max<size_t>(count, 1)) + 1e-12);
    }
};

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

Wav readWav(const std::string& name) {
    Wav w;
    std::ifstream f(std::string(ZV_RESOURCE_DIR) + "/sound/" + name + ".wav", std::ios::binary);
    if (!f) {
        w.error = "missing";
        return w;
    }
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)),
                                 std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        w.error = "not RIFF/WAVE";
        return w;
    }
    if (le(b, 4, 4) != b.size() - 8) {
        w.error = "RIFF size does not match the file";
        return w;
    }
    bool fmt = false, data = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        const size_t size = le(b, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > b.size()) {
            w.error = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt " && size >= 16) {
            if (le(b, body, 2) != 1) w.error = "not PCM";
            w.channels = le(b, body + 2, 2);
            w.rate = le(b, body + 4, 4);
            w.bits = le(b, body + 14, 2);
            if (le(b, body + 8, 4) != w.rate * w.channels * w.bits / 8 ||
                le(b, body + 12, 2) != w.channels * w.bits / 8)
                w.error = "inconsistent byte rate or block size";
            fmt = true;
        } else if (id == "data" && fmt) {
            for (size_t i = 0; i + 1 < size; i += 2) w.s.push_back(int16_t(le(b, body + i, 2)));
            data = true;
        }
        at = body + size + (size & 1);
    }
    if (w.error.empty() && (!fmt || !data)) w.error = "no fmt or data chunk";
    return w;
}

void expectCleanMono(const Wav& w) {
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.rate, 44100u);
    EXPECT_EQ(w.channels, 1u);
    EXPECT_EQ(w.bits, 16u);
    EXPECT_LT(w.peak(), 0.95) << "clipped or nearly";
    EXPECT_GT(w.peak(), 0.05) << "silent";
    // Narrow pulses carry one unless it is taken out: it wastes headroom and thumps.
    EXPECT_LT(std::abs(w.mean()), 0.002) << "constant offset";
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(GenSoundsTest, EveryEffectIsAShortCleanClipThatSoundsAtOnce) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const Wav w = readWav(name);
        expectCleanMono(w);
        if (!w.error.empty()) continue;
        EXPECT_GE(w.seconds(), 0.015);  // the steering tick is the shortest
        EXPECT_LE(w.seconds(), 1.5);
        // A press or a hit is heard in its first 20 ms, and the clip ends at rest (no click).
        EXPECT_GT(w.rmsDb(0, 882), -40.0);
        EXPECT_LT(std::abs(int(w.s.back())), 330);
    }
}

// While steering, the run plays turn every other display tick (30 times a second at 60
// ticks): each one ends before the next begins, starts without a click and stays low and
// dull, so that a long hold does not wear on the ear.
TEST(GenSoundsTest, TheSteeringTickIsShortSoftAndOverBeforeItRepeats) {
    const Wav w = readWav("turn");
    ASSERT_EQ(w.error, "");
    EXPECT_LT(w.seconds(), 2.0 / 60.0);
    EXPECT_LT(std::abs(int(w.s.front())), 100);
    // A rise of a millisecond or more is heard as a soft onset, not as a click.
    const auto loudest = std::max_element(
        w.s.begin(), w.s.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GE(loudest - w.s.begin(), long(w.rate / 1000));
    EXPECT_LT(w.centroidHz(), 1200.0);
    EXPECT_LT(w.rmsDb(), -28.0);
}

TEST(GenSoundsTest, MusicLoopsRunWithoutGapOrSeamAndStayUnderTheEffects) {
    std::vector<double> effectRms;
    for (const char* name : kEffects) effectRms.push_back(readWav(name).rmsDb());
    const double effects = median(effectRms);

    for (const char* name : kMusic) {
        SCOPED_TRACE(name);
        const Wav w = readWav(name);
        expectCleanMono(w);
        if (!w.error.empty()) continue;
        EXPECT_GE(w.seconds(), 8.0);
        EXPECT_LE(w.seconds(), 16.0);
        EXPECT_LT(w.rmsDb(), effects - 4.0);

        // Played round and round: no silent stretch anywhere, the seam included.
        const size_t window = 882;
        for (size_t at = 0; at < w.s.size(); at += window / 2)
            ASSERT_GT(w.rmsDb(at, window), -50.0) << "gap at " << double(at) / w.rate << " s";
        // The step from the last sample back to the first is one the music makes anyway.
        std::vector<int> steps;
        for (size_t i = 0; i + 1 < w.s.size(); ++i) steps.push_back(std::abs(w.s[i + 1] - w.s[i]));
        std::sort(steps.begin(), steps.end());
        EXPECT_LE(std::abs(w.s.front() - w.s.back()), steps[steps.size() * 99 / 100]);
    }
}

TEST(GenSoundsTest, EffectsAreBalancedAndEachSoundsItsOwn) {
    std::vector<Wav> all;
    std::vector<double> rms;
    for (const char* name : kEffects) {
        all.push_back(readWav(name));
        rms.push_back(all.back().rmsDb());
    }
    const double mid = median(rms);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(kEffects[i]);
        ASSERT_EQ(all[i].error, "");
        if (std::string(kEffects[i]) == "turn") {
            // Played every other tick while steering: it must stay in the background.
            EXPECT_LT(rms[i], mid - 8.0);
        } else {
            EXPECT_GT(rms[i], mid - 8.0);
            EXPECT_LT(rms[i], mid + 4.0);
        }
        for (size_t j = 0; j < i; ++j) EXPECT_NE(all[i].s, all[j].s) << "same as " << kEffects[j];
    }
}

}  // namespace
