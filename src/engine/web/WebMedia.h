#pragma once
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/Media.h"

namespace eng {

// Glyphs from a TrueType file (or the first face of a collection) that the page ships,
// rasterised with stb_truetype; null with the reason when the file is unusable.
std::unique_ptr<GlyphSource> openFontFile(const std::string& path, std::string& error);

// The page's media: pictures written with stb_image_write.
class WebMedia : public Media {
  public:
    bool savePng(const Image& image, const std::string& path, std::string& error) override;
};

}  // namespace eng
