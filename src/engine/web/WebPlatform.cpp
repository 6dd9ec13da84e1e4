#include "engine/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/PadInput.h"
#include "engine/Render.h"
#include "engine/ScreenFrame.h"
#include "engine/SoftwareCanvas.h"

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kMinWidth = 360;

WebPlatform* self(void* data) {
    return static_cast<WebPlatform*>(data);
}

// Once the game has quit the page's own controls take the input.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    if (self(data)->quitRequested()) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged)
            self(data)->touch(down, int(t.identifier), float(t.clientX), float(t.clientY));
    }
    return EM_TRUE;  // no mouse events made up from the touches
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    if (e->button != 0 || self(data)->quitRequested()) return EM_FALSE;
    self(data)->mouse(type == EMSCRIPTEN_EVENT_MOUSEDOWN, float(e->clientX), float(e->clientY));
    return EM_TRUE;
}

// The key's name as the bindings know it (as SDL names it), from the page's key code.
std::string bindingName(const EmscriptenKeyboardEvent& e) {
    static const std::pair<std::string_view, std::string_view> kCodes[] = {
        {"ArrowLeft", "Left"},
        {"ArrowRight", "Right"},
        {"ArrowUp", "Up"},
        {"ArrowDown", "Down"},
        {"Enter", "Return"},
        {"NumpadEnter", "Keypad Enter"},
        {"ShiftLeft", "Left Shift"},
        {"ShiftRight", "Right Shift"},
        {"ControlLeft", "Left Ctrl"},
        {"ControlRight", "Right Ctrl"},
        {"AltLeft", "Left Alt"},
        {"AltRight", "Right Alt"}};
    if (std::strcmp(e.key, "GoBack") == 0) return "AC Back";
    const std::string_view code = e.code;
    for (const auto& [c, name] : kCodes)
        if (code == c) return std::string(name);
    for (std::string_view prefix : {"Key", "Digit"})
        if (code.substr(0, prefix.size()) == prefix) return std::string(code.substr(prefix.size()));
    if (code.substr(0, 6) == "Numpad") return "Keypad " + std::string(code.substr(6));
    return std::string(code);  // Escape, Space, Tab, F1, Home, ...
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    if (self(data)->quitRequested()) return EM_FALSE;
    return self(data)->key(type == EMSCRIPTEN_EVENT_KEYDOWN, bindingName(*e), e->repeat) ? EM_TRUE
                                                                                         : EM_FALSE;
}

// Every pad of the page's Gamepad API (its standard mapping) as one: the buttons held as
// bits, the left stick into axes; bit 16 tells that a pad is there at all.
EM_JS(int, zvPadRead, (float* axes), {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var bits = 0;
    var x = 0;
    var y = 0;
    for (var i = 0; i < pads.length; ++i) {
        var p = pads[i];
        if (!p || !p.connected) continue;
        bits |= 0x10000;
        for (var b = 0; b < 16 && b < p.buttons.length; ++b)
            if (p.buttons[b].pressed) bits |= 1 << b;
        if (p.axes.length >= 2) {
            if (Math.abs(p.axes[0]) > Math.abs(x)) x = p.axes[0];
            if (Math.abs(p.axes[1]) > Math.abs(y)) y = p.axes[1];
        }
    }
    HEAPF32[axes >> 2] = x;
    HEAPF32[(axes >> 2) + 1] = y;
    return bits;
});

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    self(data)->visible(!e->hidden);
    return EM_FALSE;
}

// The phone's keyboard comes up for a focused text field only, and only when the field is
// focused inside the press's own event: the page keeps a hidden field for it. Its value is
// one space, so that a backspace on an empty field still has something to delete.
EM_JS(void, zvTextField, (void* platform), {
    var field = document.createElement('input');
    field.id = 'zv-text';
    field.type = 'text';
    field.autocomplete = 'off';
    field.setAttribute('autocapitalize', 'off');
    field.setAttribute('aria-hidden', 'true');
    // 16px keeps phones from zooming the page onto the field.
    field.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;' +
                          'border:0;padding:0;font-size:16px;pointer-events:none';
    var rest = ' ';
    var composing = false;
    function send(kind, text) {
        Module.ccall('zv_text', null, [ 'number', 'number', 'string' ], [ platform, kind, text ]);
    }
    function reset() {
        field.value = rest;
        field.setSelectionRange(1, 1);
    }
    function typed() {
        return field.value.indexOf(rest) == 0 ? field.value.slice(1) : field.value;
    }
    field.addEventListener(
        'compositionstart', function() { composing = true; });
    field.addEventListener(
        'compositionend', function() {
            composing = false;
            send(1, '');
            if (typed()) send(0, typed());
            reset();
        });
    field.addEventListener(
        'input', function(e) {
            if (composing || e.isComposing) {
                send(1, typed());
                return;
            }
            if (field.value.length == 0)
                send(2, '');
            else if (typed())
                send(0, typed());
            reset();
        });
    Module.zvTextField = field;
    document.body.appendChild(field);
    reset();
});

EM_JS(void, zvTextFocus, (int on), {
    var field = Module.zvTextField;
    if (!field) return;
    if (on) {
        field.focus({preventScroll : true});
        field.value = ' ';
        field.setSelectionRange(1, 1);
    } else {
        field.blur();
    }
});

// The screen's wake lock, where the page may have one (https, or this machine).
// clang-format off
EM_JS(void, zvWakeLock, (int on), {
    var w = Module.zvWake = Module.zvWake || {on : false, lock : null};
    w.on = !!on;
    if (!w.on) {
        if (w.lock) w.lock.release().catch(function() {});
        w.lock = null;
        return;
    }
    if (w.lock || !navigator.wakeLock || document.hidden) return;
    navigator.wakeLock.request('screen').then(function(l) {
        // The lock arrives later than the request. If it was switched off meanwhile, or another
        // request got its lock first, this one is given back at once.
        if (!w.on || w.lock) { l.release(); return; }
        w.lock = l;
        l.addEventListener('release', function() { if (w.lock === l) w.lock = null; });
    }).catch(function() {});
});
// clang-format on

}  // namespace

WebPlatform::WebPlatform(int fps, std::unique_ptr<GlyphSource> glyphs)
    : clock_(fps), stage_(clock_, fps), pad_(stage_), glyphs_(std::move(glyphs)), frameClock_(fps) {
    log_.reserve(1 << 16);
}

WebPlatform::~WebPlatform() {
    stage_.onFocusChange.remove(focusListener_);
    emscripten_cancel_main_loop();
}

void WebPlatform::run() {
    // The whole page takes touches, measured from the canvas: a thumb on the bar below a
    // letterboxed screen still holds the lower corner, as in the window.
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_touchstart_callback(page, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(page, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(page, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(page, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(page, this, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    stage_.touchCapable = EM_ASM_INT({ return ('ontouchstart' in window) ? 1 : 0; }) != 0;
    zvTextField(this);
    focusListener_ =
        stage_.onFocusChange.add([this](TextInput* field) { textFocus(field != nullptr); });
    frameClock_.restart(emscripten_get_now());
    emscripten_set_main_loop_arg([](void* p) { self(p)->frame(); }, this, 0, 0);
}

void WebPlatform::keepAwake(bool on) {
    awake_ = on;
    zvWakeLock(on);
}

void WebPlatform::quit() {
    if (quit_) return;
    quit_ = true;
    emscripten_cancel_main_loop();
    sound_.close();
    keepAwake(false);
    EM_ASM({
        if (Module.onGameQuit) Module.onGameQuit();
    });
}

void WebPlatform::frame() {
    if (quit_) return;
    pollPads();
    const double start = emscripten_get_now();
    const int ticks = frameClock_.ticksDue(start);
    // The timers and completions due between two ticks run inside the later one.
    for (int i = 0; i < ticks && !quit_; ++i) {
        clock_.advanceTick();
        stage_.tick();
    }
    if (ticks == 0 || quit_) return;
    if (afterTicks) afterTicks();
    present();
    const double end = emscripten_get_now();
    frameMs_[frames_++ % frameMs_.size()] = end - start;
    width_.frameDone(end, end - start);
}

void WebPlatform::layout() {
    // As many pixels as the screen shows the canvas with, or fewer while they do not keep up.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (cssW > 0) width_.setScreen(int(std::lround(cssW * emscripten_get_device_pixel_ratio())));
    const int w = cssW > 0 || width_.fixed()
                      ? std::clamp(width_.width(), kMinWidth, int(AdaptiveWidth::kMost))
                      : int(Stage::kWidth);
    if (w == frame_.width && canvas_) return;
    const int h = int(std::lround(w * Stage::kHeight / Stage::kWidth));
    frame_.resize(w, h);
    emscripten_set_canvas_element_size(kCanvas, w, h);
    canvas_.emplace(frame_, float(w / Stage::kWidth), glyphs_.get(), ScreenFrame::kOrder);
    EM_ASM({ Module.zvImage = null; });
}

void WebPlatform::present() {
    layout();
    canvas_->clear(Color{0, 0, 0, 255});
    renderTree(stage_, *canvas_);
    canvas_->finish();
    // The picture over the frame's memory is made again only when the memory grew or the
    // frame changed its size.
    EM_ASM(
        {
            if (!Module.zvImage || Module.zvImage.data.buffer != HEAPU8.buffer) {
                const pixels = new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4);
                Module.zvImage = new ImageData(pixels, $1, $2);
                Module.zvCtx = Module.canvas.getContext('2d', {alpha : false});
            }
            Module.zvCtx.putImageData(Module.zvImage, 0, 0);
            if (!Module.zvFirstFrame) {
                Module.zvFirstFrame = performance.now();
                if (Module.onFirstFrame) Module.onFirstFrame();
            }
        },
        frame_.rgba.data(), frame_.width, frame_.height);
}

// Draws the stage anew at its own size, scale 1, so the result does not depend on the canvas's
// size and frame_ stays untouched.
void WebPlatform::captureScreen(Image& out) {
    out.resize(int(Stage::kWidth), int(Stage::kHeight));
    SoftwareCanvas canvas(out, 1.0f, glyphs_.get());
    canvas.clear(Color{0, 0, 0, 255});
    renderTree(stage_, canvas);
}

// With the canvas at left 100 and 360 wide, clientX 280 gives (280 - 100) * 720 / 360 = 360.
// Points beside the canvas are not clamped: clientX 50 gives -100. The shift by 3 turns a byte
// address into an index of 8-byte doubles.
void WebPlatform::toStage(float clientX, float clientY, float& x, float& y) const {
    // The canvas's place in the page, in CSS pixels: left, top, width, height.
    double r[4] = {0, 0, 0, 0};
    EM_ASM(
        {
            const b = Module.canvas.getBoundingClientRect();
            HEAPF64.set([ b.left, b.top, b.width, b.height ], $0 >> 3);
        },
        r);
    x = r[2] > 0 ? float((clientX - r[0]) * Stage::kWidth / r[2]) : clientX;
    y = r[3] > 0 ? float((clientY - r[1]) * Stage::kHeight / r[3]) : clientY;
}

// Ticks are logged as the difference since the last entry: inputs at ticks 10 and 15 give "tick
// 10", the input, "tick 5", the input. Inputs within one tick share a single tick line.
void WebPlatform::record(const std::string& line) {
    const uint64_t t = stage_.tickCount();
    if (t > loggedTicks_) {
        log_ += "tick " + std::to_string(t - loggedTicks_) + '\n';
        loggedTicks_ = t;
    }
    log_ += line;
    log_ += '\n';
}

namespace {
std::string point(float x, float y) {
    // Nine significant digits are enough to read back the exact float.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g %.9g", double(x), double(y));
    return buf;
}
}  // namespace

void WebPlatform::touch(bool down, int id, float clientX, float clientY) {
    float x = 0, y = 0;
    toStage(clientX, clientY, x, y);
    stage_.touchCapable = true;
    record(std::string("touch ") + (down ? "down " : "up ") + std::to_string(id) + ' ' +
           point(x, y));
    if (down) {
        stage_.touchBegin(id, x, y);
    } else {
        stage_.touchEnd(id, x, y);
        // Some phones raise the keyboard only for a focus given as the finger lifts.
        if (stage_.focused()) textFocus(true);
    }
}

void WebPlatform::mouse(bool down, float clientX, float clientY) {
    float x = 0, y = 0;
    toStage(clientX, clientY, x, y);
    record(std::string("mouse ") + (down ? "down " : "up ") + point(x, y));
    if (down)
        stage_.mouseDown(x, y);
    else
        stage_.mouseUp(x, y);
}

void WebPlatform::textFocus(bool on) {
    zvTextFocus(on ? 1 : 0);
}

void WebPlatform::text(int kind, const char* utf8) {
    if (kind == 0) {
        record(std::string("text ") + utf8);
        stage_.textInput(utf8);
    } else if (kind == 1) {
        stage_.textEditing(utf8);
    } else {
        stage_.textBackspace();
    }
}

bool WebPlatform::key(bool down, const std::string& name, bool repeat) {
    if (stage_.focused() && KeyBindings::typesText(name)) return false;
    const Key k = stage_.keyBindings.keyOf(name);
    if (k == Key::Other) return false;
    if (!repeat) gameKey(down, k);
    return true;
}

void WebPlatform::gameKey(bool down, Key k) {
    record(std::string("key ") + (down ? "down " : "up ") + std::string(keyName(k)));
    if (down)
        stage_.keyDown(k);
    else
        stage_.keyUp(k);
}

void WebPlatform::pollPads() {
    // The standard mapping's buttons the game uses, by their bit; the triggers, select, the
    // stick presses and the guide do nothing.
    static const std::pair<int, PadButton> kButtons[] = {
        {0, PadButton::South},     {1, PadButton::East},         {2, PadButton::West},
        {3, PadButton::North},     {4, PadButton::LeftShoulder}, {5, PadButton::RightShoulder},
        {9, PadButton::Start},     {12, PadButton::DpadUp},      {13, PadButton::DpadDown},
        {14, PadButton::DpadLeft}, {15, PadButton::DpadRight}};
    float axes[2] = {0, 0};
    const int bits = zvPadRead(axes);
    const bool there = bits & 0x10000;
    if (there != padThere_) {
        padThere_ = there;
        record(there ? "pad plug" : "pad unplug");
        there ? pad_.plug() : pad_.unplug();
        padBits_ = 0;
        padX_ = padY_ = 0;
    }
    if (!there) return;
    for (const auto& [bit, button] : kButtons) {
        const bool now = bits & (1 << bit), before = padBits_ & (1 << bit);
        if (now == before) continue;
        record(std::string("pad ") + (now ? "down " : "up ") + std::string(padButtonName(button)));
        pad_.button(button, now);
    }
    padBits_ = bits;
    // In hundredths, so that the log plays back the very values.
    const float x = std::round(axes[0] * 100) / 100, y = std::round(axes[1] * 100) / 100;
    if (x == padX_ && y == padY_) return;
    padX_ = x;
    padY_ = y;
    char line[64];
    std::snprintf(line, sizeof line, "pad axis left %.2f %.2f", double(x), double(y));
    record(line);
    pad_.leftStick(x, y);
}

void WebPlatform::visible(bool on) {
    if (on == !hidden_) return;
    hidden_ = !on;
    record(on ? "focus in" : "focus out");
    if (on) {
        // No catching up on the time spent hidden.
        frameClock_.restart(emscripten_get_now());
        stage_.windowFocus(true);
        // The browser lets the wake lock go while the page is hidden; take it again.
        if (awake_) keepAwake(true);
    } else {
        stage_.windowFocus(false);
        // No frame runs while hidden, and a hidden page may be closed at any moment.
        if (afterTicks) afterTicks();
    }
}

// Adds the ticks since the last input to a copy only, so it can be called at any time without
// disturbing later entries.
std::string WebPlatform::inputLog() const {
    std::string s = log_;
    const uint64_t t = stage_.tickCount();
    if (t > loggedTicks_) s += "tick " + std::to_string(t - loggedTicks_) + '\n';
    return s;
}

std::vector<double> WebPlatform::frameTimes() const {
    std::vector<double> out;
    const size_t n = std::min(frames_, frameMs_.size());
    // Oldest first. If the ring had 3 slots and 5 frames were drawn, i would run from 2 to 4 and
    // read slots 2, 0 and 1.
    for (size_t i = frames_ - n; i < frames_; ++i) out.push_back(frameMs_[i % frameMs_.size()]);
    return out;
}

bool WebPlatform::launchBrowser(std::string_view url) {
    openedUrls_.emplace_back(url);
    // The game's own pages are in its files, which the server also has beside the page.
    std::string u(url);
    constexpr std::string_view kOwnFiles = "file:///Resource/";
    if (u.rfind(kOwnFiles, 0) == 0) u = "Resource/" + u.substr(kOwnFiles.size());
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, u.c_str());
    // With 'noopener' the page learns nothing of the new tab: the page itself is a browser.
    return true;
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void zv_text(void* platform, int kind, const char* utf8) {
    static_cast<eng::WebPlatform*>(platform)->text(kind, utf8);
}
