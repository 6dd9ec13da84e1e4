#include "engine/ScreenFrame.h"

#include <bit>
#include <cstring>
#include <string>

#include "engine/Render.h"
#include "engine/TextField.h"

namespace eng {

namespace {

const Color kBars{0, 0, 0, 255};

// Hashes what it is asked to draw instead of drawing it. Walking the tree through the
// renderer itself means art that computes its paths while drawing is covered too, and
// hashing costs a small part of rasterising the same calls.
class SignatureCanvas : public Canvas {
  public:
    uint64_t value() const { return h_; }

    void clear(Color c) override { color(c); }

    void fillPath(const Shape::Path& path, const Matrix& m, float alpha) override {
        word('P');
        color(path.color);
        matrix(m, alpha);
        word(path.points.size());
        for (const Vec2& p : path.points) word(uint64_t(bits(p.x)) << 32 | bits(p.y));
        for (uint16_t end : path.contourEnds) word(end);
    }

    void drawText(const TextField& t, const Matrix& m, float alpha) override {
        word('T');
        color(t.color);
        matrix(m, alpha);
        word(uint64_t(bits(t.size)) << 32 | bits(t.lineHeight));
        word(uint64_t(t.align) << 1 | (t.bold ? 1 : 0));
        const std::string_view s = t.shown();
        bytes(s.data(), s.size());
    }

    void drawImage(const Image& image, const Matrix& m, float alpha) override {
        word('I');
        matrix(m, alpha);
        word(uint64_t(uint32_t(image.width)) << 32 | uint32_t(image.height));
        bytes(image.rgba.data(), image.rgba.size());
    }

  private:
    static uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

    // Each step is a bijection of the running value, so a single changed word always
    // changes the result.
    void word(uint64_t w) { h_ = (std::rotl(h_, 5) ^ w) * 0x9E3779B97F4A7C15ull; }

    void bytes(const uint8_t* p, size_t n) {
        word(n);
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            word(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        word(tail);
    }
    void bytes(const char* p, size_t n) { bytes(reinterpret_cast<const uint8_t*>(p), n); }

    void color(Color c) { word(uint64_t(c.r) << 24 | c.g << 16 | c.b << 8 | c.a); }

    void matrix(const Matrix& m, float alpha) {
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) word(std::bit_cast<uint64_t>(v));
        word(bits(alpha));
    }

    uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace

uint64_t drawSignature(const DisplayObject& root) {
    SignatureCanvas s;
    renderTree(root, s);
    return s.value();
}

void ScreenFrame::resize(int width, int height, float pixelsPerUnit, GlyphSource* glyphs) {
    canvas_.reset();
    image_.resize(width, height);
    canvas_.emplace(image_, pixelsPerUnit, glyphs, kOrder);
    shown_.reset();
}

bool ScreenFrame::update(const DisplayObject& root) {
    if (!canvas_) return false;
    const uint64_t signature = drawSignature(root);
    if (shown_ == signature) return false;
    canvas_->clear(kBars);
    renderTree(root, *canvas_);
    canvas_->finish();
    shown_ = signature;
    ++framesDrawn_;
    return true;
}

}  // namespace eng
