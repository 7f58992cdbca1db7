// Cairo surfaces, the shared font and the colour-key conversion of pixels.
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace assetgen {

namespace {

// Loads the face once on first use and gives every later caller the same face; if loading throws,
// the static stays uninitialised and the next call tries again.
constexpr const char* kFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

cairo_font_face_t* SharedFace() {
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        FT_Face ftFace = nullptr;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontPath, 0, &ftFace) != 0)
            throw std::runtime_error(std::string("cannot load font ") + kFontPath);
        return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    }();
    return face;
}

}  // namespace

Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The surface is sized in device pixels and the context is scaled once, so a 200x100 canvas at
// scale 3 holds 600x300 pixels while drawing still uses 0..200 and 0..100.
Canvas::Canvas(int width, int height, int scale)
    : width_(width), height_(height), scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale)),
      cr_(cairo_create(surface_)) {
    cairo_scale(cr_, scale, scale);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<uint32_t> Canvas::KeyedPixels() const {
    // Pending drawing must reach memory before the raw data is read.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const int width = pixelWidth(), height = pixelHeight();
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t rgb = kKeyColor;
            // A pixel at least half opaque keeps a colour and a fainter one becomes the key; a
            // colour equal to the key is moved to 0xFE00FF so it stays visible.
            if (a == 255) {
                rgb = p & 0xFFFFFF;
                if (rgb == kKeyColor) rgb = 0xFE00FF;
            } else if (a >= 128) {
                // Undoes cairo's premultiplied alpha with rounding: alpha 128 and stored 64 give
                // (16320 + 64) / 128 = 128.
                auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                rgb = un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
                if (rgb == kKeyColor) rgb = 0xFE00FF;
            }
            out.push_back(rgb);
        }
    }
    return out;
}

void UseFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, SharedFace());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted shapes and unrounded metrics keep text widths in proportion to the scale.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void OutlinedText(cairo_t* cr, const std::string& utf8, double x, double y, Rgb fill,
                  Rgb outline, double outlineWidth) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    // The outline is stroked before the fill so the fill covers its inner half; a width of 0 skips
    // it.
    if (outlineWidth > 0) {
        SetColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
}

double TextWidth(cairo_t* cr, const std::string& utf8) {
    cairo_text_extents_t extents;
    // Measures with the font set on cr, so UseFont must come first.
    cairo_text_extents(cr, utf8.c_str(), &extents);
    return extents.x_advance;
}

double FitLeft(cairo_t* cr, const std::string& utf8, double x, double right) {
    // x 100, right 300 and a 250-wide text give min(100, 40) = 40; a text wider than right - 10
    // gives a negative x.
    return std::min(x, right - 10 - TextWidth(cr, utf8));
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A new sub-path keeps the shape from joining a current point; the corners run clockwise from
    // the top-right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double lineWidth) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb fill,
          Rgb line, double lineWidth) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColor(cr, line);
    // Strokes twice, first wide in the outline colour and then at width in the fill colour, which
    // leaves lineWidth of outline on each side: width 7 with lineWidth 2 first strokes 11.
    cairo_set_line_width(cr, width + 2 * lineWidth);
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

cairo_pattern_t* VerticalGradient(double y0, double y1, Rgb top, Rgb bottom) {
    // The caller owns the returned pattern and must destroy it.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    return p;
}

uint32_t Random::Next() {
    // Xorshift steps; a zero state would stay zero, which the constructor avoids.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Random::Uniform(double lo, double hi) {
    // Dividing by 2^32 keeps the fraction in [0, 1), so the result never reaches hi.
    return lo + (hi - lo) * (Next() / 4294967296.0);
}

}  // namespace assetgen
