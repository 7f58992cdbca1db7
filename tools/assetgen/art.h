// The picture sets of the pack, each drawn into the pack by its own file.
#pragma once

#include "pack.h"

namespace assetgen {

void DrawPlayScreens(Pack& pack);   // building, panel, target, game over, level clear
void DrawPlaySprites(Pack& pack);   // enemies, blocks, thrower
void DrawOpeningScenes(Pack& pack);  // street, story figures, runners, captions, notice
void DrawOpeningAction(Pack& pack);  // sparks, pose halves, kick, logo
void DrawOpeningCloseUps(Pack& pack);
void DrawTitleScreen(Pack& pack);

// Shared by the opening and the title: a name in outlined letters, centred on cx and
// shrunk when needed to fit maxWidth.
void DrawLogo(cairo_t* cr, const std::string& name, double cx, double baseline, double size, double maxWidth);
// The kick scene's two figures, each filling a box of the given size.
void DrawKicker(cairo_t* cr, double width, double height);
void DrawKicked(cairo_t* cr, double width, double height);

}  // namespace assetgen
