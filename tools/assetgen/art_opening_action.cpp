// The opening's climax pictures: the electric sparks, the two sliding halves of the
// decisive pose, the kick, and the logo shared with the title screen.
#include <cmath>

#include "art.h"
#include "figures.h"

namespace assetgen {

namespace {

// The dark outline colour used around the text and the shapes.
const Rgb kInk = Hex(0x1B1B2A);

// Jitters eight interior points at t = i/9 by up to ±26 horizontally and ±18 vertically, then ends
// exactly on (x1, y1). The path is stroked twice: first a blue band 8 wider, kept with
// stroke_preserve, then the pale core on top.
void Bolt(cairo_t* cr, Random& rnd, double x0, double y0, double x1, double y1, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    const int steps = 9;
    for (int i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        cairo_line_to(cr, x0 + (x1 - x0) * t + rnd.Uniform(-26, 26), y0 + (y1 - y0) * t + rnd.Uniform(-18, 18));
    }
    cairo_line_to(cr, x1, y1);
    SetColor(cr, Hex(0x29B6F6));
    cairo_set_line_width(cr, width + 8);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xFFFDE7));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Sparks(Canvas& c) {
    cairo_t* cr = c.cr();
    // A fixed seed makes the sparks identical on every run.
    Random rnd(99);
    for (int part = 0; part < 2; ++part) {
        // Two parts sit side by side, each kSparkPartWidth wide. Each part gets seven bolts
        // radiating from (x0 + 320, 190), starting on a 60 x 40 ellipse and ending on a 330 x 180
        // ellipse along the same random angle.
        const double x0 = part * assets::kSparkPartWidth;
        for (int i = 0; i < 7; ++i) {
            const double a = rnd.Uniform(0, 2 * M_PI);
            const double cx = x0 + 320, cy = 190;
            Bolt(cr, rnd, cx + std::cos(a) * 60, cy + std::sin(a) * 40, cx + std::cos(a) * 330,
                 cy + std::sin(a) * 180, rnd.Uniform(5, 9));
        }
    }
}

// Paints the whole surface dark, then fills every second one of `rays` equal wedges in the light
// colour; with 40 rays that is 20 light wedges of 9 degrees each. Spokes 1000 long reach past the
// picture's edges.
void SpeedBurst(cairo_t* cr, double cx, double cy, Rgb light, Rgb dark, int rays) {
    SetColor(cr, dark);
    cairo_paint(cr);
    SetColor(cr, light);
    for (int i = 0; i < rays; i += 2) {
        const double a0 = i * 2 * M_PI / rays, a1 = (i + 1) * 2 * M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * 1000, cy + std::sin(a0) * 1000);
        cairo_line_to(cr, cx + std::cos(a1) * 1000, cy + std::sin(a1) * 1000);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// A slanted band 640 x 240 clipped to a parallelogram, magenta around it.
void BandClip(cairo_t* cr) {
    cairo_move_to(cr, 40, 10);
    cairo_line_to(cr, 640, 10);
    cairo_line_to(cr, 600, 230);
    cairo_line_to(cr, 0, 230);
    cairo_close_path(cr);
    // clip_preserve leaves the band on the path. Callers must start a new path before drawing
    // inside it, and can later stroke it as a border.
    cairo_clip_preserve(cr);
}

void PoseTop(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    BandClip(cr);
    // Drops the band path left by BandClip, so the burst's fill does not include it.
    cairo_new_path(cr);
    SpeedBurst(cr, 200, 120, Hex(0x64B5F6), Hex(0x1565C0), 40);
    cairo_save(cr);
    cairo_translate(cr, 170, 330);
    cairo_scale(cr, 4.4, 4.4);
    Pose point;
    point.frontArm = 2.0;
    point.frontElbow = 0.1;
    point.backArm = -0.5;
    DrawHero(cr, point, Face::Determined);
    cairo_restore(cr);
    UseFont(cr, 74);
    OutlinedText(cr, words.strike, FitLeft(cr, words.strike, 310, c.width()), 150, Hex(0xFFEB3B), kInk, 12);
    // The clip is lifted and the band rebuilt before stroking, so the 8-wide border is drawn whole
    // instead of only its inner half.
    cairo_reset_clip(cr);
    BandClip(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void PoseBottom(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    BandClip(cr);
    cairo_new_path(cr);
    SpeedBurst(cr, 440, 120, Hex(0xEF9A9A), Hex(0xC62828), 40);
    cairo_save(cr);
    cairo_translate(cr, 470, 170);
    // The negative x scale mirrors the enemy horizontally.
    cairo_scale(cr, -3.6, 3.6);
    Pose shock;
    shock.frontArm = 2.7;
    shock.backArm = -2.6;
    DrawEnemy(cr, shock, Face::Surprised);
    cairo_restore(cr);
    UseFont(cr, 84);
    OutlinedText(cr, words.struck, 40, 160, Hex(0xFFFFFF), kInk, 12);
    // Same border pass as in PoseTop.
    cairo_reset_clip(cr);
    BandClip(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void Impact(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        // Sixteen points alternate between radius r and r/2 at steps of π/8, giving an
        // eight-pointed star. On the fresh path, the first line_to acts as a move_to.
        const double a = i * M_PI / 8, rr = (i % 2) ? r * 0.5 : r;
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xFFEB3B), Hex(0xE65100), 3);
}

}  // namespace

void DrawKicker(cairo_t* cr, double width, double height) {
    // Flying kick to the left; the kicking boot reaches the left edge.
    const double s = std::min(width / 150.0, height / 130.0);
    cairo_save(cr);
    cairo_translate(cr, width * 0.62, height * 0.52);
    cairo_scale(cr, -s, s);
    Pose kick;
    kick.lean = -0.7;
    kick.frontLeg = 1.75;
    kick.frontKnee = 0;
    kick.backLeg = -0.4;
    kick.backKnee = -1.4;
    kick.frontArm = -1.2;
    kick.frontElbow = 0.8;
    kick.backArm = 2.2;
    kick.backElbow = 0.6;
    DrawHero(cr, kick, Face::Shout);
    cairo_restore(cr);
}

void DrawKicked(cairo_t* cr, double width, double height) {
    // The enemy knocked back to the left, the impact star on its right.
    const double s = std::min(width / 160.0, height / 110.0);
    Impact(cr, width * 0.78, height * 0.5, 24 * s);
    cairo_save(cr);
    cairo_translate(cr, width * 0.42, height * 0.58);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, s, s);
    Pose flung;
    flung.frontArm = 2.5;
    flung.backArm = 3.0;
    flung.frontLeg = 1.2;
    flung.backLeg = 0.8;
    DrawEnemy(cr, flung, Face::Hurt);
    cairo_restore(cr);
}

void DrawLogo(cairo_t* cr, const std::string& name, double cx, double baseline, double size, double maxWidth) {
    UseFont(cr, size);
    // Shrinks the size when the measured width plus a 12% margin exceeds maxWidth. For example, a
    // 600-wide name at size 108 against 640 needs 672, so the size becomes 108 × 640 / 672 ≈
    // 102.9. The font is then set again at the new size.
    if (TextWidth(cr, name) * 1.12 > maxWidth) size *= maxWidth / (TextWidth(cr, name) * 1.12);
    UseFont(cr, size);
    const double w = TextWidth(cr, name);
    const double x = cx - w / 2;
    // Shadow, thick outline, then a warm gradient fill.
    cairo_new_path(cr);
    // The shadow copy is offset by 6% of the size down and right, then stroked thick and filled
    // black.
    cairo_move_to(cr, x + size * 0.06, baseline + size * 0.06);
    cairo_text_path(cr, name.c_str());
    SetColor(cr, Hex(0x000000));
    cairo_set_line_width(cr, size * 0.2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, name.c_str());
    SetColor(cr, Hex(0xFFFFFF));
    // A wide white stroke and then a narrower ink stroke leave a white rim outside the ink line.
    // The fill that follows covers the inside.
    cairo_set_line_width(cr, size * 0.16);
    cairo_stroke_preserve(cr);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.07);
    cairo_stroke_preserve(cr);
    // The gradient runs from 0.85 × size above the baseline down to the baseline.
    cairo_pattern_t* g = VerticalGradient(baseline - size * 0.85, baseline, Hex(0xFFEB3B), Hex(0xE53935));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

namespace {

void Logo(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    // Centred on the picture, with its baseline at 120, size 108 and the full picture width as the
    // limit.
    DrawLogo(cr, words.name, c.width() / 2.0, 120, 108, c.width());
    UseFont(cr, 22);
    const std::string sub = words.subtitle;
    OutlinedText(cr, sub, (c.width() - TextWidth(cr, sub)) / 2, 160, Hex(0xFFFFFF), kInk, 6);
}

}  // namespace

void DrawOpeningAction(Pack& pack) {
    pack.Picture("BMP/biribiri.bmp", Sparks);
    // The lambdas capture pack by reference to read its words.
    pack.Picture("BMP/kime1.bmp", [&](Canvas& c) { PoseTop(c, pack.words()); });
    pack.Picture("BMP/kime2.bmp", [&](Canvas& c) { PoseBottom(c, pack.words()); });
    pack.Picture("BMP/keri1.bmp", [](Canvas& c) { DrawKicker(c.cr(), c.width(), c.height()); });
    pack.Picture("BMP/keri2.bmp", [](Canvas& c) { DrawKicked(c.cr(), c.width(), c.height()); });
    pack.Picture("BMP/surado.bmp", [&](Canvas& c) { Logo(c, pack.words()); });
}

}  // namespace assetgen
