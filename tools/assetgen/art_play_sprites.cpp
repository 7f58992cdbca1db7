// The play field's small pictures: the enemy's eleven 32 x 32 frames, the six block
// kinds at their footprints and the thrower's four poses.
#include <array>
#include <cmath>

#include "art.h"
#include "figures.h"

namespace assetgen {

namespace {

// Shared outline colour for the blocks.
const Rgb kInk = Hex(0x1B1B2A);

// An enemy frame: the figure scaled into 32 x 32, feet on the bottom edge.
void EnemyFrame(Canvas& c, const Pose& pose, Face face, bool mirrored, double squash = 1.0) {
    // The transforms map the figure's point (4, 21) to (16, 31): horizontally centred, at the
    // bottom row. Scaling happens around that point, so squash shortens the figure towards its
    // feet, and the mirror flips it about x = 16. The transforms stay on the context, so a caller
    // that draws afterwards must save and restore.
    cairo_t* cr = c.cr();
    cairo_translate(cr, 16, 31);
    if (mirrored) cairo_scale(cr, -1, 1);
    cairo_scale(cr, 0.4, 0.4 * squash);
    cairo_translate(cr, -4, -21);
    DrawEnemy(cr, pose, face);
}

Pose Walk(bool second) {
    Pose p;
    // The two frames are mirror swings: when second is true, the legs move from ±0.6 to ∓0.6 and
    // the arms from ∓0.7 to ±0.7, and the back limbs always oppose the front ones.
    p.frontLeg = second ? -0.6 : 0.6;
    p.backLeg = -p.frontLeg;
    p.frontArm = second ? 0.7 : -0.7;
    p.backArm = -p.frontArm;
    p.frontElbow = p.backElbow = 0.8;
    return p;
}

Pose Climb(bool second) {
    Pose p;
    p.lean = -0.15;
    // The two frames swap each value between the front and back limbs, so the reaching arm and the
    // raised knee alternate sides.
    p.frontArm = second ? 2.9 : 2.3;
    p.backArm = second ? 2.3 : 2.9;
    p.frontElbow = p.backElbow = 0.3;
    p.frontLeg = second ? 1.0 : 0.1;
    p.frontKnee = second ? -1.4 : -0.2;
    p.backLeg = second ? 0.1 : 1.0;
    p.backKnee = second ? -0.2 : -1.4;
    return p;
}

void Sparkles(cairo_t* cr, double cx, double cy, double radius, int count, double size) {
    // Places count eight-point stars evenly around a circle, rotated by 0.4 rad. Their points
    // alternate between size and 0.35 × size.
    SetColor(cr, Hex(0xFFE082));
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * M_PI / count + 0.4;
        const double x = cx + std::cos(a) * radius, y = cy + std::sin(a) * radius;
        cairo_new_path(cr);
        for (int k = 0; k < 8; ++k) {
            const double b = k * M_PI / 4, r = (k % 2) ? size * 0.35 : size;
            cairo_line_to(cr, x + std::cos(b) * r, y + std::sin(b) * r);
        }
        cairo_close_path(cr);
        // Each star is filled, then outlined, and then the fill colour is set again for the next
        // star.
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x8A5A00));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        SetColor(cr, Hex(0xFFE082));
    }
}

void DyingFrame(Canvas& c, int step) {
    cairo_t* cr = c.cr();
    // Steps 0 to 3 flatten the figure: squash is 1, 0.8, 0.6, then 0.4. Odd steps are mirrored.
    // Any step from 4 up falls through to the dust frame.
    if (step < 4) {
        // save and restore keep EnemyFrame's transforms from reaching the sparkles, which use
        // plain pixel coordinates.
        cairo_save(cr);
        const double squash = 1.0 - 0.2 * step;
        Pose flail;
        flail.frontArm = 2.4 - step * 0.3;
        flail.backArm = -2.4 + step * 0.3;
        flail.frontLeg = 0.7;
        flail.backLeg = -0.7;
        EnemyFrame(c, flail, Face::Hurt, step % 2 == 1, squash);
        cairo_restore(cr);
        // The sparkle centre follows the squash downwards: y = 30 − 26 × squash gives 4 at step 0
        // and 19.6 at step 3. The ring radius grows from 7 to 10.
        Sparkles(cr, 16, 30 - 26 * (1.0 - 0.2 * step), 7 + step, 3, 3.2);
        return;
    }
    // Last frame: a puff of dust with a tiny soul floating off.
    for (const auto& p : {std::array<double, 3>{10, 24, 7}, {22, 24, 7}, {16, 19, 8}, {16, 27, 6}}) {
        cairo_new_path(cr);
        cairo_arc(cr, p[0], p[1], p[2], 0, 2 * M_PI);
        FillStroke(cr, Hex(0xE0E0E0), Hex(0x757575), 1.2);
    }
    // A small curved shape above the dust, closed back to (12, 12).
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 12);
    cairo_curve_to(cr, 12, 2, 22, 2, 22, 10);
    cairo_curve_to(cr, 22, 14, 20, 14, 18, 12);
    cairo_curve_to(cr, 16, 16, 14, 14, 12, 12);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xFFFFFF), Hex(0x8E44AD), 1.2);
}

// Blocks --------------------------------------------------------------------------

void Drum(Canvas& c) {
    cairo_t* cr = c.cr();
    // An oil drum lying on its side.
    RoundedRect(cr, 1, 1, 62, 30, 6);
    cairo_pattern_t* g = VerticalGradient(1, 31, Hex(0x5DADE2), Hex(0x154360));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Four dark hoops 16 px apart, filled in one call.
    for (double x : {8.0, 24.0, 40.0, 56.0}) {
        cairo_rectangle(cr, x - 1.5, 2, 3, 28);
    }
    SetColor(cr, Hex(0x0B2A40));
    cairo_fill(cr);
    SetColor(cr, Hex(0xFFFFFF), 0.55);
    cairo_rectangle(cr, 4, 6, 56, 3);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 20, 5, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFC61A));
    cairo_fill(cr);
}

void Dumbbell(Canvas& c) {
    cairo_t* cr = c.cr();
    // The bar is drawn first so the two weights, at x 1 and 45, cover its ends.
    cairo_rectangle(cr, 10, 12, 44, 8);
    cairo_pattern_t* bar = VerticalGradient(12, 20, Hex(0xE0E0E0), Hex(0x616161));
    cairo_set_source(cr, bar);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bar);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double x : {1.0, 45.0}) {
        RoundedRect(cr, x, 1, 18, 30, 4);
        cairo_pattern_t* w = VerticalGradient(1, 31, Hex(0x5D6D7E), Hex(0x17202A));
        cairo_set_source(cr, w);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(w);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        SetColor(cr, Hex(0xFFFFFF), 0.35);
        cairo_rectangle(cr, x + 3, 4, 3, 24);
        cairo_fill(cr);
    }
    UseFont(cr, 11);
    // A small label on the bar between the weights.
    OutlinedText(cr, "1t", 27, 10, Hex(0xFFFFFF), kInk, 2);
}

void Girder(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgb steel = Hex(0xD35400), dark = Hex(0x873600);
    // The girder is 96 × 32: the top and bottom flanges are filled in steel, then the web between
    // them is filled darker.
    cairo_rectangle(cr, 1, 1, 94, 7);
    cairo_rectangle(cr, 1, 24, 94, 7);
    SetColor(cr, steel);
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 8, 94, 16);
    SetColor(cr, dark);
    cairo_fill(cr);
    // Lightening holes in the web and rivets on the flanges.
    for (double x = 12; x < 96; x += 24) {
        cairo_new_path(cr);
        cairo_arc(cr, x, 16, 5, 0, 2 * M_PI);
        SetColor(cr, Hex(0x4A1E00));
        cairo_fill(cr);
    }
    SetColor(cr, Hex(0xF5B041));
    for (double x = 5; x < 96; x += 8) {
        cairo_rectangle(cr, x, 3, 2, 2);
        cairo_rectangle(cr, x, 27, 2, 2);
    }
    cairo_fill(cr);
    // A final outline around the whole 94 × 30 body.
    cairo_rectangle(cr, 1, 1, 94, 30);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Washtub(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 1, 9);
    cairo_line_to(cr, 31, 9);
    cairo_line_to(cr, 27, 30);
    cairo_line_to(cr, 5, 30);
    cairo_close_path(cr);
    // Horizontal gradient across the 32 px width, brightest at 35%, which puts the shine left of
    // centre.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 32, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.58, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0.35, 0.95, 0.96, 0.97);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.48, 0.5);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The arc is built under a scaled transform, which makes an ellipse 31 wide and 8 tall. The
    // transform is restored before FillStroke, so the outline keeps an even width instead of being
    // scaled.
    cairo_save(cr);
    cairo_translate(cr, 16, 9);
    cairo_scale(cr, 15.5, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillStroke(cr, Hex(0x7F8C8D), kInk, 1.8);
    cairo_rectangle(cr, 4, 18, 24, 2);
    SetColor(cr, Hex(0x5D6D7E));
    cairo_fill(cr);
}

void Rock(Canvas& c) {
    cairo_t* cr = c.cr();
    // Eight fixed points give an irregular outline inside the 32 px square.
    const double pts[][2] = {{3, 20}, {6, 8}, {14, 2}, {24, 4}, {30, 12}, {31, 24}, {24, 31}, {8, 31}};
    cairo_new_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    // The light centre of the radial gradient is offset up and left at (11, 9), so the lower right
    // is darker.
    cairo_pattern_t* g = cairo_pattern_create_radial(11, 9, 2, 16, 16, 20);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.73, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.33, 0.31, 0.3);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 14, 6);
    cairo_line_to(cr, 17, 14);
    cairo_line_to(cr, 25, 18);
    cairo_move_to(cr, 9, 22);
    cairo_line_to(cr, 15, 26);
    SetColor(cr, Hex(0x3E3A36));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

void Log(Canvas& c) {
    cairo_t* cr = c.cr();
    // The log stands upright in a 32 × 96 footprint.
    RoundedRect(cr, 2, 1, 28, 94, 5);
    cairo_pattern_t* g = cairo_pattern_create_linear(2, 0, 30, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.22, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 0.4, 0.62, 0.42, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.18, 0.08);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Bark lines and a knot.
    Random rnd(5);
    SetColor(cr, Hex(0x3B2412));
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 9; ++i) {
        const double x = rnd.Uniform(6, 26), y = rnd.Uniform(8, 80);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rnd.Uniform(-1, 1), y + rnd.Uniform(8, 14));
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 19, 58, 3, 0, 2 * M_PI);
    FillStroke(cr, Hex(0x4E342E), kInk, 1);
    // Cut top showing the rings.
    cairo_new_path(cr);
    // Same scaled-arc method as the washtub rim: a 26 × 9 ellipse for the cut end, then a smaller
    // 12 × 4 ring inside it.
    cairo_save(cr);
    cairo_translate(cr, 16, 6);
    cairo_scale(cr, 13, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillStroke(cr, Hex(0xE6C28A), kInk, 1.5);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 16, 6);
    cairo_scale(cr, 6, 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex(0xA1774A));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Thrower -------------------------------------------------------------------------

void Thrower(Canvas& c) {
    cairo_t* cr = c.cr();
    // Four poses with every unset field left at Pose's default: 0 barely opens the arms, 1 raises
    // both arms bent with knees bent, 2 lifts both arms straight up, and 3 leans forward with the
    // arms out.
    Pose poses[4];
    poses[0].frontArm = 0.15;
    poses[0].backArm = -0.15;
    poses[1].frontArm = 2.0;
    poses[1].frontElbow = 1.6;
    poses[1].backArm = 2.0;
    poses[1].backElbow = 1.6;
    poses[1].frontLeg = 0.35;
    poses[1].frontKnee = -0.7;
    poses[1].backLeg = -0.2;
    poses[1].backKnee = -0.5;
    poses[2].frontArm = 3.0;
    poses[2].frontElbow = 0.1;
    poses[2].backArm = 3.1;
    poses[2].backElbow = 0.1;
    poses[2].lean = -0.12;
    poses[3].lean = 0.45;
    poses[3].frontArm = 1.7;
    poses[3].frontElbow = 0.1;
    poses[3].backArm = 1.4;
    poses[3].backElbow = 0.2;
    poses[3].frontLeg = 0.5;
    poses[3].frontKnee = -0.3;
    poses[3].backLeg = -0.5;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Frame i is centred at x = 32i + 16 in one strip. The negative x scale mirrors the
        // figure. Shifting by −42 in the scaled units puts the figure's point (0, 42) on the
        // bottom edge, y = 32.
        cairo_translate(cr, 32 * i + 16, 32);
        cairo_scale(cr, -0.3, 0.3);  // facing left, towards the building
        cairo_translate(cr, 0, -42);
        // Only the last pose uses the shouting face.
        DrawHero(cr, poses[i], i == 3 ? Face::Shout : Face::Determined);
        cairo_restore(cr);
    }
}

}  // namespace

void DrawPlaySprites(Pack& pack) {
    struct Frame {
        const char* path;
        int kind;  // 0 climb, 1 walk right, 2 walk left, 3 dying
        int step;
    };
    // File names do not follow frame order. Climb step 1 goes to teki01 and step 0 to teki02, and
    // the left walk uses teki06 before teki05. The table alone sets the mapping.
    const Frame frames[] = {
        {"gra/teki/teki01.bmp", 0, 1}, {"gra/teki/teki02.bmp", 0, 0}, {"gra/teki/teki03.bmp", 1, 0},
        {"gra/teki/teki04.bmp", 1, 1}, {"gra/teki/teki06.bmp", 2, 0}, {"gra/teki/teki05.bmp", 2, 1},
        {"gra/teki/teki07.bmp", 3, 0}, {"gra/teki/teki09.bmp", 3, 1}, {"gra/teki/teki10.bmp", 3, 2},
        {"gra/teki/teki12.bmp", 3, 3}, {"gra/teki/teki14.bmp", 3, 4},
    };
    for (const Frame& f : frames)
        pack.Picture(f.path, [&f](Canvas& c) {
            switch (f.kind) {
                case 0: EnemyFrame(c, Climb(f.step == 1), Face::Determined, false); break;
                case 1: EnemyFrame(c, Walk(f.step == 1), Face::Calm, false); break;
                case 2: EnemyFrame(c, Walk(f.step == 1), Face::Calm, true); break;
                default: DyingFrame(c, f.step); break;
            }
        });
    // The six block kinds follow, each with its own footprint: 64 × 32, 64 × 32, 96 × 32, 32 × 32,
    // 32 × 32 and 32 × 96.
    pack.Picture("gra/block/doram.bmp", Drum);
    pack.Picture("gra/block/arei.bmp", Dumbbell);
    pack.Picture("gra/block/tekkou.bmp", Girder);
    pack.Picture("gra/block/tarai01.bmp", Washtub);
    pack.Picture("gra/block/iwa01.bmp", Rock);
    pack.Picture("gra/block/maru.bmp", Log);
    pack.Picture(assets::kThrower.path, Thrower);
}

}  // namespace assetgen
