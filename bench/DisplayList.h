#pragma once
#include <memory>
#include <vector>

#include "engine/Canvas.h"
#include "engine/DisplayObject.h"
#include "engine/Shape.h"
#include "engine/TextField.h"

// One frame's draw calls as the display tree made them, in logical units, kept so that the
// same frame can be drawn again and again by any renderer at any size.
class DisplayList {
  public:
    struct Fill {
        eng::Shape::Path path;
        eng::Matrix toScreen;
        float alpha;
    };
    struct Text {
        std::unique_ptr<eng::TextField> field;  // a copy of what it shows
        eng::Matrix toScreen;
        float alpha;
    };
    struct Picture {
        eng::Image image;
        eng::Matrix toScreen;
        float alpha;
    };
    enum class Kind { Clear, Fill, Text, Picture };
    struct Op {
        Kind kind;
        size_t index;  // into the list of its kind
    };

    // The frame the tree draws now, after a clear to clearColor as the window does.
    static DisplayList record(const eng::DisplayObject& root, eng::Color clearColor);

    // Draws the frame onto a canvas, every call as it was recorded.
    void replay(eng::Canvas& canvas) const;
    // The same with only the fills over the clear, or only the texts over what is there.
    void replayFills(eng::Canvas& canvas) const;
    void replayTexts(eng::Canvas& canvas) const;

    eng::Color clearColor{0, 0, 0, 255};
    std::vector<Op> ops;
    std::vector<Fill> fills;
    std::vector<Text> texts;
    std::vector<Picture> pictures;

    struct Counts {
        size_t fills = 0, contours = 0, points = 0, texts = 0;
    };
    Counts counts() const;
};
