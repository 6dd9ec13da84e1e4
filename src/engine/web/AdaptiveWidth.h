#pragma once
#include <vector>

namespace eng {

// The pixels across the screen is drawn with. It starts at the screen's own pixels, up to
// the most allowed; when the frames of the last second took too long to keep up with the
// display it steps down (1080, 900, 720, 540 across), and back up when the larger width
// would fit with room to spare. A fixed width (the page's ?width=) never changes.
class AdaptiveWidth {
  public:
    static constexpr int kMost = 1080;
    static constexpr int kLeast = 540;

    // frameMs: the display's time between frames.
    explicit AdaptiveWidth(double frameMs = 1000.0 / 60);
    void fix(int pixels);
    bool fixed() const { return fixed_ > 0; }
    // The screen's own pixels across, as the page shows the game.
    void setScreen(int pixels);
    int width() const;
    // One frame's work (its ticks and its drawing) at the present width, done at nowMs.
    void frameDone(double nowMs, double workMs);

  private:
    void judge();
    int widthAt(int step) const;

    double budgetMs_;
    int fixed_ = 0;
    int screen_ = kMost;
    int step_ = 0;  // how many steps below the top
    double firstFrame_ = -1;
    double windowStart_ = -1;
    std::vector<double> work_;
    int roomyWindows_ = 0;
};

}  // namespace eng
