#include "DisplayList.h"

#include "engine/Render.h"

namespace {

class RecordingCanvas : public eng::Canvas {
  public:
    explicit RecordingCanvas(DisplayList& list) : list_(list) {}

    void clear(eng::Color c) override {
        list_.clearColor = c;
        list_.ops.push_back({DisplayList::Kind::Clear, 0});
    }
    void fillPath(const eng::Shape::Path& path, const eng::Matrix& m, float alpha) override {
        list_.ops.push_back({DisplayList::Kind::Fill, list_.fills.size()});
        list_.fills.push_back({path, m, alpha});
    }
    void drawText(const eng::TextField& t, const eng::Matrix& m, float alpha) override {
        auto copy = std::make_unique<eng::TextField>(t.size, t.color, t.align);
        copy->bold = t.bold;
        copy->lineHeight = t.lineHeight;
        copy->setText(t.shown());
        list_.ops.push_back({DisplayList::Kind::Text, list_.texts.size()});
        list_.texts.push_back({std::move(copy), m, alpha});
    }
    void drawImage(const eng::Image& image, const eng::Matrix& m, float alpha) override {
        list_.ops.push_back({DisplayList::Kind::Picture, list_.pictures.size()});
        list_.pictures.push_back({image, m, alpha});
    }

  private:
    DisplayList& list_;
};

}  // namespace

DisplayList DisplayList::record(const eng::DisplayObject& root, eng::Color clearColor) {
    DisplayList list;
    RecordingCanvas canvas(list);
    canvas.clear(clearColor);
    eng::renderTree(root, canvas);
    return list;
}

void DisplayList::replay(eng::Canvas& canvas) const {
    for (const Op& op : ops) {
        switch (op.kind) {
            case Kind::Clear:
                canvas.clear(clearColor);
                break;
            case Kind::Fill: {
                const Fill& f = fills[op.index];
                canvas.fillPath(f.path, f.toScreen, f.alpha);
                break;
            }
            case Kind::Text: {
                const Text& t = texts[op.index];
                canvas.drawText(*t.field, t.toScreen, t.alpha);
                break;
            }
            case Kind::Picture: {
                const Picture& p = pictures[op.index];
                canvas.drawImage(p.image, p.toScreen, p.alpha);
                break;
            }
        }
    }
}

void DisplayList::replayFills(eng::Canvas& canvas) const {
    canvas.clear(clearColor);
    for (const Fill& f : fills) canvas.fillPath(f.path, f.toScreen, f.alpha);
}

void DisplayList::replayTexts(eng::Canvas& canvas) const {
    for (const Text& t : texts) canvas.drawText(*t.field, t.toScreen, t.alpha);
}

DisplayList::Counts DisplayList::counts() const {
    Counts c;
    c.fills = fills.size();
    c.texts = texts.size();
    for (const Fill& f : fills) {
        c.contours += f.path.contourEnds.size();
        c.points += f.path.points.size();
    }
    return c;
}
