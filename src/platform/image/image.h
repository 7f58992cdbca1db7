// Picture files: BMP decoding (1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up or
// top-down, uncompressed, bit fields, RLE8 and RLE4), PNG reading for the packs'
// pictures at 2× and 3×, and PNG writing for screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/image/surface.h"

namespace platform {

// Decodes a BMP held in memory into opaque ARGB pixels (alpha 255). Returns nothing
// for anything malformed, truncated or larger than the data can justify; the reason
// is written to *why when given.
std::optional<Surface> DecodeBmp(const uint8_t* data, size_t size, std::string* why = nullptr);

// A picture's width and height in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// What DecodeBmp makes of the same bytes, without the pixels: the picture's size when it
// makes one, else nothing with the same reason.
std::optional<PictureSize> MeasureBmp(const uint8_t* data, size_t size, std::string* why = nullptr);

// Reads and decodes a BMP file; reports a failure once per file name on stderr.
std::optional<Surface> LoadBmpFile(const std::string& path);

// Decodes a PNG held in memory into ARGB pixels (libpng). Returns nothing for anything
// malformed or with a side above kMaxPictureSide; the reason goes to *why when given.
inline constexpr int kMaxPictureSide = 16384;
std::optional<Surface> DecodePng(const uint8_t* data, size_t size, std::string* why = nullptr);

// The name of a pack picture drawn at `scale` times its pixels: "gra/hito.bmp" at 3 is
// "gra/hito@3x.png". Scale 1 is the BMP itself.
std::string ScaledPictureName(const std::string& bmpPath, int scale);

// A pack's picture for drawing at `scale` times the pixels: the pack's own drawing at
// that scale (ScaledPictureName) when it has one whose sides are `scale` times whole
// numbers, else the BMP enlarged with nearest pixels; the first enlarged picture of a
// run says so in one stderr line. A scaled file that exists but cannot be read is
// reported once and the BMP used. Nothing when the BMP cannot be read either.
std::optional<Surface> LoadPicture(const std::string& bmpPath, int scale);
// A pack's picture as its caller needs it: with its pixels (LoadPicture), or, for one
// that never looks at them, its size alone, with the same reports (at 1× the BMP is
// checked but not decoded). Nothing when it cannot be read.
struct PackPicture {
    PictureSize size;
    std::optional<Surface> pixels;  // when asked for
};
std::optional<PackPicture> LoadPackPicture(const std::string& bmpPath, int scale, bool pixels);

// Writes pixels as an RGB PNG file; false when any of it cannot be written, with errno
// saying why, and then no file is left at path.
bool WritePng(const std::string& path, const Surface& surface);

}  // namespace platform
