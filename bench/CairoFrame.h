#pragma once
#include <cairo.h>

#include <map>
#include <tuple>
#include <vector>

#include "DisplayList.h"
#include "engine/Bitmap.h"

// A recorded frame drawn by cairo onto an image surface kept from frame to frame, as the
// reference our canvas is measured against: even-odd fills with cairo's default
// anti-aliasing, and texts through FreeType in scaled fonts made once, at the sizes our
// canvas renders its glyphs at.
class CairoFrame {
  public:
    CairoFrame(const DisplayList& list, int width, int height, float pixelsPerUnit,
               const char* fontFamily);
    ~CairoFrame();
    CairoFrame(const CairoFrame&) = delete;
    CairoFrame& operator=(const CairoFrame&) = delete;

    void draw();  // the whole frame
    void clear();
    void drawFills();  // the clear and the fills alone
    void drawTexts();  // the texts alone, over what is there
    // The surface's pixels in our image's byte order.
    eng::Image picture() const;

  private:
    struct PlacedText {
        cairo_scaled_font_t* font;
        cairo_matrix_t toPixels;
        std::vector<cairo_glyph_t> glyphs;
        double r, g, b, a;
    };
    struct Picture {
        cairo_surface_t* surface;
        cairo_matrix_t toPixels;
        double alpha;
    };

    void fill(const DisplayList::Fill& f);
    void text(const PlacedText& t);
    void picture(const Picture& p);
    cairo_scaled_font_t* fontFor(int size, bool bold, const cairo_matrix_t& toPixels);
    PlacedText place(const DisplayList::Text& t);

    const DisplayList& list_;
    float scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    cairo_font_face_t* faces_[2] = {nullptr, nullptr};  // regular, bold
    std::map<std::tuple<int, bool, double, double, double, double>, cairo_scaled_font_t*> fonts_;
    std::vector<PlacedText> texts_;  // by the list's text index
    std::vector<Picture> pictures_;
};
