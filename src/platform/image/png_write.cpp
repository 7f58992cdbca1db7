// PNG output for screenshots and test pictures: encoded in memory by stb_image_write,
// then written with every write and the close checked, so a full disk or a file size
// limit is a failure and leaves no cut-off file behind.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/image/image.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The whole file or none of it; errno tells why not.
bool WriteFile(const std::string& path, const unsigned char* bytes, size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes, size);
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (written && closed) return true;
    const int error = written ? errno : writeError;
    unlink(path.c_str());
    errno = error;
    return false;
}

}  // namespace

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
    int length = 0;
    unsigned char* png =
        stbi_write_png_to_mem(rgb.data(), surface.width * 3, surface.width, surface.height, 3, &length);
    if (png == nullptr) return false;
    const bool written = WriteFile(path, png, static_cast<size_t>(length));
    STBIW_FREE(png);
    return written;
}

}  // namespace platform
