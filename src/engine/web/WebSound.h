#pragma once
#include <string>

#include "engine/Sound.h"

namespace eng {

// Sound in a page: effects and music from WAV files in a folder of the page's file system,
// played through Web Audio once the player has touched the page (the browser's autoplay
// rule; the music asked for before then starts at that touch). It also lists what was
// played, as the headless recorder does, for the page's state dump.
class WebSound : public SoundRecorder {
  public:
    WebSound();
    // Decodes the WAV files of the folder (once the audio is allowed).
    void load(const std::string& folder);
    void playEffect(std::string_view name) override;
    int playMusic(std::string_view name, int loops) override;
    void stopMusic(int handle) override;
    // The game has quit: the page's audio ends.
    void close();

  private:
    int current_ = 0;
};

}  // namespace eng
