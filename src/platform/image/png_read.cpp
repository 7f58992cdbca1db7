// PNG input through libpng's simplified reading interface: any PNG colour type and
// depth comes out as 8-bit BGRA, which in memory is our ARGB pixel.
#include <png.h>

#include <cstring>

#include "platform/image/image.h"

namespace platform {

std::optional<Surface> DecodePng(const uint8_t* data, size_t size, std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<Surface> {
        if (why) *why = reason;
        return std::nullopt;
    };
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return fail("not a readable PNG picture");
    if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
        png_image_free(&image);
        return fail("PNG picture of an unsupported size");
    }
    image.format = PNG_FORMAT_BGRA;
    Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, surface.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return fail("damaged PNG picture");
    }
    return surface;
}

}  // namespace platform
