#pragma once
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
// While a run or a sports game takes the arrows itself there is no focus.
class MenuFocus {
  public:
    enum class Direction { Left, Right, Up, Down };

    // screen writes the state dump; arrowsTaken tells that the game steers with the arrows.
    MenuFocus(eng::Stage& stage, std::function<void(eng::Json&)> screen,
              std::function<bool()> arrowsTaken);
    ~MenuFocus();

    // To the nearest button that way, round to the next or previous one in reading order
    // when there is none; without a focus, to the first button.
    void move(Direction d);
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
    };
    std::vector<Target> targets() const;
    void collect(const eng::Json& j, const std::string& path, std::vector<Target>& out) const;
    // The focused button's place among targets, or -1.
    int focusedIn(const std::vector<Target>& targets) const;
    void focusOn(const Target& t);
    void drop();
    void follow();
    eng::Vec2 centre() const;

    eng::Stage& stage_;
    std::function<void(eng::Json&)> screen_;
    std::function<bool()> arrowsTaken_;
    eng::Shape ring_;
    std::string path_;
    eng::Rect box_;
    const eng::DisplayObject* taker_ = nullptr;
    eng::ListenerId tickListener_ = -1;
};
