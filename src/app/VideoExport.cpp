#include "app/VideoExport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/Stage.h"
#include "engine/headless/HeadlessPlatform.h"

extern char** environ;

namespace {

constexpr int kRate = 44100;  // the game's sounds: 16-bit mono

const char* kNoFfmpeg =
    "ffmpeg is not installed (the Debian package ffmpeg): make video installs it, or run "
    "apt-get install ffmpeg";

// ffmpeg with these arguments, not through a shell: the file names are the player's.
pid_t spawn(const std::vector<std::string>& args, int* stdinPipe, std::string& error) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2] = {-1, -1};
    if (stdinPipe && pipe(fds) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (stdinPipe) {
        posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addclose(&fa, fds[1]);
    }
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (stdinPipe) close(fds[0]);
    if (rc != 0) {
        if (stdinPipe) close(fds[1]);
        error = rc == ENOENT ? kNoFfmpeg : std::string("cannot start ffmpeg: ") + std::strerror(rc);
        return -1;
    }
    if (stdinPipe) *stdinPipe = fds[1];
    return pid;
}

bool waitFor(pid_t pid, std::string& error) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error = "lost ffmpeg";
            return false;
        }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error =
        "ffmpeg failed (exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    return false;
}

// The samples of a 16-bit mono PCM WAV file at the game's rate; empty for anything else.
std::vector<int16_t> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v = 0;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
        std::memcmp(bytes.data() + 8, "WAVE", 4))
        return {};
    bool plain = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body) return {};
        if (!std::memcmp(bytes.data() + at, "fmt ", 4) && size >= 16)
            plain = u16(body) == 1 && u16(body + 2) == 1 && u32(body + 4) == kRate &&
                    u16(body + 14) == 16;
        if (!std::memcmp(bytes.data() + at, "data", 4)) {
            if (!plain) return {};
            std::vector<int16_t> samples(size / 2);
            std::memcpy(samples.data(), bytes.data() + body, samples.size() * 2);
            return samples;
        }
        at = body + size + (size & 1);
    }
    return {};
}

}  // namespace

VideoExport::VideoExport(eng::HeadlessPlatform& platform, std::string soundDir, std::string out)
    : platform_(platform),
      soundDir_(std::move(soundDir)),
      out_(std::filesystem::absolute(out).string()),
      videoTmp_(out_ + ".video.tmp.webm"),
      audioTmp_(out_ + ".sound.tmp.wav") {}

// A name ffmpeg takes as a file and nothing else: no option, no other protocol.
static std::string fileArg(const std::string& absolutePath) {
    return "file:" + absolutePath;
}

VideoExport::~VideoExport() {
    if (pipe_ >= 0) close(pipe_);
    if (encoder_ > 0) {
        kill(encoder_, SIGTERM);
        waitpid(encoder_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove(videoTmp_, ec);
    std::filesystem::remove(audioTmp_, ec);
}

bool VideoExport::open(std::string& error) {
    const std::string fps = std::to_string(platform_.stage().fps());
    // VP9 at its real-time setting: the slower settings take minutes for a run.
    encoder_ = spawn({"ffmpeg",     "-loglevel", "error",    "-nostdin",
                      "-y",         "-f",        "rawvideo", "-pix_fmt",
                      "rgba",       "-s",        "720x1280", "-r",
                      fps,          "-i",        "pipe:0",   "-c:v",
                      "libvpx-vp9", "-deadline", "realtime", "-cpu-used",
                      "8",          "-row-mt",   "1",        "-threads",
                      "2",          "-b:v",      "4M",       "-pix_fmt",
                      "yuv420p",    "-f",        "webm",     fileArg(videoTmp_)},
                     &pipe_, error);
    // A frame written to a closed pipe fails with an error rather than ending the game.
    signal(SIGPIPE, SIG_IGN);
    return encoder_ > 0;
}

bool VideoExport::frame(std::string& error) {
    takeSounds();
    platform_.captureScreen(image_);
    const char* p = reinterpret_cast<const char*>(image_.rgba.data());
    size_t left = image_.rgba.size() * sizeof(image_.rgba[0]);
    while (left > 0) {
        const ssize_t n = write(pipe_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "ffmpeg stopped taking frames";
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    ++frames_;
    return true;
}

const VideoExport::Sound& VideoExport::sound(std::string_view name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        it = sounds_.emplace(std::string(name), Sound{}).first;
        it->second.samples = readWav(soundDir_ + "/" + std::string(name) + ".wav");
    }
    return it->second;
}

void VideoExport::mix(const Sound& s, size_t from, bool loop, size_t until) {
    if (s.samples.empty()) return;
    if (track_.size() < until) track_.resize(until, 0.0f);
    for (size_t i = from, k = 0; i < until; ++i, ++k) {
        if (k == s.samples.size()) {
            if (!loop) break;
            k = 0;
        }
        track_[i] += s.samples[k] / 32768.0f;
    }
}

// The sounds played since the last frame start on this frame's first sample.
void VideoExport::takeSounds() {
    eng::SoundRecorder& rec = platform_.recorder();
    const size_t at = size_t(frames_) * kRate / size_t(platform_.stage().fps());
    for (std::string_view name : rec.played()) {
        const Sound& s = sound(name);
        mix(s, at, false, at + s.samples.size());
    }
    rec.clear();
    if (rec.music() != music_) {
        musicTo(at);
        music_ = rec.music();
        musicFrom_ = at;
    }
}

// The music playing so far is laid down up to this sample.
void VideoExport::musicTo(size_t at) {
    if (!music_.empty() && at > musicFrom_) mix(sound(music_), musicFrom_, true, at);
}

bool VideoExport::writeWav(const std::string& path, std::string& error) const {
    const size_t n = size_t(frames_) * kRate / size_t(platform_.stage().fps());
    std::vector<int16_t> pcm(n, 0);
    for (size_t i = 0; i < n && i < track_.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(track_[i], -1.0f, 1.0f) * 32767.0f));
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(pcm.size() * 2);
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(bytes));
    if (!out) error = "cannot write " + path;
    return bool(out);
}

bool VideoExport::finish(std::string& error) {
    musicTo(size_t(frames_) * kRate / size_t(platform_.stage().fps()));
    close(pipe_);
    pipe_ = -1;
    const pid_t encoder = encoder_;
    encoder_ = -1;
    if (!waitFor(encoder, error) || !writeWav(audioTmp_, error)) return false;
    const pid_t mux = spawn({"ffmpeg", "-loglevel", "error", "-nostdin", "-y", "-i",
                             fileArg(videoTmp_), "-i", fileArg(audioTmp_), "-c:v", "copy", "-c:a",
                             "libopus", "-b:a", "128k", "-f", "webm", fileArg(out_)},
                            nullptr, error);
    return mux > 0 && waitFor(mux, error);
}
