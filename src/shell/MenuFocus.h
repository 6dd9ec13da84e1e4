#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/Geometry.h"
#include "engine/Json.h"
#include "engine/Shape.h"

namespace eng {
class DisplayObject;
class Stage;
}  // namespace eng

// Menus without a pointer. The buttons that would take a press now are the live ones of
// the state dump, where every screen lists its buttons with their boxes; the arrows move
// a ring over them, Enter presses the one in the ring at the middle of its box, as a
// touch there would, so the busy overlay and the dialogs' layering hold as for a touch.
// Once a key has moved it, the focus stays with the keys: when its button goes, it comes
// to the buttons that came meanwhile (the next screen's, a panel's), their default one or
// their first, until a touch or a click lets it go.
// While a run or a sports game takes the arrows itself there is no focus.
class MenuFocus {
  public:
    enum class Direction { Left, Right, Up, Down };

    struct Screen {
        // Writes the state dump.
        std::function<void(eng::Json&)> dump;
        // Whether the game steers with the arrows now.
        std::function<bool()> arrowsTaken;
        // The path of the button a new screen's focus comes to first, or empty.
        std::function<std::string()> defaultButton;
    };
    MenuFocus(eng::Stage& stage, Screen screen);
    ~MenuFocus();

    // To the nearest button that way, round to the next or previous one in reading order
    // when there is none; without a focus, to the first button.
    void move(Direction d);
    // Shows the focus on the screen's default button or its first, when it has none yet.
    void show();
    // To the next (1) or previous (-1) button in reading order.
    void step(int by);
    // Presses the focused button; false when there is none to press.
    bool press();

    bool has() const { return !path_.empty(); }
    // The focused button's path in the state dump.
    const std::string& path() const { return path_; }

  private:
    struct Target {
        std::string path;
        eng::Rect box;
        const eng::DisplayObject* taker;  // only compared, never followed
        bool fresh = false;               // not there at the look before
    };
    std::vector<Target> targets();
    void collect(const eng::Json& j, const std::string& path, std::vector<Target>& out) const;
    // The focused button's place among targets, or -1.
    int focusedIn(const std::vector<Target>& targets) const;
    void focusOn(const Target& t);
    // The focus to the default button or the first one, if there is any, of the buttons
    // that have just come (a panel opened over the rest) if any have.
    void land(const std::vector<Target>& targets);
    void engage();
    void drop();
    void release();
    void follow();
    eng::Vec2 centre() const;

    eng::Stage& stage_;
    Screen screen_;
    eng::Shape ring_;
    std::string path_;
    eng::Rect box_;
    const eng::DisplayObject* taker_ = nullptr;
    uint64_t lookAgainAt_ = 0;
    std::vector<std::string> seen_;  // the buttons of the last look
    eng::ListenerId tickListener_ = -1, touchListener_ = -1, mouseListener_ = -1;
};
