#pragma once
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bitmap.h"

namespace eng {
class HeadlessPlatform;
}

// Renders a game played again into a WebM file through ffmpeg: one frame a tick at the
// stage's rate, and the sounds of those ticks mixed into its sound track. The frames go
// to ffmpeg as they are drawn; the sound track, known only at the end, is joined to them
// in a second step.
class VideoExport {
  public:
    VideoExport(eng::HeadlessPlatform& platform, std::string soundDir, std::string out);
    ~VideoExport();

    // Starts ffmpeg; false with the reason (ffmpeg not installed, ...).
    bool open(std::string& error);
    // The frame of the tick just run, and the sounds it started.
    bool frame(std::string& error);
    // Closes the frames, writes the sound track and joins the two into the file.
    bool finish(std::string& error);
    long long frames() const { return frames_; }

  private:
    struct Sound {
        std::vector<int16_t> samples;
    };
    const Sound& sound(std::string_view name);
    void mix(const Sound& s, size_t from, bool loop, size_t until);
    void takeSounds();
    void musicTo(size_t at);
    bool writeWav(const std::string& path, std::string& error) const;

    eng::HeadlessPlatform& platform_;
    std::string soundDir_, out_, videoTmp_, audioTmp_;
    pid_t encoder_ = -1;
    int pipe_ = -1;
    eng::Image image_;
    long long frames_ = 0;
    std::map<std::string, Sound, std::less<>> sounds_;
    std::vector<float> track_;
    std::string music_;  // the music playing, and the sample it started on
    size_t musicFrom_ = 0;
};
