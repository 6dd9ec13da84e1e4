#include "engine/sdl/SdlSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GlyphCache.h"

namespace eng {

namespace {

// fontconfig picks the closest font rather than failing, so an unknown family normally yields a
// substitute. The index selects a face within a collection file and is 0 when the match names
// none.
bool findFontFile(const std::string& family, std::string& file, int& index, std::string& error) {
    // A configuration of our own rather than FcInit's global one, which is never released.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "fontconfig could not start";
        return false;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) {
        FcConfigDestroy(config);
        error = "bad font name: " + family;
        return false;
    }
    // Matching needs both substitutions first: the configuration's rules, then defaults for
    // whatever the pattern leaves out.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        found = true;
        // The path belongs to match, so it is copied before match is destroyed.
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    } else {
        error = "no font file for " + family;
    }
    if (match) FcPatternDestroy(match);
    FcConfigDestroy(config);
    return found;
}

// One open font, set to the size and style each glyph asks for.
class TtfRasterizer : public GlyphRasterizer {
  public:
    // Takes ownership of the font, which must already be open at the given size, because use()
    // skips the resize when size_ agrees.
    TtfRasterizer(TTF_Font* font, int size) : font_(font), size_(size) {}
    ~TtfRasterizer() override { TTF_CloseFont(font_); }

    bool provides(uint32_t cp) override { return TTF_GlyphIsProvided32(font_, cp) != 0; }

    // Returns false only when the size cannot be set. A character that yields no surface still
    // counts as rendered and keeps its advance.
    bool render(uint32_t cp, int pixelSize, bool bold, Glyph& g) override {
        if (!use(pixelSize, bold)) return false;
        g = Glyph{};
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
            g.advance = advance;
        // The rendered surface starts at the font's ascent line and at the glyph's left edge
        // when that lies left of the pen; only the inked part is kept.
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
        if (!s) return true;
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            keepInked(argb, std::min(0, minx), TTF_FontAscent(font_), g);
            if (argb != s) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(s);
        return true;
    }

    // If the size cannot be set, four fifths of it stands in: 25 for a pixel size of 32.
    int ascent(int pixelSize) override {
        return use(pixelSize, false) ? TTF_FontAscent(font_) : pixelSize * 4 / 5;
    }

  private:
    bool use(int pixelSize, bool bold) {
        // size_ changes only after the resize succeeds, so a failed size is tried again on the
        // next call.
        if (pixelSize != size_ && TTF_SetFontSize(font_, pixelSize) != 0) return false;
        size_ = pixelSize;
        const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
        if (TTF_GetFontStyle(font_) != style) TTF_SetFontStyle(font_, style);
        return true;
    }

    static void keepInked(SDL_Surface* argb, int left, int ascent, Glyph& g) {
        // Rows lie pitch bytes apart, which may be more than w * 4. Alpha is the top byte of an
        // ARGB8888 pixel and serves directly as the coverage.
        auto alphaAt = [&](int x, int y) {
            const auto* row = static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch;
            return uint8_t(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
        };
        // The box starts inside out so that the first inked pixel sets all four sides; x1 still at
        // -1 afterwards means there was no ink.
        int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
                if (alphaAt(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0) return;
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        // With left -2, ascent 25 and the first ink at column 1, row 5, g.left is -1 and g.top is
        // 20, measured upwards from the baseline.
        g.left = left + x0;
        g.top = ascent - y0;
        g.coverage.resize(size_t(g.width) * g.height);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.coverage[size_t(y) * g.width + x] = alphaAt(x0 + x, y0 + y);
    }

    TTF_Font* font_;
    int size_;
};

class SdlSound : public SoundOutput {
  public:
    SdlSound(bool ownsAudio) : ownsAudio_(ownsAudio) {}
    // Channels are halted before their chunks are freed, as the mixer could still be reading the
    // samples. The audio subsystem goes last, after the device is closed.
    ~SdlSound() override {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // With the error code, a folder that cannot be read gives an empty loop instead of an
    // exception. Files that fail to load are skipped. The final sort is what the binary search in
    // find() relies on.
    void load(const std::string& folder) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const auto& path = entry.path();
            if (path.extension() != ".wav") continue;
            if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str()))
                chunks_.emplace_back(path.stem().string(), chunk);
        }
        std::sort(chunks_.begin(), chunks_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // Channel -1 means the first free unreserved one. Of the 16 channels one is kept for music, so
    // a sixteenth simultaneous effect is dropped.
    void playEffect(std::string_view name) override {
        if (Mix_Chunk* c = find(name)) Mix_PlayChannel(-1, c, 0);
    }

    // Even an unknown name stops the current music and takes a new handle. For loops = 3 the mixer
    // gets 2: one play and two repeats.
    int playMusic(std::string_view name, int loops) override {
        Mix_HaltChannel(kMusicChannel);
        current_ = ++lastHandle_;
        // SDL_mixer counts repeats after the first play, -1 for ever.
        if (Mix_Chunk* c = find(name))
            Mix_PlayChannel(kMusicChannel, c, loops <= 0 ? -1 : loops - 1);
        return current_;
    }

    // A stale handle does nothing: once playMusic() has returned 1 and then 2, stopMusic(1) leaves
    // the second piece playing.
    void stopMusic(int handle) override {
        if (handle != current_ || handle == 0) return;
        Mix_HaltChannel(kMusicChannel);
        current_ = 0;
    }

    static constexpr int kMusicChannel = 0;

  private:
    Mix_Chunk* find(std::string_view name) const {
        auto it = std::lower_bound(chunks_.begin(), chunks_.end(), name,
                                   [](const auto& e, std::string_view n) { return e.first < n; });
        // lower_bound gives the first name not less than the one sought, so equality must still be
        // checked.
        return it != chunks_.end() && it->first == name ? it->second : nullptr;
    }

    bool ownsAudio_;
    std::vector<std::pair<std::string, Mix_Chunk*>> chunks_;
    int lastHandle_ = 0;
    int current_ = 0;
};

// ALSA prints its own lines for every device it fails to open (eight when there is no
// sound card); the game says once that it plays silently. The library SDL loads later is
// this same one, so its handler stays set.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    using Handler = decltype(&ignoreAlsaError);
    // Loaded at run time, so a system without ALSA simply returns below. The handle is never
    // closed, which keeps the library, and the handler set in it, in place.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaError);
}

}  // namespace

std::unique_ptr<GlyphSource> openFont(const std::string& family, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    std::string file;
    int index = 0;
    if (!findFontFile(family, file, index, error)) return nullptr;
    // Opened once, at the size the first text asks for, so that a failure is reported
    // before the game starts.
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 32, index);
    if (!font) {
        error = "cannot open font " + file + ": " + TTF_GetError();
        return nullptr;
    }
    // The size passed here must equal the one the font was opened with, or use() would skip a
    // resize it needs.
    return std::make_unique<GlyphCache>(std::make_unique<TtfRasterizer>(font, 32));
}

bool savePng(const Image& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < size_t(image.width) * image.height * 4) {
        error = "empty image";
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    // Saving only reads the pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                        image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    bool ok = out && IMG_SavePNG_RW(s, out, 0) == 0;
    if (!ok) error = IMG_GetError();
    // A full disk may show only when the last buffered bytes go out, at the close.
    if (out && SDL_RWclose(out) != 0 && ok) {
        ok = false;
        error = SDL_GetError();
    }
    if (!ok && error.empty()) error = "cannot write " + path;
    SDL_FreeSurface(s);
    return ok;
}

bool loadPng(const std::string& path, Image& out, std::string& error) {
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, whatever format the file
    // had.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    out.resize(s->w, s->h);
    // Copied row by row because the surface may pad its rows, while those of the image are packed.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * s->w * 4,
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return true;
}

std::unique_ptr<SoundOutput> openSdlSound(const std::string& folder, std::string& error) {
    quietAlsa();
    // Noted before audio is started, so that the failure path below and the destructor of SdlSound
    // shut the subsystem down only if it was started here.
    const bool ownsAudio = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (ownsAudio && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device (") + Mix_GetError() + ")";
        if (ownsAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    // Effects never take the music's channel.
    Mix_ReserveChannels(SdlSound::kMusicChannel + 1);
    auto sound = std::make_unique<SdlSound>(ownsAudio);
    sound->load(folder);
    return sound;
}

}  // namespace eng
