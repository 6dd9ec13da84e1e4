#pragma once
#include <string>

#include "engine/Bitmap.h"

namespace eng {

// The picture files the game writes, through the libraries of the build's backend: the
// desktop's SDL_image, or the page's own writer. The game sees only this.
class Media {
  public:
    virtual ~Media() = default;
    // Writes the RGBA image as a PNG file; false with the reason when it cannot.
    virtual bool savePng(const Image& image, const std::string& path, std::string& error) = 0;
};

// The media of a platform that has none: every write fails with its reason.
Media& noMedia();

}  // namespace eng
