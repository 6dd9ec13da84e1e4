#pragma once
#include <memory>
#include <string>

#include "engine/Canvas.h"

namespace eng {

// Glyphs from a TrueType file (or the first face of a collection) that the page ships,
// rasterised with stb_truetype; null with the reason when the file is unusable.
std::unique_ptr<GlyphSource> openFontFile(const std::string& path, std::string& error);

}  // namespace eng
