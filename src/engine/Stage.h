#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Clip.h"
#include "engine/CompletionQueue.h"
#include "engine/DisplayObject.h"
#include "engine/Events.h"
#include "engine/KeyBindings.h"
#include "engine/StageInput.h"
#include "engine/Timer.h"
#include "engine/Translations.h"

namespace eng {

class TextInput;

// The root of the display and the source of time and input.
//
// One display tick, in this order: due timers, then posted completions; playheads of
// the clips on the stage advance; tick listeners; scripts of the frames entered.
class Stage : public Container {
  public:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1280;

    explicit Stage(const Clock& clock, int fps = 60);
    ~Stage() override;

    void tick();
    uint64_t tickCount() const { return ticks_; }
    int fps() const { return fps_; }

    TimerScheduler& timers() { return timers_; }
    CompletionQueue& completions() { return completions_; }

    // Listeners.
    EventList<> onTick;
    EventList<const TouchEvent&> onTouchBegin, onTouchEnd;
    EventList<float, float> onMouseDown, onMouseUp;
    EventList<Key> onKeyDown, onKeyUp;
    EventList<> onActivate, onDeactivate;
    // The focused text field changed (null: none): a backend starts or stops its text input.
    EventList<TextInput*> onFocusChange;
    // Every input the stage is given, as it comes, before it takes effect (a game being kept
    // to be played again listens here); and the end of each tick, after its frame scripts.
    EventList<const StageInput&> onInput;
    EventList<> onTickEnd;
    // Within tick(): whatever happens now happens inside a tick, not between two.
    bool ticking() const { return ticking_ == this; }

    // The words of the art in the language in use.
    Translations translations;

    // Whether touch points are available (else a mouse is the only pointer).
    bool touchCapable = true;

    // Input from the backend. Presses also go to the topmost object under the point
    // that has a press handler (or whose ancestor has one).
    void touchBegin(int id, float x, float y);
    void touchEnd(int id, float x, float y);
    void mouseDown(float x, float y);
    void mouseUp(float x, float y);
    void keyDown(Key k);
    void keyUp(Key k);
    void activate();
    void deactivate();
    // A key of the keyboard by its name, as the bindings map it.
    void keyNamed(std::string_view name, bool down);
    KeyBindings keyBindings;
    // The window's focus, from the backend: the application's activate or deactivate,
    // unless a panel of ours stands in front of the game for a phone's service, during
    // which the game is in the background; the panel then takes the window's focus.
    void windowFocus(bool in) {
        if (focusTaker)
            focusTaker(in);
        else
            in ? activate() : deactivate();
    }
    std::function<void(bool in)> focusTaker;

    // Typing. A press on a text field focuses it, a press anywhere else takes the focus
    // away, and so does the field leaving the screen. Text and backspaces go to the
    // focused field; the composition is the input method's text not yet committed.
    TextInput* focused() const { return focus_; }
    void focus(TextInput* field);
    void textInput(std::string_view utf8);
    void textEditing(std::string_view utf8);
    void textBackspace();

    // Gives the stage one input again, as it was given the first time.
    void replay(const StageInput& input);

    // The object a press at (x, y) goes to, or null.
    DisplayObject* pressTarget(float x, float y);
    // A press at (x, y) that goes to its object's press handler as a touch's would, but
    // to no touch listener: how a key presses a button.
    void pressAt(float x, float y) { routePress(PointerEvent{0, x, y}); }

    // A clip going away mid-tick must not have its entered frame's script run.
    static void clipDestroyed(const Clip* clip);

  private:
    void advanceTree(Container& c);
    void routePress(const PointerEvent& e);
    bool focusShown();

    const Clock& clock_;
    int fps_;
    uint64_t ticks_ = 0;
    TimerScheduler timers_;
    CompletionQueue completions_;
    struct Entered {
        Clip* clip;
        unsigned generation;
    };
    std::vector<Entered> entered_;
    TextInput* focus_ = nullptr;
    static Stage* ticking_;
};

}  // namespace eng
