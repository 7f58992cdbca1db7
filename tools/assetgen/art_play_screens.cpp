// The play screen's large pictures: the building under construction (laid out on the
// play grid: cell (x, y) at (63 + 32x, 105 + 32y), 32 x 32), the score panel colour,
// the aiming frame, the game-over picture and the level-clear banner.
#include <cmath>

#include "art.h"
#include "figures.h"

namespace assetgen {

namespace {

// The grid spans 10 columns by 20 rows of 32 px, so it runs from x 63 to 63 + 10 × 32 = 383, which
// is where the wall begins, and from y 105 to 105 + 20 × 32 = 745, which is the ground line.
constexpr int kGridLeft = 63, kGridTop = 105, kCell = 32, kColumns = 10, kRows = 20;
// The wall is one cell wide (383 to 415). The roof line at 74 sits 31 px above the grid top, which
// leaves room for the roof beam and the coping stone.
constexpr int kWallLeft = 383, kWallRight = 415, kRoofY = 74, kGround = 745;

// Draws four overlapping circles whose offsets and radii all scale by s. Each circle is filled on
// its own at alpha 0.85, so the overlaps come out denser than the single puffs.
void Cloud(cairo_t* cr, double x, double y, double s) {
    SetColor(cr, Hex(0xFFFFFF), 0.85);
    const double puffs[][3] = {{0, 0, 18}, {20, -8, 22}, {42, 0, 17}, {22, 6, 18}};
    for (const auto& p : puffs) {
        // Each arc starts a fresh path so that no current point joins the circle to a stray line.
        cairo_new_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void Sky(cairo_t* cr, int width, int height) {
    // The gradient runs over the full canvas height and is painted before anything else, so every
    // later layer lies on top of it.
    cairo_pattern_t* sky = VerticalGradient(0, height, Hex(0x3D8FDB), Hex(0xD4ECF7));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Cloud(cr, 440, 40, 1.0);
    Cloud(cr, 470, 300, 0.8);
    Cloud(cr, 10, 20, 0.7);
    Cloud(cr, 500, 520, 0.9);
    // Distant city.
    Random rnd(7);
    // The random source has a constant seed. Starting at -10 lets the first block begin past the
    // left edge. Steps of 28 to 50 against widths of 26 to 48 mean neighbouring blocks may overlap
    // or leave a gap, and tops fall 60 to 190 px above the bottom.
    for (double x = -10; x < width; x += rnd.Uniform(28, 50)) {
        const double w = rnd.Uniform(26, 48), top = height - rnd.Uniform(60, 190);
        SetColor(cr, Hex(0xA9C3D6));
        cairo_rectangle(cr, x, top, w, height - top);
        cairo_fill(cr);
        SetColor(cr, Hex(0xC4D8E6));
        // Window columns are 8 px apart and stop once a 3 px window would come within 2 px of the
        // right side. For w = 26 that gives columns at x + 4, x + 12 and x + 20, because x + 28 +
        // 3 is past x + 24. Rows repeat every 12 px down to the bottom, and all the windows are
        // filled in one call.
        for (double wx = x + 4; wx + 3 < x + w - 2; wx += 8)
            for (double wy = top + 6; wy < height; wy += 12) cairo_rectangle(cr, wx, wy, 3, 5);
        cairo_fill(cr);
    }
}

// The crane uses fixed coordinates. The tower is at x 518 to 546, just right of the ledge end at
// 519.
void BackgroundCrane(cairo_t* cr) {
    const Rgb crane = Hex(0xE8A33C), ink = Hex(0x7A5320);
    // Lattice tower.
    for (double y = 260; y < kGround; y += 20) {
        // Each 20 px storey gets an X brace between the legs at 520 and 544, from y 260 down to
        // the ground.
        cairo_new_path(cr);
        cairo_move_to(cr, 520, y);
        cairo_line_to(cr, 544, y + 20);
        cairo_move_to(cr, 544, y);
        cairo_line_to(cr, 520, y + 20);
        SetColor(cr, crane);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The legs are filled after the braces so they cover the brace ends.
    cairo_rectangle(cr, 518, 250, 4, kGround - 250);
    cairo_rectangle(cr, 542, 250, 4, kGround - 250);
    SetColor(cr, ink);
    cairo_fill(cr);
    // Jib reaching left over the street and the counter-jib.
    cairo_rectangle(cr, 440, 240, 140, 8);
    cairo_rectangle(cr, 528, 216, 8, 34);
    SetColor(cr, crane);
    cairo_fill(cr);
    // Grey counterweight under the right end of the counter-jib.
    cairo_rectangle(cr, 560, 248, 18, 14);
    SetColor(cr, Hex(0x6D6D6D));
    cairo_fill(cr);
    // Stays run from the mast top at (532, 216) to both jib ends.
    cairo_new_path(cr);
    cairo_move_to(cr, 532, 216);
    cairo_line_to(cr, 444, 240);
    cairo_move_to(cr, 532, 216);
    cairo_line_to(cr, 576, 240);
    SetColor(cr, ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The hook line hangs from the jib at x 452. The block at 87 is filled with the ink colour,
    // which is still the source.
    cairo_new_path(cr);
    cairo_move_to(cr, 452, 248);
    cairo_line_to(cr, 452, 330);
    cairo_stroke(cr);
    cairo_rectangle(cr, 446, 330, 12, 6);
    cairo_fill(cr);
}

void BuildingInterior(cairo_t* cr) {
    // right = 63 + 10 × 32 = 383, the right edge of the grid.
    const double right = kGridLeft + kColumns * kCell;
    cairo_pattern_t* wall = VerticalGradient(kGridTop, kGround, Hex(0x9AA1AB), Hex(0x6E747E));
    cairo_rectangle(cr, kGridLeft, kGridTop, right - kGridLeft, kGround - kGridTop);
    cairo_set_source(cr, wall);
    cairo_fill(cr);
    cairo_pattern_destroy(wall);
    // Formwork panels, one per cell, with a soft highlight.
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const double x = kGridLeft + col * kCell, y = kGridTop + row * kCell;
            // Panel alpha is (row·7 + col·3) mod 5 times 0.012 plus 0.03, so it lies between 0.03
            // and 0.078. For example, row 1, col 2 gives 13 mod 5 = 3, so alpha is 0.066. The
            // panel stops 6 px above the cell bottom, clear of the floor slab.
            SetColor(cr, Hex(0xFFFFFF), ((row * 7 + col * 3) % 5) * 0.012 + 0.03);
            cairo_rectangle(cr, x + 2, y + 2, kCell - 4, kCell - 8);
            cairo_fill(cr);
            // Dark 1 px strips along each cell's left and top edges form the grid lines.
            SetColor(cr, Hex(0x000000), 0.18);
            cairo_rectangle(cr, x, y, 1, kCell);
            cairo_rectangle(cr, x, y, kCell, 1);
            cairo_fill(cr);
        }
    // Floor slabs along the bottom of every row.
    for (int row = 0; row < kRows; ++row) {
        // y is the bottom edge of the row. For row 19 it equals 745, the ground. The light band
        // (y−4 to y−1) and the dark line below it make the slab.
        const double y = kGridTop + (row + 1) * kCell;
        SetColor(cr, Hex(0xC9CCD1));
        cairo_rectangle(cr, kGridLeft, y - 4, right - kGridLeft, 3);
        cairo_fill(cr);
        SetColor(cr, Hex(0x4B5058));
        cairo_rectangle(cr, kGridLeft, y - 1, right - kGridLeft, 1);
        cairo_fill(cr);
    }
    // Steel columns every two cells.
    for (int col = 0; col <= kColumns; col += 2) {
        // Columns sit at cols 0, 2, …, 10, six in all. Col 0 is 3 px wide and starts at x 63 so it
        // stays inside the grid. The others are 4 px wide and centred on the cell edge, so col 10
        // spans 381 to 385, and the wall drawn later covers its right part.
        const double x = kGridLeft + col * kCell;
        SetColor(cr, Hex(0xC8553D));
        cairo_rectangle(cr, x - (col == 0 ? 0 : 2), kGridTop, col == 0 ? 3 : 4, kGround - kGridTop);
        cairo_fill(cr);
    }
    // Roof-level beam above the top row.
    SetColor(cr, Hex(0xC8553D));
    // The beam spans 55 to 383 at y 98 to 105, just above the top row. It overhangs 8 px to the
    // left, over the scaffold.
    cairo_rectangle(cr, kGridLeft - 8, kGridTop - 7, right - kGridLeft + 8, 7);
    cairo_fill(cr);
    SetColor(cr, Hex(0x7E2F22));
    // The dark strip at y 103 to 105 and the rivets every 16 px at y 99 to 102 are all filled
    // together in the dark colour.
    cairo_rectangle(cr, kGridLeft - 8, kGridTop - 2, right - kGridLeft + 8, 2);
    for (double x = kGridLeft; x < right; x += 16) cairo_rectangle(cr, x, kGridTop - 6, 2, 3);
    cairo_fill(cr);
}

void Scaffold(cairo_t* cr) {
    const Rgb pole = Hex(0x8C97A3), plank = Hex(0xC58E4C);
    SetColor(cr, pole);
    // The two poles at x 20 and 52 rise 10 px above the grid top, to the roof beam, and run down
    // to the ground.
    cairo_rectangle(cr, 20, kGridTop - 10, 4, kGround - kGridTop + 10);
    cairo_rectangle(cr, 52, kGridTop - 10, 4, kGround - kGridTop + 10);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    // Each pass covers two rows (64 px): a diagonal brace from the left pole to the right pole,
    // and a plank at the bottom of that span. There are ten passes. The last plank ends at 105 +
    // 18 × 32 + 64 = 745, on the ground.
    for (int row = 0; row < kRows; row += 2) {
        const double y = kGridTop + row * kCell;
        cairo_new_path(cr);
        cairo_move_to(cr, 22, y);
        cairo_line_to(cr, 54, y + 2 * kCell);
        SetColor(cr, pole);
        cairo_stroke(cr);
        SetColor(cr, plank);
        cairo_rectangle(cr, 16, y + 2 * kCell - 5, 46, 5);
        cairo_fill(cr);
        SetColor(cr, Hex(0x7A5320));
        cairo_rectangle(cr, 16, y + 2 * kCell - 1, 46, 1);
        cairo_fill(cr);
    }
    // Safety net hanging from the roof beam.
    SetColor(cr, Hex(0x2E7D32), 0.35);
    cairo_set_line_width(cr, 1);
    for (double y = kGridTop; y < kGround; y += 8) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 18, y + 8);
    }
    cairo_stroke(cr);
}

void Wall(cairo_t* cr) {
    // Brick column from the roof to the ground.
    SetColor(cr, Hex(0x8D3B2B));
    cairo_rectangle(cr, kWallLeft, kRoofY, kWallRight - kWallLeft, kGround - kRoofY);
    cairo_fill(cr);
    // Brick courses begin 8 px below the roof, under the coping, and repeat every 8 px. Each brick
    // is 7 px tall, which leaves a 1 px mortar line.
    for (int course = 0; kRoofY + 8 + course * 8 < kGround; ++course) {
        const double y = kRoofY + 8 + course * 8;
        // Odd courses start 8 px further left to give a running bond. Clamping to the wall edges
        // cuts the end bricks: course 1 starts at 375, so its first brick is clamped to 383
        // through 390.
        for (double x = kWallLeft - (course % 2) * 8; x < kWallRight; x += 16) {
            const double left = std::max<double>(x, kWallLeft), rightEdge = std::min<double>(x + 15, kWallRight);
            // A lighter brick appears when (course·3 + x) mod 7 is 0, using the unclamped x. For
            // course 0, x = 399 gives 399 mod 7 = 0.
            SetColor(cr, (course * 3 + static_cast<int>(x)) % 7 == 0 ? Hex(0xB5523A) : Hex(0xA6472F));
            cairo_rectangle(cr, left, y, rightEdge - left, 7);
            cairo_fill(cr);
        }
    }
    // Coping stone the thrower stands on, with hazard stripes.
    SetColor(cr, Hex(0xD9D4C7));
    // The coping overhangs 2 px on each side and fills y 74 to 82, above the first course.
    cairo_rectangle(cr, kWallLeft - 2, kRoofY, kWallRight - kWallLeft + 4, 8);
    cairo_fill(cr);
    // The clip limits the stripes to the 4 px band at y 76 to 80. Restoring removes the clip
    // before the shadow line is drawn.
    cairo_save(cr);
    cairo_rectangle(cr, kWallLeft - 2, kRoofY + 2, kWallRight - kWallLeft + 4, 4);
    cairo_clip(cr);
    SetColor(cr, Hex(0xFFC61A));
    cairo_paint(cr);
    SetColor(cr, Hex(0x222222));
    // The slanted quads repeat every 8 px from 10 px left of the wall to 10 px past it. Their ends
    // fall outside the band and are trimmed by the clip.
    for (double x = kWallLeft - 10; x < kWallRight + 10; x += 8) {
        cairo_move_to(cr, x, kRoofY + 6);
        cairo_line_to(cr, x + 4, kRoofY + 2);
        cairo_line_to(cr, x + 8, kRoofY + 2);
        cairo_line_to(cr, x + 4, kRoofY + 6);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    SetColor(cr, Hex(0x5E2518));
    // Dark 1 px edge along the wall's left side, from below the coping downwards.
    cairo_rectangle(cr, kWallLeft, kRoofY + 8, 1, kGround - kRoofY);
    cairo_fill(cr);
}

void Ledge(cairo_t* cr) {
    // Cantilevered steel shelf where the next block waits, right of the wall.
    const Rgb steel = Hex(0x5D6D7E);
    SetColor(cr, steel);
    // The shelf is 104 px long, reaching from the wall's right edge to x 519, where the crane
    // tower starts.
    cairo_rectangle(cr, kWallRight, kRoofY, 104, 6);
    cairo_fill(cr);
    SetColor(cr, Hex(0x34495E));
    cairo_rectangle(cr, kWallRight, kRoofY + 5, 104, 2);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4);
    // The strut runs from the wall at y 126 up to the shelf underside at (495, 80).
    cairo_move_to(cr, kWallRight, kRoofY + 52);
    cairo_line_to(cr, kWallRight + 80, kRoofY + 6);
    SetColor(cr, steel);
    cairo_stroke(cr);
    // Light tread marks every 12 px across the shelf top, filled in one call.
    for (double x = kWallRight + 6; x < kWallRight + 100; x += 12) {
        cairo_rectangle(cr, x, kRoofY + 1, 6, 2);
    }
    SetColor(cr, Hex(0x85929E));
    cairo_fill(cr);
}

void StreetLevel(cairo_t* cr, const char* sign) {
    SetColor(cr, Hex(0x8D6E4F));
    // The ground strip is 18 px tall at y 727 to 745. It is drawn only right of the wall and under
    // the scaffold (0 to 20), not across the building.
    cairo_rectangle(cr, kWallRight, kGround - 18, 580 - kWallRight, 18);
    cairo_rectangle(cr, 0, kGround - 18, 20, 18);
    cairo_fill(cr);
    // Site fence with the company sign.
    SetColor(cr, Hex(0xEDEDED));
    // The fence spans x 427 to 577 and y 675 to 727, standing on the ground strip, with blue bands
    // at its top and bottom.
    cairo_rectangle(cr, kWallRight + 12, kGround - 70, 150, 52);
    cairo_fill(cr);
    SetColor(cr, Hex(0x2E86C1));
    cairo_rectangle(cr, kWallRight + 12, kGround - 70, 150, 6);
    cairo_rectangle(cr, kWallRight + 12, kGround - 24, 150, 6);
    cairo_fill(cr);
    UseFont(cr, 14);
    OutlinedText(cr, sign, kWallRight + 58, kGround - 38, Hex(0x1E8449), Hex(0xFFFFFF), 0);
    cairo_new_path(cr);
    // Ring emblem at x 455, to the left of the sign text.
    cairo_arc(cr, kWallRight + 40, kGround - 43, 8, 0, 2 * M_PI);
    SetColor(cr, Hex(0x1E8449));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Layers are painted back to front: the sky paints the whole canvas, then the crane and scaffold,
// then the interior. The wall goes on after the interior so it covers the last steel column, and
// the ledge and street go last so they lie on top.
void Building(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    Sky(cr, c.width(), c.height());
    BackgroundCrane(cr);
    Scaffold(cr);
    BuildingInterior(cr);
    Wall(cr);
    Ledge(cr);
    StreetLevel(cr, words.sign);
}

// A 64 px square aiming frame: pale yellow ground, a white centre square, a red border, corner
// brackets and a cross.
void Target(Canvas& c) {
    cairo_t* cr = c.cr();
    SetColor(cr, Hex(0xFFF59D));
    cairo_paint(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_rectangle(cr, 10, 10, 44, 44);
    cairo_fill(cr);
    SetColor(cr, Hex(0xE53935));
    cairo_set_line_width(cr, 4);
    // A 4 px line centred on the 60 px square at offset 2 reaches from 0 to 64, so the border
    // touches the edge on every side.
    cairo_rectangle(cr, 2, 2, 60, 60);
    cairo_stroke(cr);
    // Heavy corner brackets stay clear when stretched.
    for (int i = 0; i < 4; ++i) {
        // One L bracket is drawn in the top-left corner's coordinates and then turned about the
        // centre (32, 32) by i quarter turns, so all four corners match. It still uses the red
        // source.
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_rectangle(cr, -32, -32, 22, 9);
        cairo_rectangle(cr, -32, -32, 9, 22);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_set_line_width(cr, 3);
    // Centre cross in red, 24 px long each way.
    cairo_move_to(cr, 32, 20);
    cairo_line_to(cr, 32, 44);
    cairo_move_to(cr, 20, 32);
    cairo_line_to(cr, 44, 32);
    cairo_stroke(cr);
}

void GameOver(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* bg = VerticalGradient(0, c.height(), Hex(0x2B0F3A), Hex(0x050208));
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
    // Toppled building silhouette with enemies dancing on it.
    SetColor(cr, Hex(0x160A1F));
    // The jagged silhouette spans x 0 to 580 and reaches down to 745, the same ground line the
    // play screen uses.
    cairo_move_to(cr, 0, 745);
    cairo_line_to(cr, 0, 690);
    cairo_line_to(cr, 120, 660);
    cairo_line_to(cr, 180, 690);
    cairo_line_to(cr, 300, 640);
    cairo_line_to(cr, 420, 680);
    cairo_line_to(cr, 580, 650);
    cairo_line_to(cr, 580, 745);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Each entry is x, skyline y and lean. The figure is raised 14 px above that y and drawn at
    // 70% size.
    const double spots[][3] = {{90, 672, -0.3}, {300, 648, 0.2}, {470, 668, -0.1}};
    for (const auto& s : spots) {
        cairo_save(cr);
        cairo_translate(cr, s[0], s[1] - 14);
        cairo_scale(cr, 0.7, 0.7);
        Pose cheer;
        cheer.lean = s[2];
        cheer.frontArm = 2.8;
        cheer.backArm = -2.6;
        cheer.frontLeg = 0.3;
        cheer.backLeg = -0.3;
        DrawEnemy(cr, cheer, Face::Shout);
        cairo_restore(cr);
    }
    // Title letters.
    UseFont(cr, 92);
    const std::string text = "GAME OVER";
    cairo_move_to(cr, 0, 0);
    const double w = TextWidth(cr, text);
    // The title is drawn twice at the same place: first with a wide white outline, then with a
    // narrow dark one. The result is a two-tone border around red letters. The centring uses a
    // fixed width of 580.
    OutlinedText(cr, text, (580 - w) / 2, 210, Hex(0xE53935), Hex(0xFFFFFF), 10);
    OutlinedText(cr, text, (580 - w) / 2, 210, Hex(0xE53935), Hex(0x3A0A0A), 4);
    UseFont(cr, 30);
    const std::string sub = words.gameOverLine;
    OutlinedText(cr, sub, (580 - TextWidth(cr, sub)) / 2, 265, Hex(0xD7B4E6), Hex(0x000000), 0);
    // Faint frame around the menu and score area.
    SetColor(cr, Hex(0xFFFFFF), 0.25);
    cairo_set_line_width(cr, 2);
    // Frame at x 80 to 500 and y 305 to 665, below the subtitle.
    RoundedRect(cr, 80, 305, 420, 360, 18);
    cairo_stroke(cr);
}

// Scatters count 10 × 5 pieces uniformly inside the box. A turn of 0 to π is enough because a
// rectangle looks the same after a half turn. The rnd object is shared by reference, so each call
// continues the same sequence.
void Confetti(cairo_t* cr, Random& rnd, double x0, double y0, double x1, double y1, int count) {
    const uint32_t colors[] = {0xE53935, 0xFFC61A, 0x43A047, 0x1E88E5, 0xF06292, 0xFFFFFF};
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rnd.Uniform(x0, x1), rnd.Uniform(y0, y1));
        cairo_rotate(cr, rnd.Uniform(0, M_PI));
        SetColor(cr, Hex(colors[rnd.Next() % 6]));
        cairo_rectangle(cr, -5, -2.5, 10, 5);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void Star(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // The ten vertices alternate between radius r and 0.45r, 36° apart, starting straight up.
        // On the fresh path, the first line_to acts as a move_to.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.45 : r;
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    FillStroke(cr, fill, Hex(0x7A4F00), 2.5);
}

void Clear(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    // One seeded source feeds both confetti bands: 40 pieces above the banner (y 40 to 110) and 34
    // below it (y 225 to 290).
    Random rnd(21);
    Confetti(cr, rnd, 40, 40, 540, 110, 40);
    Confetti(cr, rnd, 40, 225, 540, 290, 34);
    // Ribbon ends folded behind the banner.
    for (int side = -1; side <= 1; side += 2) {
        // side −1 puts the left tail at x 10 to 60, and side +1 puts the right one at 520 to 570.
        // The notch is cut 32 px in from the outer end.
        const double x = side < 0 ? 60 : 520;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 140);
        cairo_line_to(cr, x + side * 50, 140);
        cairo_line_to(cr, x + side * 32, 172);
        cairo_line_to(cr, x + side * 50, 204);
        cairo_line_to(cr, x, 204);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0x0D47A1), Hex(0xFFD54F), 3);
    }
    RoundedRect(cr, 62, 122, 456, 74, 10);
    cairo_pattern_t* band = VerticalGradient(122, 196, Hex(0x1E88E5), Hex(0x0D47A1));
    cairo_set_source(cr, band);
    // fill_preserve keeps the rounded path for the gold stroke. The gradient can be destroyed
    // right after the fill because cairo keeps its own reference to the source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(band);
    SetColor(cr, Hex(0xFFD54F));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The star centres at y 108 sit across the banner's top edge at 122.
    Star(cr, 85, 108, 22, Hex(0xFFD54F));
    Star(cr, 495, 108, 22, Hex(0xFFD54F));
    UseFont(cr, 22);
    const std::string cheer = words.cheer;
    // The cheer line is centred at y 236, inside the lower confetti band.
    OutlinedText(cr, cheer, (580 - TextWidth(cr, cheer)) / 2, 236, Hex(0xFFF176), Hex(0x0D47A1), 5);
}

void Panel(Canvas& c) {
    SetColor(c.cr(), Hex(0xFFF4D6));
    cairo_paint(c.cr());
}

}  // namespace

void DrawPlayScreens(Pack& pack) {
    // Each call registers a file path with its drawer. The lambdas capture pack by reference to
    // read its words, so pack must outlive any call of them.
    pack.Picture("gra/background/bin01.bmp", Panel);
    pack.Picture("gra/background/kouzi01.bmp", [&](Canvas& c) { Building(c, pack.words()); });
    pack.Picture("gra/target.bmp", Target);
    pack.Picture("gra/background/gameover.bmp", [&](Canvas& c) { GameOver(c, pack.words()); });
    pack.Picture("gra/background/Clear.bmp", [&](Canvas& c) { Clear(c, pack.words()); });
}

}  // namespace assetgen
