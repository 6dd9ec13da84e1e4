#pragma once
#include <memory>
#include <string>

#include "engine/Bitmap.h"
#include "engine/Canvas.h"
#include "engine/Media.h"
#include "engine/Sound.h"

namespace eng {

// The font the game draws with unless a setting names another.
inline constexpr const char* kDefaultFontFamily = "WenQuanYi Micro Hei";

// Glyphs from a TrueType font found by family name through fontconfig; null with the
// reason in error when no usable font is found.
std::unique_ptr<GlyphSource> openFont(const std::string& family, std::string& error);

bool savePng(const Image& image, const std::string& path, std::string& error);
bool loadPng(const std::string& path, Image& out, std::string& error);

// The desktop's media, for the window and the headless platform alike.
class SdlMedia : public Media {
  public:
    bool savePng(const Image& image, const std::string& path, std::string& error) override {
        return eng::savePng(image, path, error);
    }
};

// Effects and music as WAV files named after the sound in a folder; a missing file is
// silence. Opens the audio device; null with the reason when there is none.
std::unique_ptr<SoundOutput> openSdlSound(const std::string& folder, std::string& error);

}  // namespace eng
