// assetgen: draws and synthesises the game's default asset pack into a directory.
// Usage: assetgen OUTPUT_DIR [CONTACT_SHEET_PNG]
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "art.h"
#include "pack.h"
#include "sounds.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [CONTACT_SHEET_PNG]\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        assetgen::Pack pack(argv[1]);
        assetgen::DrawPlayScreens(pack);
        assetgen::DrawPlaySprites(pack);
        assetgen::DrawOpeningScenes(pack);
        assetgen::DrawOpeningAction(pack);
        assetgen::DrawOpeningCloseUps(pack);
        assetgen::DrawTitleScreen(pack);
        assetgen::WriteSounds(pack);
        pack.CheckComplete();
        if (argc == 3) pack.WriteContactSheet(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: pack written to %s in %.2f s\n", argv[1], seconds);
    return 0;
}
