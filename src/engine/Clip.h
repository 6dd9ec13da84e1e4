#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DisplayObject.h"

namespace eng {

// An animated timeline of frames 1..N with labels and frame scripts.
// A script runs whenever the playhead arrives at its frame: at once for a goto, and
// late in the display tick for a frame entered by playing.
class Clip : public Container {
  public:
    explicit Clip(int totalFrames = 1);
    ~Clip() override;

    int totalFrames() const { return totalFrames_; }
    int currentFrame() const { return frame_; }
    bool isPlaying() const { return playing_; }
    // The label of the nearest labelled frame at or before the playhead; empty if none.
    std::string_view currentLabel() const;
    int frameOfLabel(std::string_view label) const;  // 0 when the clip has no such label
    std::string_view labelOfFrame(int frame) const;  // the label on that very frame, or empty

    void addLabel(std::string label, int frame);
    void addFrameScript(int frame, std::function<void()> script);

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label) { gotoAndPlay(labelOrDie(label)); }
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label) { gotoAndStop(labelOrDie(label)); }

    // Called by the stage once per tick while playing: moves one frame on, wrapping
    // after the last. Returns true when a frame was entered whose script is due.
    bool advance();
    // Runs the script of the frame entered by the last advance, unless a goto has
    // moved the playhead since.
    void runEnteredScript(unsigned generation);
    unsigned generation() const { return generation_; }

  protected:
    // Art: pose the children for a frame. Called on every frame change.
    virtual void showFrame(int /*frame*/) {}

  private:
    void enter(int frame);
    int labelOrDie(std::string_view label) const;

    int totalFrames_;
    int frame_ = 1;
    bool playing_ = false;
    unsigned generation_ = 0;
    std::vector<std::pair<std::string, int>> labels_;  // sorted by frame
    std::vector<std::function<void()>> scripts_;       // index = frame
};

}  // namespace eng
