#pragma once
#include <string>
#include <string_view>

#include "engine/TextField.h"

namespace eng {

// A text field the player types into. A press inside its box gives it the stage's focus;
// while focused it shows a blinking caret after the text, and the input method's
// composition, not yet committed, between the two.
class TextInput : public TextField {
  public:
    TextInput(float size = 32, Color color = Color{}, Align align = Align::Left);
    ~TextInput() override;

    // Where a press focuses the field, in the field's own units; it stands for the
    // field's bounds too, however long or empty its text.
    Rect box = Rect::empty();
    // Characters (not bytes) the text may hold; 0 for no limit.
    size_t maxChars = 0;

    bool focused() const { return stage_ != nullptr; }

    // What typing does: appends as much of the text as the limit leaves room for, control
    // characters left out; removes the last character; replaces the composition.
    void type(std::string_view utf8);
    void backspace();
    void compose(std::string_view utf8);

    std::string_view shown() const override;
    bool hitContent(float lx, float ly) const override;
    void contentBounds(const Matrix&, Rect&) const override;

  private:
    friend class Stage;
    void focusedBy(Stage* stage, uint64_t tick);
    void blink(uint64_t tick) { caretOn_ = (tick - focusTick_) / kBlinkTicks % 2 == 0; }

    static constexpr uint64_t kBlinkTicks = 30;
    Stage* stage_ = nullptr;
    uint64_t focusTick_ = 0;
    bool caretOn_ = true;
    std::string composition_;
    mutable std::string shown_;
};

}  // namespace eng
