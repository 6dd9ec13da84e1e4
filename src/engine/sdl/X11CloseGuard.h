#pragma once
#include <memory>

struct SDL_Window;

namespace eng {

// Another program can destroy the game's X window (xdotool windowclose) or cut its
// connection to the display (xkill). Xlib answers the errors that follow by ending the
// process with code 1, before the game could finish its work. While a guard lives, those
// errors only mark the window as lost, so the game can quit as from its own close.
class X11CloseGuard {
  public:
    // Null when the window is not on X11.
    static std::unique_ptr<X11CloseGuard> install(SDL_Window* window);
    ~X11CloseGuard();

    bool windowLost() const;
    // Lets the errors of the requests sent so far arrive while the guard holds: SDL puts
    // back Xlib's handler before it closes the display.
    void settle();

  private:
    X11CloseGuard() = default;
    void* xlib_ = nullptr;
};

}  // namespace eng
