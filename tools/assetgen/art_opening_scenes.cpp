// The opening's scenery and story pictures: the scrolling street, the hero at rest,
// the captured princess, the enemy gang, the two running strips, the caption column
// and the notice strip.
#include <cmath>

#include "art.h"
#include "figures.h"

namespace assetgen {

namespace {

// Every tiled mark spacing on the street (100 for lanes, 40 for slabs) divides this width, so the
// pattern continues across the seam.
constexpr int kStreetWidth = 800;

// Calls draw at x, x - width and x + width so that a strip tiles without a seam.
template <typename F>
void Wrapped(cairo_t* cr, F draw) {
    // Drawing at three shifts makes anything crossing one edge reappear at the other. For example,
    // a building at x 780, 52 wide, also lands at -20 and fills the left edge.
    for (int shift : {-kStreetWidth, 0, kStreetWidth}) {
        cairo_save(cr);
        cairo_translate(cr, shift, 0);
        draw();
        cairo_restore(cr);
    }
}

void Street(Canvas& c) {
    cairo_t* cr = c.cr();
    // The sky gradient ends at 330, where the pavement begins.
    cairo_pattern_t* sky = VerticalGradient(0, 330, Hex(0x4FA3E8), Hex(0xFCE9C5));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Seed 11 gives a fixed skyline.
    Random rnd(11);
    // Far skyline.
    for (double x = 0; x < kStreetWidth; x += 60) {
        // Buildings stand every 60 pixels and are 52 wide, leaving 8-pixel gaps. The height is
        // drawn before Wrapped, so all three copies share it and each building uses one random
        // value. The windows are 6 x 7 on a 12 x 14 grid.
        const double w = 52, top = rnd.Uniform(150, 250);
        Wrapped(cr, [&] {
            SetColor(cr, Hex(0x9DB4CC));
            cairo_rectangle(cr, x, top, w, 330 - top);
            cairo_fill(cr);
            SetColor(cr, Hex(0xBFD1E3));
            for (double wy = top + 8; wy < 320; wy += 14)
                for (double wx = x + 6; wx < x + w - 6; wx += 12) cairo_rectangle(cr, wx, wy, 6, 7);
            cairo_fill(cr);
        });
    }
    // The site: a skeleton of girders with a crane, in the middle of the strip.
    Wrapped(cr, [&] {
        SetColor(cr, Hex(0xC0392B));
        // Five girder columns from x 300 to 500, with beams every 46 pixels from y 110.
        for (double x = 300; x <= 500; x += 50) cairo_rectangle(cr, x, 110, 7, 230);
        for (double y = 110; y < 340; y += 46) cairo_rectangle(cr, 300, y, 207, 6);
        cairo_fill(cr);
        SetColor(cr, Hex(0xF39C12));
        // The crane mast and jib, with a hook line hanging from x 440.
        cairo_rectangle(cr, 560, 40, 10, 300);
        cairo_rectangle(cr, 420, 34, 220, 9);
        cairo_fill(cr);
        SetColor(cr, Hex(0x7A5320));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 440, 43);
        cairo_line_to(cr, 440, 120);
        cairo_stroke(cr);
    });
    // Pavement, kerb and road with lane marks every 100 pixels (a divisor of the width).
    SetColor(cr, Hex(0xBDB5A6));
    // The ground is drawn once across the full width, not through Wrapped: pavement from 330 to
    // 370, slab joints every 40, the kerb at 368, and the road from 372 down.
    cairo_rectangle(cr, 0, 330, kStreetWidth, 40);
    cairo_fill(cr);
    SetColor(cr, Hex(0x8C8375));
    for (double x = 0; x < kStreetWidth; x += 40) cairo_rectangle(cr, x, 330, 2, 40);
    cairo_rectangle(cr, 0, 368, kStreetWidth, 4);
    cairo_fill(cr);
    SetColor(cr, Hex(0x4A4A50));
    cairo_rectangle(cr, 0, 372, kStreetWidth, 108);
    cairo_fill(cr);
    SetColor(cr, Hex(0xF5F5F5));
    // Lane marks are 56 long, each starting 20 into its 100-pixel cell.
    for (double x = 0; x < kStreetWidth; x += 100) cairo_rectangle(cr, x + 20, 424, 56, 6);
    cairo_fill(cr);
    // Site fence along the pavement.
    Wrapped(cr, [&] {
        // Fence panels are 36 wide every 38 pixels, each with a 5-pixel blue top band.
        for (double x = 260; x < 640; x += 38) {
            SetColor(cr, Hex(0xF2F2F2));
            cairo_rectangle(cr, x, 282, 36, 48);
            cairo_fill(cr);
            SetColor(cr, Hex(0x2E86C1));
            cairo_rectangle(cr, x, 282, 36, 5);
            cairo_fill(cr);
        }
    });
    // Street trees.
    for (double x : {90.0, 700.0}) {
        // Each tree is wrapped like the site, so the strip ends match.
        Wrapped(cr, [&] {
            SetColor(cr, Hex(0x6D4C41));
            cairo_rectangle(cr, x - 4, 290, 8, 45);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x, 270, 30, 0, 2 * M_PI);
            FillStroke(cr, Hex(0x43A047), Hex(0x2E7D32), 3);
        });
    }
}

// A 14-pixel face above a 6-pixel dark lip, then one outline around both.
void Bench(cairo_t* cr, double x, double y, double w) {
    SetColor(cr, Hex(0xD35400));
    cairo_rectangle(cr, x, y, w, 14);
    cairo_fill(cr);
    SetColor(cr, Hex(0x873600));
    cairo_rectangle(cr, x, y + 14, w, 6);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, 20);
    SetColor(cr, Hex(0x1B1B2A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Cup(cairo_t* cr, double x, double y, bool steaming) {
    // The cup body is 14 x 14, centred on x with its top at y - 9.
    RoundedRect(cr, x - 7, y - 9, 14, 14, 3);
    FillStroke(cr, Hex(0xA5D6A7), Hex(0x1B1B2A), 2);
    if (!steaming) return;
    SetColor(cr, Hex(0xFFFFFF), 0.9);
    cairo_set_line_width(cr, 2.5);
    // Two S-shaped curls 6 pixels apart rise from y - 14 to y - 34 in 90%-opaque white.
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, x - 3 + i * 6, y - 14);
        cairo_curve_to(cr, x - 8 + i * 6, y - 22, x + 2 + i * 6, y - 26, x - 3 + i * 6, y - 34);
    }
    cairo_stroke(cr);
}

void RestingHero(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    Pose sitting;
    sitting.lean = -0.1;
    sitting.frontLeg = 1.5;
    sitting.frontKnee = -1.5;
    sitting.backLeg = 1.4;
    sitting.backKnee = -1.3;
    sitting.frontArm = 1.1;
    sitting.frontElbow = 1.3;
    sitting.backArm = 0.4;
    // Part one: tea break on a girder.
    Bench(cr, 60, 230, 320);
    cairo_save(cr);
    cairo_translate(cr, 200, 226);
    cairo_scale(cr, 2.3, 2.3);
    DrawHero(cr, sitting, Face::Sleepy);
    cairo_restore(cr);
    Cup(cr, 262, 140, true);
    UseFont(cr, 34);
    OutlinedText(cr, words.sigh, FitLeft(cr, words.sigh, 290, c.width() / 2.0), 80, Hex(0xFFFFFF), Hex(0x1B1B2A), 6);
    // Part two: startled, tea flying.
    cairo_save(cr);
    // The second half is drawn in the same bench coordinates, shifted 440 to the right.
    cairo_translate(cr, 440, 0);
    Bench(cr, 60, 230, 320);
    // Keeps the sitting legs and changes only the lean and the arms.
    Pose startled = sitting;
    startled.lean = -0.3;
    startled.frontArm = 2.6;
    startled.backArm = -2.4;
    startled.frontElbow = 0.3;
    cairo_save(cr);
    cairo_translate(cr, 200, 216);
    cairo_scale(cr, 2.3, 2.3);
    DrawHero(cr, startled, Face::Surprised);
    cairo_restore(cr);
    cairo_save(cr);
    // The cup flies tilted by 0.9 rad, with no steam.
    cairo_translate(cr, 330, 60);
    cairo_rotate(cr, 0.9);
    Cup(cr, 0, 0, false);
    cairo_restore(cr);
    UseFont(cr, 70);
    OutlinedText(cr, words.startled, 300, 110, Hex(0xFFEB3B), Hex(0x1B1B2A), 8);
    // Undoes the 440 shift of the second half.
    cairo_restore(cr);
}

void CapturedPrincess(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    // Crane cable and a girder hanging from it.
    SetColor(cr, Hex(0x37474F));
    // The vertical cable is stroked at width 4. The two slings to the girder ends follow at width
    // 3 in a separate stroke.
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 420, 0);
    cairo_line_to(cr, 420, 250);
    cairo_stroke(cr);
    cairo_move_to(cr, 420, 250);
    cairo_line_to(cr, 300, 300);
    cairo_move_to(cr, 420, 250);
    cairo_line_to(cr, 540, 300);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    SetColor(cr, Hex(0xD35400));
    cairo_rectangle(cr, 260, 300, 320, 24);
    // fill_preserve keeps the rectangle for the outline stroke.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x1B1B2A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 420, 300);
    cairo_scale(cr, 2.1, 2.1);
    DrawPrincess(cr, true);
    cairo_restore(cr);
    // Two enemies guarding her, grinning.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The guards stand 115 to either side. Their anchors are raised by 21 scaled by 1.4, and
        // the x scale of -side × 1.4 makes them mirror images of each other.
        cairo_translate(cr, 420 + side * 115, 300 - 21 * 1.4);
        cairo_scale(cr, -side * 1.4, 1.4);
        Pose guard;
        guard.frontArm = 1.8;
        guard.backArm = 1.4;
        DrawEnemy(cr, guard, Face::Determined);
        cairo_restore(cr);
    }
    UseFont(cr, 40);
    OutlinedText(cr, words.scream, 40, 120, Hex(0xF06292), Hex(0xFFFFFF), 8);
}

void EnemyGang(Canvas& c) {
    cairo_t* cr = c.cr();
    // Each row holds x, y and scale; the negative x scale mirrors all three figures.
    const double spots[][3] = {{70, 150, 1.5}, {200, 150, 1.5}, {135, 190, 1.7}};
    for (const auto& s : spots) {
        cairo_save(cr);
        cairo_translate(cr, s[0], s[1]);
        cairo_scale(cr, -s[2], s[2]);
        Pose menace;
        menace.frontArm = 1.6;
        menace.frontElbow = 1.2;
        menace.backArm = 2.3;
        menace.frontLeg = 0.3;
        menace.backLeg = -0.3;
        DrawEnemy(cr, menace, Face::Determined);
        cairo_restore(cr);
    }
}

void SpeedLines(cairo_t* cr, Random& rnd, double x0, double x1, double y0, double y1) {
    SetColor(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 7; ++i) {
        // Each start lies at most at x1 - 60 and each length is at most 60, so no line passes x1.
        // The caller's Random keeps advancing across parts.
        const double y = rnd.Uniform(y0, y1), x = rnd.Uniform(x0, x1 - 60);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rnd.Uniform(30, 60), y);
    }
    cairo_stroke(cr);
}

void RunningHero(Canvas& c) {
    cairo_t* cr = c.cr();
    // Seed 3 fixes the speed lines.
    Random rnd(3);
    for (int part = 0; part < assets::kRunnerParts; ++part) {
        const double x0 = part * assets::kRunnerPartWidth;
        SpeedLines(cr, rnd, x0 + 10, x0 + 140, 60, 220);
        cairo_save(cr);
        // The phase advances 1/6 per part.
        const Pose pose = RunPose(part / 6.0);
        // The bounce height is 6 × |sin(2π × part / 6)|: 0 at part 0, about 5.2 at part 1 and 0
        // again at part 3.
        const double lift = 6 * std::abs(std::sin(2 * M_PI * part / 6.0));
        // The 44 is scaled with the figure, so the feet meet a ground line near y 236, raised by
        // the bounce.
        cairo_translate(cr, x0 + 160, 236 - 44 * 1.95 - lift);
        cairo_scale(cr, 1.95, 1.95);
        DrawHero(cr, pose, Face::Determined);
        cairo_restore(cr);
    }
}

void RunningEnemies(Canvas& c) {
    cairo_t* cr = c.cr();
    Random rnd(4);
    // Each row holds an x, a phase shift and a scale. The one at 170 is also raised 40 pixels in
    // the translation below.
    const double offsets[][3] = {{90, 0.0, 1.25}, {170, 0.33, 1.35}, {250, 0.66, 1.25}};
    for (int part = 0; part < assets::kRunnerParts; ++part) {
        const double x0 = part * assets::kRunnerPartWidth;
        SpeedLines(cr, rnd, x0 + 160, x0 + 300, 80, 220);
        for (const auto& o : offsets) {
            cairo_save(cr);
            const double phase = part / 6.0 + o[1];
            const double lift = 5 * std::abs(std::sin(2 * M_PI * phase));
            // For example, the first enemy in part 0 is placed at x0 + 60, y = 232 - 22 × 1.25 - 0
            // = 204.5.
            cairo_translate(cr, x0 + o[0] - 30, 232 - 22 * o[2] - lift - (o[0] == 170 ? 40 : 0));
            cairo_scale(cr, -o[2], o[2]);
            Pose pose = RunPose(phase);
            pose.lean = 0.25;
            DrawEnemy(cr, pose, Face::Shout);
            cairo_restore(cr);
        }
    }
}

void Captions(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    const auto& lines = words.captions;
    UseFont(cr, 31);
    // Reads lines[0] through lines[kCaptionRows - 1], so words.captions must hold at least that
    // many lines.
    for (int row = 0; row < assets::kCaptionRows; ++row) {
        const double y = row * assets::kCaptionRowHeight;
        const double w = TextWidth(cr, lines[row]);
        // Each line is centred across the picture, with its baseline 42 below the top of its row.
        OutlinedText(cr, lines[row], (c.width() - w) / 2, y + 42, Hex(0xFFFFFF), Hex(0x1B1B2A), 7);
    }
}

void Notice(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    SetColor(cr, Hex(0x111111));
    cairo_paint(cr);
    // Hazard stripes at both ends.
    for (double x0 : {0.0, 560.0}) {
        cairo_save(cr);
        cairo_rectangle(cr, x0, 0, 80, 60);
        // Clipped to an 80 x 60 block at each end. Stripes are 15 wide every 30, starting 60 left
        // of the block so the slanted bands cover its left corner.
        cairo_clip(cr);
        SetColor(cr, Hex(0xFFC61A));
        cairo_paint(cr);
        SetColor(cr, Hex(0x111111));
        for (double x = x0 - 60; x < x0 + 80; x += 30) {
            cairo_move_to(cr, x, 60);
            cairo_line_to(cr, x + 60, 0);
            cairo_line_to(cr, x + 75, 0);
            cairo_line_to(cr, x + 15, 60);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    UseFont(cr, 26);
    const std::string text = words.notice;
    // Centred on a fixed width of 640, with an outline width of 0.
    OutlinedText(cr, text, (640 - TextWidth(cr, text)) / 2, 40, Hex(0xFFC61A), Hex(0x000000), 0);
}

}  // namespace

void DrawOpeningScenes(Pack& pack) {
    // The words are fetched once and captured by reference by the lambdas below.
    const Words& words = pack.words();
    pack.Picture("BMP/haikei.bmp", Street);
    pack.Picture("BMP/mattari1.bmp", [&](Canvas& c) { RestingHero(c, words); });
    pack.Picture("BMP/hime.bmp", [&](Canvas& c) { CapturedPrincess(c, words); });
    pack.Picture("BMP/teki1.bmp", EnemyGang);
    pack.Picture("BMP/mrun.bmp", RunningHero);
    pack.Picture("BMP/trun.bmp", RunningEnemies);
    pack.Picture("BMP/moji.bmp", [&](Canvas& c) { Captions(c, words); });
    pack.Picture("BMP/keikoku.bmp", [&](Canvas& c) { Notice(c, words); });
}

}  // namespace assetgen
