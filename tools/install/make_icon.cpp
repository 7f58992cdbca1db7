// Makes the desktop icon from the pack's first enemy picture: doubled to 64 × 64 with
// the transparent magenta filled by a sky colour.
#include <cstdio>
#include <string>

#include "platform/image/image.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon PICTURE.bmp ICON.png\n");
        return 2;
    }
    auto picture = platform::LoadBmpFile(argv[1]);
    if (!picture) return 1;
    Surface icon(picture->width * 2, picture->height * 2);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const uint32_t p = picture->At(x / 2, y / 2);
            icon.pixels[static_cast<size_t>(y) * icon.width + x] = p == 0xFFFF00FFu ? 0xFF8CC8F0u : p;
        }
    }
    return platform::WritePng(argv[2], icon) ? 0 : 1;
}
