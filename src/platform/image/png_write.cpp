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
    for (size_t i = 0; i < surface.pixels.size(); ++i) {
        const uint32_t p = surface.pixels[i];
        rgb[i * 3] = static_cast<uint8_t>(p >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(p >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(p);
    }
    return stbi_write_png(path.c_str(), surface.width, surface.height, 3, rgb.data(), surface.width * 3) != 0;
}

}  // namespace platform
