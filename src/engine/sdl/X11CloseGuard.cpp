#include "engine/sdl/X11CloseGuard.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

namespace eng {

namespace {

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using SetIOErrorExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);

// Xlib keeps one handler for the whole process, without a pointer of ours to pass.
Display* gDisplay = nullptr;
Window gWindow = 0;
XErrorHandler gPreviousError = nullptr;
XIOErrorHandler gPreviousIOError = nullptr;
bool gLost = false;

int onError(Display* display, XErrorEvent* e) {
    // Once the window is gone, every request about it fails, the tear-down's included.
    if (display == gDisplay && (gLost || e->resourceid == gWindow)) {
        gLost = true;
        return 0;
    }
    return gPreviousError ? gPreviousError(display, e) : 0;
}

int onIOError(Display* display) {
    if (display == gDisplay) gLost = true;
    return 0;
}

// Xlib leaves a display whose connection broke in a state where requests do nothing.
void onIOErrorExit(Display*, void*) {
    gLost = true;
}

template <typename F>
F symbol(void* lib, const char* name) {
    return reinterpret_cast<F>(dlsym(lib, name));
}

}  // namespace

std::unique_ptr<X11CloseGuard> X11CloseGuard::install(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || gDisplay)
        return nullptr;
    // Xlib is already loaded for SDL; take it only if so, and keep it while the guard lives.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return nullptr;
    auto setError = symbol<SetErrorHandler>(xlib, "XSetErrorHandler");
    auto setIOError = symbol<SetIOErrorHandler>(xlib, "XSetIOErrorHandler");
    auto setIOExit = symbol<SetIOErrorExitHandler>(xlib, "XSetIOErrorExitHandler");
    if (!setError || !setIOError) {
        dlclose(xlib);
        return nullptr;
    }
    std::unique_ptr<X11CloseGuard> guard(new X11CloseGuard);
    guard->xlib_ = xlib;
    gDisplay = info.info.x11.display;
    gWindow = info.info.x11.window;
    gLost = false;
    gPreviousError = setError(onError);
    gPreviousIOError = setIOError(onIOError);
    if (setIOExit) setIOExit(gDisplay, onIOErrorExit, nullptr);
    return guard;
}

X11CloseGuard::~X11CloseGuard() {
    // The display is closed by now; only the process-wide handlers remain to put back.
    symbol<SetErrorHandler>(xlib_, "XSetErrorHandler")(gPreviousError);
    symbol<SetIOErrorHandler>(xlib_, "XSetIOErrorHandler")(gPreviousIOError);
    gDisplay = nullptr;
    gWindow = 0;
    gPreviousError = nullptr;
    gPreviousIOError = nullptr;
    dlclose(xlib_);
}

void X11CloseGuard::settle() {
    if (auto sync = symbol<int (*)(Display*, Bool)>(xlib_, "XSync")) sync(gDisplay, False);
}

bool X11CloseGuard::windowLost() const {
    return gLost;
}

}  // namespace eng
