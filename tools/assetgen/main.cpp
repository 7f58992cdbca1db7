// assetgen: draws and synthesises one of the game's asset packs into a directory:
// the Japanese pack (the default) or the English one.
// Usage: assetgen [--lang ja|en] OUTPUT_DIR [CONTACT_SHEET_PNG]
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "art.h"
#include "pack.h"
#include "sounds.h"

int main(int argc, char** argv) {
    const char* program = argv[0];
    const assetgen::Words* words = &assetgen::kJapaneseWords;
    if (argc >= 3 && std::string(argv[1]) == "--lang") {
        words = assetgen::WordsOf(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if (!words || argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s [--lang ja|en] OUTPUT_DIR [CONTACT_SHEET_PNG]\n", program);
        return 2;
    }
    // The pictures at 2x and 3x allocate and free buffers of up to 16 MB one after the
    // other: keeping freed memory for the next one (rather than giving it back and
    // faulting fresh zeroed pages in again) saves about a third of the run's time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const auto start = std::chrono::steady_clock::now();
    try {
        assetgen::Pack pack(argv[1], *words);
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
