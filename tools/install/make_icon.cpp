// Makes a desktop icon from the pack's first enemy picture: scaled to the size asked
// for (nearest pixel, so the pixel art stays sharp) with the transparent magenta filled
// by a sky colour.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/image/image.h"

int main(int argc, char** argv) {
    const int size = argc == 4 ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 512) {
        std::fprintf(stderr, "usage: make_icon PICTURE.bmp SIZE ICON.png  (SIZE 16 to 512)\n");
        return 2;
    }
    auto picture = platform::LoadBmpFile(argv[1]);
    if (!picture || picture->width <= 0 || picture->height <= 0) return 1;
    Surface icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const uint32_t p = picture->At(x * picture->width / size, y * picture->height / size);
            icon.pixels[static_cast<size_t>(y) * icon.width + x] = p == 0xFFFF00FFu ? 0xFF8CC8F0u : p;
        }
    }
    return platform::WritePng(argv[3], icon) ? 0 : 1;
}
