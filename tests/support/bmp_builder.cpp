// Test BMP files built byte by byte.
#include "support/bmp_builder.h"

namespace testbmp {
namespace {

// Appends the low 16 bits of v little-endian, low byte first, and drops the rest; for example,
// 0x1234 becomes the bytes 0x34 then 0x12.
void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>((v >> 8) & 255);
}

// Writes the low half and then the high half, giving all four bytes little-endian; for example, 40
// becomes 28 00 00 00.
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

}  // namespace

std::string Build(const Fields& f) {
    std::string header;
    // A 12-byte header has only 16-bit width, height, planes and bit-depth fields. Any other
    // dibSize gets the 40-byte layout, padded with zero bytes up to dibSize, so a larger header
    // keeps its extra fields at zero.
    if (f.dibSize == 12) {
        Put32(header, 12);
        Put16(header, static_cast<uint32_t>(f.width));
        Put16(header, static_cast<uint32_t>(f.height));
        Put16(header, 1);
        Put16(header, static_cast<uint32_t>(f.bpp));
    } else {
        Put32(header, f.dibSize);
        Put32(header, static_cast<uint32_t>(f.width));
        Put32(header, static_cast<uint32_t>(f.height));
        Put16(header, 1);
        Put16(header, static_cast<uint32_t>(f.bpp));
        Put32(header, f.compression);
        // The image-size field is the byte count of the raw pixels exactly as given, padding
        // included.
        Put32(header, static_cast<uint32_t>(f.pixels.size()));
        // Both resolution fields get this same value.
        Put32(header, 2835);
        Put32(header, 2835);
        // The colours-used field is the palette entry count, and the next field is zero.
        Put32(header, static_cast<uint32_t>(f.palette.size()));
        Put32(header, 0);
        while (header.size() < f.dibSize) header += '\0';
    }
    for (uint32_t m : f.masks) Put32(header, m);
    // Palette entries are stored blue, green, red. Headers other than the 12-byte one add a fourth
    // zero byte, so each entry takes four bytes there and three bytes in a 12-byte header.
    for (uint32_t c : f.palette) {
        header += static_cast<char>(c & 255);
        header += static_cast<char>((c >> 8) & 255);
        header += static_cast<char>((c >> 16) & 255);
        if (f.dibSize != 12) header += '\0';
    }
    std::string file = "BM";
    // Pixels start right after the 14-byte file header, the DIB header, the masks and the palette.
    // For example, a 40-byte header with two palette entries gives 14 + 40 + 8 = 62.
    const uint32_t offset = 14 + static_cast<uint32_t>(header.size());
    // The file size is the offset plus the pixel bytes. The following zero fills both reserved
    // 16-bit fields.
    Put32(file, offset + static_cast<uint32_t>(f.pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    return file + header + f.pixels;
}

std::string Rgb24(int width, int height, const std::function<uint32_t(int, int)>& colour) {
    Fields f;
    f.width = width;
    f.height = height;
    // Each row is rounded up to a multiple of 4 bytes; for example, width 5 gives 15 bytes, stored
    // as 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    // Rows are written from the bottom of the picture up, as the positive height requires, so
    // colour still receives y counted from the top.
    for (int row = height - 1; row >= 0; --row) {
        std::string line;
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, row);
            line += static_cast<char>(c & 255);
            line += static_cast<char>((c >> 8) & 255);
            line += static_cast<char>((c >> 16) & 255);
        }
        line.resize(static_cast<size_t>(stride), '\0');
        f.pixels += line;
    }
    return Build(f);
}

}  // namespace testbmp
