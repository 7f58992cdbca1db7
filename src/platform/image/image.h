// Picture files: BMP decoding (1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up or
// top-down, uncompressed, bit fields, RLE8 and RLE4) and PNG writing for screenshots.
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

// Reads and decodes a BMP file; reports a failure once per file name on stderr.
std::optional<Surface> LoadBmpFile(const std::string& path);

// Writes pixels as an RGB PNG file; false on failure.
bool WritePng(const std::string& path, const Surface& surface);

}  // namespace platform
