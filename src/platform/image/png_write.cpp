// PNG output for screenshots and test pictures, through stb_image_write.
#include <vector>

#include "platform/image/image.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool WritePng(const std::string& path, const Surface& surface) {
    if (surface.Empty()) return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(surface.width) * surface.height * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < surface.height; ++y) {
        const uint32_t* row = surface.Row(y);
        for (int x = 0; x < surface.width; ++x, out += 3) {
            out[0] = static_cast<uint8_t>(row[x] >> 16);
            out[1] = static_cast<uint8_t>(row[x] >> 8);
            out[2] = static_cast<uint8_t>(row[x]);
        }
    }
    return stbi_write_png(path.c_str(), surface.width, surface.height, 3, rgb.data(), surface.width * 3) != 0;
}

}  // namespace platform
