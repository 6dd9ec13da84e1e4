#pragma once
#include <string_view>
#include <vector>

namespace eng {

// Sound effects are fire and forget and may overlap; music is one channel at a time
// with a loop count (0 = forever) and a handle that stops it.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    virtual void playEffect(std::string_view name) = 0;
    virtual int playMusic(std::string_view name, int loops) = 0;
    virtual void stopMusic(int handle) = 0;
};

// Lists what was played. Names must outlive the recorder (the game passes literals).
class SoundRecorder : public SoundOutput {
  public:
    SoundRecorder() { played_.reserve(512); }
    void playEffect(std::string_view name) override { played_.push_back(name); }
    int playMusic(std::string_view name, int) override {
        music_ = name;
        return ++handle_;
    }
    void stopMusic(int handle) override {
        if (handle == handle_) music_ = {};
    }
    const std::vector<std::string_view>& played() const { return played_; }
    std::string_view music() const { return music_; }
    void clear() { played_.clear(); }

  private:
    std::vector<std::string_view> played_;
    std::string_view music_;
    int handle_ = 0;
};

}  // namespace eng
