#include "engine/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/PadInput.h"
#include "engine/Render.h"
#include "engine/ScreenFrame.h"
#include "engine/SoftwareCanvas.h"
#include "engine/TextInput.h"
#include "engine/sdl/SdlSupport.h"
#include "engine/sdl/X11CloseGuard.h"

namespace eng {

SdlWindow::~SdlWindow() = default;

namespace {

// When the game falls this many ticks behind it drops the rest rather than racing.
constexpr int kMaxCatchUp = 4;
const Color kBars{0, 0, 0, 255};
// The window keeps at least half the screen's size: below it the smallest texts (20
// units high) would be drawn under ten pixels and no longer read.
constexpr double kMinScale = 0.5;

// SDL opens addresses through xdg-open here and cannot tell whether it ran: without it
// on the path the machine has nothing to open an address with.
bool browserOpener() {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (!dir.empty() && access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// Drivers that open no window anyone could see: SDL falls back to them without a display.
bool showsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Takes a driver that shows nothing only when SDL_VIDEODRIVER names it.
bool startVideo(std::string& error) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked) {
        // Wayland finds its server through one of these; probing without them only
        // prints a warning.
        const bool wayland = SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("XDG_RUNTIME_DIR");
        std::string drivers;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const std::string_view d = SDL_GetVideoDriver(i);
            if (showsNothing(d) || (d == "wayland" && !wayland)) continue;
            drivers += (drivers.empty() ? "" : ",") + std::string(d);
        }
        if (drivers.empty()) {
            error = "no display";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Mesa's llvmpipe and softpipe, the renderers of a machine without a GPU.
bool openGlOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl")
        return false;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string_view gl = reinterpret_cast<const char*>(name);
    return gl.find("llvmpipe") != gl.npos || gl.find("softpipe") != gl.npos ||
           gl.find("Software Rasterizer") != gl.npos;
}

bool padButtonOf(Uint8 b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Select;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = PadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

class Window : public SdlWindow {
  public:
    explicit Window(const WindowOptions& options)
        : options_(options),
          ticks_(std::max(1, options.fps)),
          stage_(ticks_, options.fps),
          pad_(stage_) {}

    ~Window() override {
        stage_.onFocusChange.remove(focusListener_);
        sound_.reset();
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (x11_) x11_->settle();
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        x11_.reset();
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        if (padsUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    bool open(std::string& error) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // With the software renderer the frame goes straight to the window; SDL would
        // otherwise pass it through an OpenGL texture, which without a GPU costs more
        // than drawing it.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        // The input method's own window shows the candidates of Korean, Japanese and
        // Chinese while the field shows the composition.
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        if (!startVideo(error)) return false;
        videoUp_ = true;
        // Text input runs only while a field has the focus, so keys stay keys otherwise.
        SDL_StopTextInput();
        focusListener_ = stage_.onFocusChange.add([this](TextInput* field) { textFocus(field); });
        int h = 800;
        int minH = int(Stage::kHeight * kMinScale);
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Most of the desktop, in the screen's own shape.
            const double fit = std::min(usable.w / Stage::kWidth, usable.h / Stage::kHeight);
            // A desktop smaller than the least readable window still gets all it has.
            minH = std::min(minH, int(Stage::kHeight * fit));
            h = std::clamp(int(Stage::kHeight * fit * 0.9), minH, int(Stage::kHeight));
        }
        const int w = int(std::lround(h * Stage::kWidth / Stage::kHeight));
        window_ =
            SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("no window: ") + SDL_GetError();
            return false;
        }
        renderer_ = createRenderer();
        if (!renderer_) {
            error = std::string("no renderer: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info;
        software_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software";
        // After the renderer, which may have made the window again for OpenGL.
        x11_ = X11CloseGuard::install(window_);
        SDL_SetWindowMinimumSize(window_, int(std::lround(minH * Stage::kWidth / Stage::kHeight)),
                                 minH);

        std::string why;
        sound_ = openSdlSound(options_.soundFolder, why);
        if (!sound_) {
            std::fprintf(stderr, "zorvane: %s; playing silently\n", why.c_str());
            sound_ = std::make_unique<SoundRecorder>();
        }
        font_ = openFont(options_.fontFamily, why);
        if (!font_) std::fprintf(stderr, "zorvane: %s; texts are not drawn\n", why.c_str());

        stage_.touchCapable = SDL_GetNumTouchDevices() > 0;
        // Without pads the game plays on; the pads there now come as added devices.
        padsUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        return layout(error);
    }

    Stage& stage() override { return stage_; }
    SoundOutput& sound() override { return *sound_; }
    Media& media() override { return media_; }
    void keepAwake(bool on) override { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

    void captureScreen(Image& out) override {
        out.resize(int(Stage::kWidth), int(Stage::kHeight));
        SoftwareCanvas canvas(out, 1.0f, font_.get());
        canvas.clear(kBars);
        renderTree(stage_, canvas);
    }

    void run() override {
        const int64_t step = 1000000000LL / std::max(1, options_.fps);
        int64_t next = clock_.nowNs();
        while (!quit_) {
            pumpEvents();
            if (quit_) break;
            const int64_t now = clock_.nowNs();
            if (now < next) {
                // Rounded up: waking early would only spin until the tick is due.
                SDL_Delay(Uint32(std::clamp<int64_t>((next - now + 999999) / 1000000, 1, 16)));
                continue;
            }
            for (int ticks = 0; now >= next && ticks < kMaxCatchUp && !quit_; ++ticks) {
                ticks_.advanceTick();
                stage_.tick();
                next += step;
            }
            if (now >= next) next = now + step;
            // A hidden or minimised window has nothing to show.
            if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) continue;
            std::string error;
            if (!layout(error)) {
                std::fprintf(stderr, "zorvane: %s\n", error.c_str());
                quit_ = true;
                break;
            }
            present();
        }
    }

  protected:
    bool launchBrowser(std::string_view url) override {
        const std::string u(url);
        return browserOpener() && SDL_OpenURL(u.c_str()) == 0;
    }

  private:
    // A GPU's renderer where there is one. An OpenGL that draws on the CPU only adds its
    // own work to a frame that is drawn in software already, unless it was asked for.
    SDL_Renderer* createRenderer() {
        SDL_Renderer* r =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (r && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && openGlOnTheCpu(r)) {
            SDL_DestroyRenderer(r);
            r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(window_, -1, 0);
        return r;
    }

    // Fits the 720 x 1280 screen into the drawable area and sizes the frame to it.
    bool layout(std::string& error) {
        int dw = 0, dh = 0;
        if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
            dw = std::max(dw, 1);
            dh = std::max(dh, 1);
        }
        if (dw == drawableW_ && dh == drawableH_ && texture_) return true;
        drawableW_ = dw;
        drawableH_ = dh;
        const float s = std::min(dw / Stage::kWidth, dh / Stage::kHeight);
        const int fw = std::max(1, int(std::lround(Stage::kWidth * s)));
        const int fh = std::max(1, int(std::lround(Stage::kHeight * s)));
        view_ = SDL_Rect{(dw - fw) / 2, (dh - fh) / 2, fw, fh};
        // The bars either side of the screen, or above and below it; often empty.
        bars_[0] = view_.x > 0 ? SDL_Rect{0, 0, view_.x, dh} : SDL_Rect{0, 0, dw, view_.y};
        bars_[1] = view_.x > 0 ? SDL_Rect{view_.x + fw, 0, dw - view_.x - fw, dh}
                               : SDL_Rect{0, view_.y + fh, dw, dh - view_.y - fh};
        pixelsPerUnit_ = fw / Stage::kWidth;
        if (texture_) SDL_DestroyTexture(texture_);
        const Uint32 window = SDL_GetWindowPixelFormat(window_);
        blueFirst_ = software_ && SDL_BYTEORDER == SDL_LIL_ENDIAN &&
                     (window == SDL_PIXELFORMAT_RGB888 || window == SDL_PIXELFORMAT_ARGB8888);
        texture_ =
            SDL_CreateTexture(renderer_, blueFirst_ ? window : Uint32(SDL_PIXELFORMAT_RGBA32),
                              SDL_TEXTUREACCESS_STREAMING, fw, fh);
        if (!texture_) {
            error = std::string("no texture: ") + SDL_GetError();
            return false;
        }
        // The screen is opaque: nothing to blend with what the window held.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        frame_.resize(fw, fh, pixelsPerUnit_, font_.get());
        return true;
    }

    // A frame that shows nothing new is neither drawn nor uploaded; the window shows it
    // again only when its contents were lost.
    void present() {
        const bool changed = frame_.update(stage_);
        if (changed) {
            upload();
        } else if (!exposed_) {
            return;
        }
        exposed_ = false;
        // Only the bars: clearing the whole window first would fill every pixel twice.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRects(renderer_, bars_, 2);
        SDL_RenderCopy(renderer_, texture_, nullptr, &view_);
        SDL_RenderPresent(renderer_);
    }

    // A texture in the frame's byte order takes the pixels as they are. For the software
    // renderer the texture has the window's order (blue first) instead, and the pixels are
    // reordered on the way in: SDL then copies it to the window as it is, where otherwise it
    // would convert every pixel of every frame, which costs more than this.
    void upload() {
        const Image& px = frame_.pixels();
        if (!blueFirst_) {
            SDL_UpdateTexture(texture_, nullptr, px.rgba.data(), px.width * 4);
            return;
        }
        void* to = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &to, &pitch) != 0) return;
        for (int y = 0; y < px.height; ++y)
            swapRedAndBlue(
                reinterpret_cast<const uint32_t*>(px.rgba.data()) + size_t(y) * px.width,
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to) + size_t(y) * pitch),
                px.width);
        SDL_UnlockTexture(texture_);
    }

    static void swapRedAndBlue(const uint32_t* in, uint32_t* out, int n) {
        int i = 0;
#if defined(__SSE2__)
        const __m128i keep = _mm_set1_epi32(int(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
        for (; i + 4 <= n; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i red = _mm_slli_epi32(_mm_and_si128(v, low), 16);
            const __m128i blue = _mm_and_si128(_mm_srli_epi32(v, 16), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_or_si128(_mm_and_si128(v, keep), _mm_or_si128(red, blue)));
        }
#endif
        for (; i < n; ++i) {
            const uint32_t v = in[i];
            out[i] = (v & 0xFF00FF00u) | (v & 0xFFu) << 16 | (v >> 16 & 0xFFu);
        }
    }

    // From drawable pixels to stage units.
    void toStage(float px, float py, float& x, float& y) const {
        x = (px - view_.x) / pixelsPerUnit_;
        y = (py - view_.y) / pixelsPerUnit_;
    }

    // Mouse positions are in window points, which differ from pixels on high-DPI screens.
    void fromWindow(int wx, int wy, float& x, float& y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = ww > 0 ? float(drawableW_) / ww : 1,
                    sy = wh > 0 ? float(drawableH_) / wh : 1;
        toStage(wx * sx, wy * sy, x, y);
    }

    void pumpEvents() {
        SDL_Event e;
        float x = 0, y = 0;
        if (x11_ && x11_->windowLost()) quit_ = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    quit_ = true;
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                    stage_.touchCapable = true;
                    toStage(e.tfinger.x * drawableW_, e.tfinger.y * drawableH_, x, y);
                    if (e.type == SDL_FINGERDOWN)
                        stage_.touchBegin(int(e.tfinger.fingerId), x, y);
                    else
                        stage_.touchEnd(int(e.tfinger.fingerId), x, y);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    fromWindow(e.button.x, e.button.y, x, y);
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        stage_.mouseDown(x, y);
                    else
                        stage_.mouseUp(x, y);
                    break;
                case SDL_KEYDOWN:
                    if (stage_.focused() && editingKey(e.key.keysym)) break;
                    if (!e.key.repeat) stage_.keyNamed(SDL_GetKeyName(e.key.keysym.sym), true);
                    break;
                case SDL_TEXTINPUT:
                    stage_.textEditing({});
                    stage_.textInput(e.text.text);
                    break;
                case SDL_TEXTEDITING:
                    stage_.textEditing(e.edit.text);
                    break;
                case SDL_KEYUP:
                    stage_.keyNamed(SDL_GetKeyName(e.key.keysym.sym), false);
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                case SDL_CONTROLLERDEVICEREMOVED:
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                case SDL_CONTROLLERAXISMOTION:
                    padEvent(e);
                    break;
                case SDL_WINDOWEVENT:
                    windowEvent(e.window.event);
                    break;
                default:
                    break;
            }
        }
    }

    void padEvent(const SDL_Event& e) {
        PadButton b;
        switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    pads_.emplace_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)),
                                       pad);
                    pad_.plug();
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = pads_.begin(); it != pads_.end(); ++it)
                    if (it->first == e.cdevice.which) {
                        SDL_GameControllerClose(it->second);
                        pads_.erase(it);
                        pad_.unplug();
                        if (!pads_.empty()) pad_.plug();
                        break;
                    }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (padButtonOf(e.cbutton.button, b))
                    pad_.button(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    padX_ = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
                    pad_.leftStick(padX_, padY_);
                } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    padY_ = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
                    pad_.leftStick(padX_, padY_);
                }
                break;
            default:
                break;
        }
    }

    // Backspace (held, it repeats) and paste go to the focused field.
    bool editingKey(const SDL_Keysym& key) {
        if (key.sym == SDLK_BACKSPACE) {
            stage_.textBackspace();
            return true;
        }
        if (key.sym == SDLK_v && (key.mod & (KMOD_CTRL | KMOD_GUI))) {
            if (char* clip = SDL_GetClipboardText()) {
                stage_.textInput(clip);
                SDL_free(clip);
            }
            return true;
        }
        return false;
    }

    // The input method's candidates open next to the field, in window points.
    void textFocus(TextInput* field) {
        if (!field) {
            SDL_StopTextInput();
            return;
        }
        const Rect r = field->screenBounds();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = drawableW_ > 0 ? float(ww) / drawableW_ : 1,
                    sy = drawableH_ > 0 ? float(wh) / drawableH_ : 1;
        SDL_Rect box{int((view_.x + r.x0 * pixelsPerUnit_) * sx),
                     int((view_.y + r.y0 * pixelsPerUnit_) * sy),
                     int((r.x1 - r.x0) * pixelsPerUnit_ * sx),
                     int((r.y1 - r.y0) * pixelsPerUnit_ * sy)};
        SDL_SetTextInputRect(&box);
        SDL_StartTextInput();
    }

    void windowEvent(Uint8 event) {
        switch (event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                stage_.windowFocus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                stage_.windowFocus(true);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                exposed_ = true;
                break;
            default:
                break;
        }
    }

    WindowOptions options_;
    SteadyClock clock_;
    // The game's time is its tick count, as headless and in a page: ticks follow the real
    // clock, and whatever the window played plays again headless, tick for tick.
    VirtualClock ticks_;
    Stage stage_;
    PadInput pad_;
    // The open pads by their joystick instance.
    std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> pads_;
    bool padsUp_ = false;
    float padX_ = 0, padY_ = 0;
    std::unique_ptr<SoundOutput> sound_;
    std::unique_ptr<GlyphSource> font_;
    SdlMedia media_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<X11CloseGuard> x11_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool videoUp_ = false;
    bool quit_ = false;
    bool exposed_ = true;
    bool software_ = false;   // SDL's software renderer draws the window
    bool blueFirst_ = false;  // the texture is in the window's byte order
    ListenerId focusListener_ = -1;
    int drawableW_ = 0, drawableH_ = 0;
    SDL_Rect view_{0, 0, 1, 1};
    SDL_Rect bars_[2]{};
    float pixelsPerUnit_ = 1;
    ScreenFrame frame_;
};

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    auto w = std::make_unique<Window>(options);
    if (!w->open(error)) return nullptr;
    return w;
}

}  // namespace eng
