#include "engine/Stage.h"

#include "engine/TextInput.h"

namespace eng {

Stage::Stage(const Clock& clock, int fps) : clock_(clock), fps_(fps), timers_(clock) {
    entered_.reserve(256);
    name = "stage";
}

Stage::~Stage() {
    if (focus_) focus_->focusedBy(nullptr, 0);
}

void Stage::advanceTree(Container& c) {
    for (int i = 0; i < c.numChildren(); ++i) {
        DisplayObject& o = c.childAt(i);
        Container* sub = o.asContainer();
        if (!sub) continue;
        if (auto* clip = dynamic_cast<Clip*>(sub)) {
            if (clip->advance()) entered_.push_back({clip, clip->generation()});
        }
        advanceTree(*sub);
    }
}

Stage* Stage::ticking_ = nullptr;

// Entries are nulled rather than erased because tick() may be looping over entered_ by index when
// a script deletes a clip.
void Stage::clipDestroyed(const Clip* clip) {
    if (!ticking_) return;
    for (Entered& e : ticking_->entered_)
        if (e.clip == clip) e.clip = nullptr;
}

void Stage::tick() {
    ticking_ = this;
    ++ticks_;
    timers_.fireDue();
    completions_.drain();
    if (focusShown()) focus_->blink(ticks_);
    entered_.clear();
    advanceTree(*this);
    onTick.dispatch();
    for (size_t i = 0; i < entered_.size(); ++i)
        if (entered_[i].clip) entered_[i].clip->runEnteredScript(entered_[i].generation);
    ticking_ = nullptr;
    onTickEnd.dispatch();
}

namespace {

// Children are tried from last to first, so the last one wins where siblings overlap; the object
// itself is tested once they all miss.
DisplayObject* topmostHit(DisplayObject& o, float x, float y) {
    if (!o.visible) return nullptr;
    if (Container* c = o.asContainer()) {
        if (!c->mouseChildren) {
            // The container takes presses on its children as its own.
            return c->mouseEnabled && c->hitTestPoint(x, y) ? c : nullptr;
        }
        for (int i = c->numChildren() - 1; i >= 0; --i)
            if (DisplayObject* hit = topmostHit(c->childAt(i), x, y)) return hit;
    }
    if (!o.mouseEnabled) return nullptr;
    // hitContent() works in local units, so the point goes through the inverse matrix; an object
    // scaled to zero has none and takes no press.
    Matrix m, inv;
    if (!o.screenMatrix(m) || !m.invert(inv)) return nullptr;
    const Vec2 l = inv.apply(x, y);
    return o.hitContent(l.x, l.y) ? &o : nullptr;
}

// The first object from hit up that takes presses.
DisplayObject* pressTaker(DisplayObject* hit) {
    for (DisplayObject* o = hit; o; o = o->parent())
        if (o->onPress) return o;
    return nullptr;
}

}  // namespace

DisplayObject* Stage::pressTarget(float x, float y) {
    return pressTaker(topmostHit(*this, x, y));
}

void Stage::routePress(const PointerEvent& e) {
    DisplayObject* hit = topmostHit(*this, e.x, e.y);
    focus(dynamic_cast<TextInput*>(hit));
    if (DisplayObject* target = pressTaker(hit)) {
        auto handler = target->onPress;  // the handler may replace itself
        handler(e);
    }
}

void Stage::focus(TextInput* field) {
    if (field == focus_) return;
    if (focus_) focus_->focusedBy(nullptr, 0);
    focus_ = field;
    if (focus_) focus_->focusedBy(this, ticks_);
    onFocusChange.dispatch(focus_);
}

// The focused field is still on this stage and seen; else the focus goes.
bool Stage::focusShown() {
    if (!focus_) return false;
    bool shown = focus_->stage() == this;
    for (const DisplayObject* o = focus_; o && shown; o = o->parent()) shown = o->visible;
    if (!shown) focus(nullptr);
    return focus_ != nullptr;
}

void Stage::textInput(std::string_view utf8) {
    onInput.dispatch(StageInput::of(StageInput::Kind::Text, 0, 0, 0, Key::Other, utf8));
    if (focusShown()) focus_->type(utf8);
}

void Stage::textEditing(std::string_view utf8) {
    onInput.dispatch(StageInput::of(StageInput::Kind::TextEditing, 0, 0, 0, Key::Other, utf8));
    if (focusShown()) focus_->compose(utf8);
}

void Stage::textBackspace() {
    onInput.dispatch(StageInput::of(StageInput::Kind::Backspace));
    if (focusShown()) focus_->backspace();
}

void Stage::touchBegin(int id, float x, float y) {
    onInput.dispatch(StageInput::of(StageInput::Kind::TouchBegin, id, x, y));
    routePress(PointerEvent{id, x, y});
    onTouchBegin.dispatch(TouchEvent{id, x, y});
}

void Stage::touchEnd(int id, float x, float y) {
    onInput.dispatch(StageInput::of(StageInput::Kind::TouchEnd, id, x, y));
    onTouchEnd.dispatch(TouchEvent{id, x, y});
}

void Stage::mouseDown(float x, float y) {
    onInput.dispatch(StageInput::of(StageInput::Kind::MouseDown, 0, x, y));
    routePress(PointerEvent{0, x, y});
    onMouseDown.dispatch(x, y);
}

void Stage::keyNamed(std::string_view name, bool down) {
    // While a field takes typing its letters are text, not the game's keys.
    if (focus_ && KeyBindings::typesText(name)) return;
    const Key k = keyBindings.keyOf(name);
    if (k == Key::Other) return;
    down ? keyDown(k) : keyUp(k);
}

void Stage::mouseUp(float x, float y) {
    onInput.dispatch(StageInput::of(StageInput::Kind::MouseUp, 0, x, y));
    onMouseUp.dispatch(x, y);
}

void Stage::keyDown(Key k) {
    onInput.dispatch(StageInput::of(StageInput::Kind::KeyDown, 0, 0, 0, k));
    onKeyDown.dispatch(k);
}

void Stage::keyUp(Key k) {
    onInput.dispatch(StageInput::of(StageInput::Kind::KeyUp, 0, 0, 0, k));
    onKeyUp.dispatch(k);
}

void Stage::activate() {
    onInput.dispatch(StageInput::of(StageInput::Kind::Activate));
    onActivate.dispatch();
}

void Stage::deactivate() {
    onInput.dispatch(StageInput::of(StageInput::Kind::Deactivate));
    onDeactivate.dispatch();
}

void Stage::replay(const StageInput& in) {
    using K = StageInput::Kind;
    switch (in.kind) {
        case K::TouchBegin:
            return touchBegin(in.id, in.x, in.y);
        case K::TouchEnd:
            return touchEnd(in.id, in.x, in.y);
        case K::MouseDown:
            return mouseDown(in.x, in.y);
        case K::MouseUp:
            return mouseUp(in.x, in.y);
        case K::KeyDown:
            return keyDown(in.key);
        case K::KeyUp:
            return keyUp(in.key);
        case K::Activate:
            return activate();
        case K::Deactivate:
            return deactivate();
        case K::Text:
            return textInput(in.text);
        case K::TextEditing:
            return textEditing(in.text);
        case K::Backspace:
            return textBackspace();
    }
}

}  // namespace eng
