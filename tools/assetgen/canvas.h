// A cairo drawing surface for one picture, drawn at a whole number of device pixels
// per picture pixel, with the shared font and small drawing helpers, and the
// conversion of its anti-aliased pixels to colour-keyed pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
    double r, g, b;
};

// Colour from 0xRRGGBB.
Rgb Hex(uint32_t rgb);
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Drawing happens in the picture's own coordinates (width x height); the surface holds
// scale x scale device pixels for each of them.
class Canvas {
public:
    Canvas(int width, int height, int scale = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }
    int pixelWidth() const { return width_ * scale_; }
    int pixelHeight() const { return height_ * scale_; }

    // The surface's pixels (pixelWidth x pixelHeight) as 0xRRGGBB, top-down: magenta
    // where alpha is below one half, the un-premultiplied colour elsewhere (never
    // magenta itself).
    std::vector<uint32_t> KeyedPixels() const;

private:
    int width_;
    int height_;
    int scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

inline constexpr uint32_t kKeyColor = 0xFF00FF;

// Selects the IPA Gothic face, unhinted, at the given size in picture pixels.
void UseFont(cairo_t* cr, double size);

// Text drawn with its left end of the baseline at (x, y): a dark outline of the
// given width under a fill.
void OutlinedText(cairo_t* cr, const std::string& utf8, double x, double y, Rgb fill,
                  Rgb outline, double outlineWidth);
// Width of a text in the current font.
double TextWidth(cairo_t* cr, const std::string& utf8);
// x, or as far left as a text starting at x needs so as to end 10 pixels before right.
double FitLeft(cairo_t* cr, const std::string& utf8, double x, double right);

// Path helpers.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with colour c and strokes it with a dark outline.
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double lineWidth);
// A thick round-capped segment with an outline: used for limbs.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb fill,
          Rgb line, double lineWidth);
// A vertical linear gradient from top colour to bottom colour over y0..y1.
cairo_pattern_t* VerticalGradient(double y0, double y1, Rgb top, Rgb bottom);

// Deterministic pseudo-random numbers for scattering details.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t Next();
    double Uniform(double lo, double hi);  // in [lo, hi)

private:
    uint32_t state_;
};

}  // namespace assetgen
