// The opening's full-screen close-ups: three of the hero as he sets off, three of
// the enemy as the danger grows. They are blended over black, so they are opaque.
#include <cmath>

#include "art.h"
#include "figures.h"

namespace assetgen {

namespace {

// The dark outline colour for the eyes and the text.
const Rgb kInk = Hex(0x1B1B2A);

// Same wedge pattern as SpeedBurst in the action pictures: a fills everything, then every second
// one of count wedges is filled with b. The 900-long spokes reach past the edges.
void Rays(cairo_t* cr, double cx, double cy, Rgb a, Rgb b, int count) {
    SetColor(cr, a);
    cairo_paint(cr);
    SetColor(cr, b);
    for (int i = 0; i < count; i += 2) {
        const double a0 = i * 2 * M_PI / count, a1 = (i + 1) * 2 * M_PI / count;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * 900, cy + std::sin(a0) * 900);
        cairo_line_to(cr, cx + std::cos(a1) * 900, cy + std::sin(a1) * 900);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void Eye(cairo_t* cr, double x, double y, double w, double h, Rgb iris, bool slit) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The unit circle is scaled inside save and restore, so the path is an ellipse while the
    // stroke after restore keeps an even width of 8.
    cairo_scale(cr, w, h);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillStroke(cr, Hex(0xFFFFFF), kInk, 8);
    cairo_new_path(cr);
    // A slit iris is a narrow ellipse 0.12w x 0.8h, shifted right by 0.15w. Otherwise the iris is
    // a circle of radius 0.55h, shifted right by 0.2w.
    if (slit) {
        cairo_save(cr);
        cairo_translate(cr, x + w * 0.15, y);
        cairo_scale(cr, w * 0.12, h * 0.8);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    } else {
        cairo_arc(cr, x + w * 0.2, y, h * 0.55, 0, 2 * M_PI);
    }
    SetColor(cr, iris);
    cairo_fill(cr);
    cairo_new_path(cr);
    // A small highlight circle above and right of centre, drawn over the iris.
    cairo_arc(cr, x + w * 0.05, y - h * 0.25, h * 0.15, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
}

void HeroEyes(Canvas& c) {
    cairo_t* cr = c.cr();
    Rays(cr, 320, 240, Hex(0xF6C89F), Hex(0xEDB88A), 36);
    // side -1 and 1 place mirrored eyes and brows 150 pixels either side of x 320.
    for (int side = -1; side <= 1; side += 2) {
        Eye(cr, 320 + side * 150, 260, 95, 70, Hex(0x3E2723), false);
        // Fierce brows.
        cairo_new_path(cr);
        cairo_move_to(cr, 320 + side * 60, 170);
        cairo_line_to(cr, 320 + side * 250, 130);
        cairo_line_to(cr, 320 + side * 250, 160);
        cairo_line_to(cr, 320 + side * 60, 195);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x3E2723));
        cairo_fill(cr);
    }
    // The hat brim across the top.
    cairo_rectangle(cr, 0, 0, 640, 70);
    FillStroke(cr, Hex(0xE0A000), kInk, 8);
}

void HeroFace(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    Rays(cr, 320, 240, Hex(0x1565C0), Hex(0x1E88E5), 48);
    cairo_save(cr);
    // The hero, unposed, is scaled nine times from an anchor at (300, 700) to fill the picture as
    // a close-up.
    cairo_translate(cr, 300, 700);
    cairo_scale(cr, 9, 9);
    DrawHero(cr, Pose{}, Face::Determined);
    cairo_restore(cr);
    UseFont(cr, 60);
    OutlinedText(cr, words.heroThinks, FitLeft(cr, words.heroThinks, 420, c.width()), 440, Hex(0xFFFFFF), kInk, 10);
}

void HeroSetsOff(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    Rays(cr, 320, 260, Hex(0xFFE082), Hex(0xFFB300), 40);
    cairo_save(cr);
    cairo_translate(cr, 300, 300);
    cairo_scale(cr, 3.2, 3.2);
    // Starts from running phase 0.25, then overrides the front arm.
    Pose go = RunPose(0.25);
    go.frontArm = 2.2;
    go.frontElbow = 0.2;
    DrawHero(cr, go, Face::Shout);
    cairo_restore(cr);
    UseFont(cr, 64);
    OutlinedText(cr, words.heroSetsOff, FitLeft(cr, words.heroSetsOff, 360, c.width()), 130, Hex(0xE53935), Hex(0xFFFFFF), 10);
}

void EnemyEyes(Canvas& c) {
    cairo_t* cr = c.cr();
    Rays(cr, 320, 240, Hex(0x4A235A), Hex(0x5B2C6F), 36);
    for (int side = -1; side <= 1; side += 2) {
        // Slit irises here, where the hero's eyes are round.
        Eye(cr, 320 + side * 150, 250, 110, 90, Hex(0xC62828), true);
        cairo_new_path(cr);
        cairo_move_to(cr, 320 + side * 40, 175);
        cairo_line_to(cr, 320 + side * 270, 120);
        cairo_line_to(cr, 320 + side * 270, 145);
        cairo_line_to(cr, 320 + side * 40, 200);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x1B0A22));
        cairo_fill(cr);
    }
}

void EnemyGrin(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    Rays(cr, 320, 240, Hex(0x7B1FA2), Hex(0x6A1B9A), 48);
    cairo_save(cr);
    cairo_translate(cr, 250, 560);
    cairo_scale(cr, 9.5, 9.5);
    DrawEnemy(cr, Pose{}, Face::Determined);
    cairo_restore(cr);
    UseFont(cr, 56);
    OutlinedText(cr, words.enemyGrins, 30, 440, Hex(0xCE93D8), kInk, 10);
}

void EnemyHorde(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* sky = VerticalGradient(0, 480, Hex(0xB71C1C), Hex(0x311B92));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Building frame crawling with enemies.
    SetColor(cr, Hex(0x1A0A14));
    cairo_rectangle(cr, 140, 60, 360, 420);
    cairo_fill(cr);
    SetColor(cr, Hex(0x3D1F33));
    // Dividers 6 pixels thick: horizontal ones every 60 down from 60, and six vertical ones at x =
    // 140, 212 … 500.
    for (double y = 60; y < 480; y += 60) cairo_rectangle(cr, 140, y, 360, 6);
    for (double x = 140; x <= 500; x += 72) cairo_rectangle(cr, x, 60, 6, 420);
    cairo_fill(cr);
    // Seed 17 gives a fixed crowd of 16 enemies. Rows cycle through seven heights, 82, 142 … 442,
    // and odd and even ones face opposite ways through the sign of the x scale.
    Random rnd(17);
    for (int i = 0; i < 16; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rnd.Uniform(150, 490), 100 + (i % 7) * 60 - 18);
        const double s = rnd.Uniform(0.7, 0.9);
        cairo_scale(cr, (i % 2) ? s : -s, s);
        DrawEnemy(cr, RunPose(rnd.Uniform(0, 1)), Face::Shout);
        cairo_restore(cr);
    }
    UseFont(cr, 60);
    OutlinedText(cr, words.danger, 20, 90, Hex(0xFFEB3B), kInk, 10);
}

}  // namespace

void DrawOpeningCloseUps(Pack& pack) {
    pack.Picture("BMP/mup1.bmp", HeroEyes);
    // The words are fetched once and captured by reference by the lambdas below.
    const Words& words = pack.words();
    pack.Picture("BMP/mup2.bmp", [&](Canvas& c) { HeroFace(c, words); });
    pack.Picture("BMP/mup3.bmp", [&](Canvas& c) { HeroSetsOff(c, words); });
    pack.Picture("BMP/tup1.bmp", EnemyEyes);
    pack.Picture("BMP/tup2.bmp", [&](Canvas& c) { EnemyGrin(c, words); });
    pack.Picture("BMP/tup3.bmp", [&](Canvas& c) { EnemyHorde(c, words); });
}

}  // namespace assetgen
