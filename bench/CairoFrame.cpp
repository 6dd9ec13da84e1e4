#include "CairoFrame.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// cairo's own font lookup (fontconfig, then FreeType); the font has no bold face, so bold
// is made from the regular one, as our glyphs' is.
cairo_font_face_t* openFace(const char* family, bool bold) {
    return cairo_toy_font_face_create(family, CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

cairo_matrix_t toCairo(const eng::Matrix& m, double s) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a * s, m.b * s, m.c * s, m.d * s, m.tx * s, m.ty * s);
    return c;
}

}  // namespace

CairoFrame::CairoFrame(const DisplayList& list, int width, int height, float pixelsPerUnit,
                       const char* fontFamily)
    : list_(list),
      scale_(pixelsPerUnit),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_)) {
    faces_[0] = openFace(fontFamily, false);
    faces_[1] = openFace(fontFamily, true);
    for (const DisplayList::Text& t : list.texts) texts_.push_back(place(t));
    for (const DisplayList::Picture& p : list.pictures) {
        const int w = p.image.width, h = p.image.height;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(s);
        auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
        const int stride = cairo_image_surface_get_stride(s) / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* in = &p.image.rgba[(size_t(y) * w + x) * 4];
                const uint32_t a = in[3];
                out[y * stride + x] =
                    a << 24 | (in[0] * a / 255) << 16 | (in[1] * a / 255) << 8 | (in[2] * a / 255);
            }
        cairo_surface_mark_dirty(s);
        pictures_.push_back({s, toCairo(p.toScreen, scale_), p.alpha});
    }
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
}

CairoFrame::~CairoFrame() {
    for (auto& [key, font] : fonts_) cairo_scaled_font_destroy(font);
    for (cairo_font_face_t* face : faces_)
        if (face) cairo_font_face_destroy(face);
    for (Picture& p : pictures_) cairo_surface_destroy(p.surface);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    // cairo keeps the fonts it found in caches of its own: they go with the last frame (one
    // at a time is alive), so that the sanitizers' leak check finds none.
    cairo_debug_reset_static_data();
}

// The size our canvas renders the text's glyphs at, and the transform from that size's
// pixels to the screen: the glyphs cairo draws are the ones ours would.
CairoFrame::PlacedText CairoFrame::place(const DisplayList::Text& t) {
    const eng::TextField& field = *t.field;
    const eng::Matrix& m = t.toScreen;
    PlacedText placed{};
    const double px = field.size * std::sqrt(std::abs(m.a * m.d - m.b * m.c)) * scale_;
    const double whole = std::round(px);
    const bool atRest = std::abs(px - whole) < 1e-3 && whole <= eng::GlyphSource::kMaxPixelSize;
    const int size = atRest ? int(whole) : eng::GlyphSource::sizeFor(px);
    const double unitsPerPx = field.size / size;
    cairo_matrix_t toPixels = toCairo(m, scale_);
    cairo_matrix_t glyphSpace;
    cairo_matrix_init_scale(&glyphSpace, unitsPerPx, unitsPerPx);
    cairo_matrix_multiply(&placed.toPixels, &glyphSpace, &toPixels);
    placed.font = fontFor(size, field.bold, placed.toPixels);
    const float opacity = field.color.a / 255.0f * t.alpha;
    placed.r = field.color.r / 255.0;
    placed.g = field.color.g / 255.0;
    placed.b = field.color.b / 255.0;
    placed.a = opacity;
    if (!placed.font || !(px >= 0.5)) return placed;

    cairo_font_extents_t extents;
    cairo_scaled_font_extents(placed.font, &extents);
    const double lead = (field.lineHeight - 1) * size * 0.5;
    const std::string_view s = field.shown();
    size_t begin = 0;
    for (int line = 0;; ++line) {
        size_t end = s.find('\r', begin);
        if (end == std::string_view::npos) end = s.size();
        const double baseline = line * field.lineHeight * size + lead + extents.ascent;
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        if (end > begin &&
            cairo_scaled_font_text_to_glyphs(placed.font, 0, baseline, s.data() + begin,
                                             int(end - begin), &glyphs, &count, nullptr, nullptr,
                                             nullptr) == CAIRO_STATUS_SUCCESS) {
            cairo_text_extents_t te;
            cairo_scaled_font_glyph_extents(placed.font, glyphs, count, &te);
            const double pen = field.align == eng::Align::Left     ? 0.0
                               : field.align == eng::Align::Center ? -0.5 * te.x_advance
                                                                   : -te.x_advance;
            for (int i = 0; i < count; ++i) {
                glyphs[i].x += pen;
                placed.glyphs.push_back(glyphs[i]);
            }
            cairo_glyph_free(glyphs);
        }
        if (end >= s.size()) break;
        begin = end + 1;
    }
    return placed;
}

cairo_scaled_font_t* CairoFrame::fontFor(int size, bool bold, const cairo_matrix_t& m) {
    cairo_font_face_t* face = faces_[bold ? 1 : 0];
    if (!face) return nullptr;
    const auto key = std::make_tuple(size, bold, m.xx, m.yx, m.xy, m.yy);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    cairo_matrix_t fontMatrix, ctm;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init(&ctm, m.xx, m.yx, m.xy, m.yy, 0, 0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);
    cairo_font_options_destroy(options);
    fonts_.emplace(key, font);
    return font;
}

void CairoFrame::clear() {
    const eng::Color c = list_.clearColor;
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

void CairoFrame::fill(const DisplayList::Fill& f) {
    const float opacity = f.path.color.a / 255.0f * f.alpha;
    if (opacity <= 0 || f.path.points.empty()) return;
    const eng::Matrix& m = f.toScreen;
    const double s = scale_;
    size_t start = 0;
    for (uint16_t end : f.path.contourEnds) {
        for (size_t i = start; i < end; ++i) {
            const eng::Vec2 p = f.path.points[i];
            const double x = (m.a * p.x + m.c * p.y + m.tx) * s;
            const double y = (m.b * p.x + m.d * p.y + m.ty) * s;
            if (i == start)
                cairo_move_to(cr_, x, y);
            else
                cairo_line_to(cr_, x, y);
        }
        cairo_close_path(cr_);
        start = end;
    }
    const eng::Color c = f.path.color;
    cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, opacity);
    cairo_fill(cr_);
}

void CairoFrame::text(const PlacedText& t) {
    if (!t.font || t.glyphs.empty() || t.a <= 0) return;
    cairo_set_matrix(cr_, &t.toPixels);
    cairo_set_scaled_font(cr_, t.font);
    cairo_set_source_rgba(cr_, t.r, t.g, t.b, t.a);
    cairo_show_glyphs(cr_, t.glyphs.data(), int(t.glyphs.size()));
    cairo_identity_matrix(cr_);
}

void CairoFrame::picture(const Picture& p) {
    cairo_save(cr_);
    cairo_set_matrix(cr_, &p.toPixels);
    cairo_set_source_surface(cr_, p.surface, 0, 0);
    cairo_paint_with_alpha(cr_, p.alpha);
    cairo_restore(cr_);
}

void CairoFrame::draw() {
    for (const DisplayList::Op& op : list_.ops) {
        switch (op.kind) {
            case DisplayList::Kind::Clear:
                clear();
                break;
            case DisplayList::Kind::Fill:
                fill(list_.fills[op.index]);
                break;
            case DisplayList::Kind::Text:
                text(texts_[op.index]);
                break;
            case DisplayList::Kind::Picture:
                picture(pictures_[op.index]);
                break;
        }
    }
    cairo_surface_flush(surface_);
}

void CairoFrame::drawFills() {
    clear();
    for (const DisplayList::Fill& f : list_.fills) fill(f);
    cairo_surface_flush(surface_);
}

void CairoFrame::drawTexts() {
    for (const PlacedText& t : texts_) text(t);
    cairo_surface_flush(surface_);
}

eng::Image CairoFrame::picture() const {
    eng::Image out;
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    out.resize(w, h);
    const auto* in = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_));
    const int stride = cairo_image_surface_get_stride(surface_) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = in[y * stride + x];
            uint8_t* o = &out.rgba[(size_t(y) * w + x) * 4];
            o[0] = uint8_t(v >> 16);
            o[1] = uint8_t(v >> 8);
            o[2] = uint8_t(v);
            o[3] = 255;
        }
    return out;
}
