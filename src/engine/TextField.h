#pragma once
#include <string>
#include <string_view>

#include "engine/DisplayObject.h"

namespace eng {

enum class Align { Left, Center, Right };

// A line of text, or several: the carriage return breaks lines. The object's origin is
// the top of the first line at the anchor given by the alignment.
class TextField : public DisplayObject {
  public:
    TextField(float size = 32, Color color = Color{}, Align align = Align::Center);

    // Copies into a buffer that keeps its capacity, so texts that change every tick
    // do not allocate once it has grown.
    void setText(std::string_view t) { text_.assign(t.data(), t.size()); }
    const std::string& text() const { return text_; }
    // What is drawn: the text (in the language in use, when it is one of the art's own
    // words), and whatever an editable field shows with it.
    virtual std::string_view shown() const;

    float size;
    Color color;
    Align align;
    bool bold = false;
    float lineHeight = 1.2f;  // in multiples of size
    // One of the art's own words, in English: drawn through the stage's translations.
    bool translated = false;
    // The widest a line may be drawn, in the field's own units; a longer one (a longer
    // translation) is drawn smaller to fit. 0: no limit.
    float maxWidth = 0;

    void drawContent(Canvas&, const Matrix&, float alpha) const override;
    bool hitContent(float lx, float ly) const override;
    void contentBounds(const Matrix&, Rect&) const override;

  private:
    Rect localBox() const;
    std::string text_;
};

}  // namespace eng
