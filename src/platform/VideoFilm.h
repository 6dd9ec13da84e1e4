#pragma once

namespace eng {
class Container;
class Json;
}  // namespace eng

// What the desktop's video panel shows. The panel knows nothing of the game: the game
// hands it a film from above, which draws itself into the panel's screen.
class VideoFilm {
  public:
    virtual ~VideoFilm() = default;
    // A new take for a new video, drawn into `screen`, the panel's 720 x 1280 picture.
    virtual void roll(eng::Container& screen) = 0;
    // One display tick of the film, while the video plays and is seen.
    virtual void advance() = 0;
    // The video has ended: the film takes its picture out of the screen.
    virtual void cut() = 0;
    // What the take shows, for the state dump.
    virtual void dump(eng::Json& /*out*/) const {}
};
