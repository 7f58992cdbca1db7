// The title screen's pictures: the game's caption over the fire, the kick pair and
// the two menu items, each with its highlighted row above its plain row.
#include "art.h"

namespace assetgen {

namespace {

void Title(Canvas& c, const Words& words) {
    DrawLogo(c.cr(), words.titleName, c.width() / 2.0, 140, 110, c.width());
}

void MenuItem(Canvas& c, const std::string& label) {
    cairo_t* cr = c.cr();
    const double rowH = assets::kMenuRowHeight;
    UseFont(cr, 32);
    const double textX = (c.width() - TextWidth(cr, label)) / 2;
    // Highlighted: a red plate with white letters and pointers.
    RoundedRect(cr, 12, 4, c.width() - 24, rowH - 8, 12);
    cairo_pattern_t* plate = VerticalGradient(4, rowH - 4, Hex(0xFF5252), Hex(0xC62828));
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    SetColor(cr, Hex(0x1B1B2A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    OutlinedText(cr, label, textX, 37, Hex(0xFFFFFF), Hex(0x7F0000), 4);
    for (int side = -1; side <= 1; side += 2) {
        const double x = side < 0 ? 26 : c.width() - 26;
        cairo_move_to(cr, x - side * 10, rowH / 2 - 9);
        cairo_line_to(cr, x, rowH / 2);
        cairo_line_to(cr, x - side * 10, rowH / 2 + 9);
        cairo_close_path(cr);
    }
    SetColor(cr, Hex(0xFFEB3B));
    cairo_fill(cr);
    // Plain: grey letters on the white band.
    OutlinedText(cr, label, textX, rowH + 37, Hex(0x9E9E9E), Hex(0x616161), 0);
}

}  // namespace

void DrawTitleScreen(Pack& pack) {
    pack.Picture("b/taitl.bmp", [&](Canvas& c) { Title(c, pack.words()); });
    pack.Picture("b/keri1.bmp", [](Canvas& c) { DrawKicker(c.cr(), c.width(), c.height()); });
    pack.Picture("b/keri2.bmp", [](Canvas& c) { DrawKicked(c.cr(), c.width(), c.height()); });
    pack.Picture("b/moji1.bmp", [&](Canvas& c) { MenuItem(c, pack.words().start); });
    pack.Picture("b/moji2.bmp", [&](Canvas& c) { MenuItem(c, pack.words().quit); });
}

}  // namespace assetgen
