// BMP decoding: every header generation, 1 to 32 bits per pixel, bit fields, RLE8 and
// RLE4, both row orders. Every read is bounds-checked and the picture is allocated only
// once its size is justified by the data, so hostile files cost nothing.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/image/image.h"

namespace platform {
namespace {

// Both limits are checked before anything is allocated. Each side may reach 16384, but the pixel
// cap still rejects 8192 x 8192, which is 67M pixels.
constexpr int kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 32ull * 1024 * 1024;
// An RLE pair of two bytes paints at most 255 pixels; deltas may skip more, so allow
// a generous but bounded ratio of pixels to compressed bytes.
constexpr uint64_t kMaxRlePixelsPerByte = 512;

enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

// Has tests offset <= size first, so size - offset cannot wrap. The U* readers are little-endian
// and check nothing, so each read must come after a Has covering it.
struct Reader {
    const uint8_t* data;
    size_t size;
    bool Has(size_t offset, size_t count) const { return offset <= size && count <= size - offset; }
    uint32_t U8(size_t o) const { return data[o]; }
    uint32_t U16(size_t o) const { return data[o] | (data[o + 1] << 8); }
    uint32_t U32(size_t o) const {
        // The top byte is widened to uint32_t before the shift by 24, so a byte of 128 or more
        // does not overflow a signed int.
        return data[o] | (data[o + 1] << 8) | (data[o + 2] << 16) | (static_cast<uint32_t>(data[o + 3]) << 24);
    }
};

// A colour mask becomes a shift to its lowest set bit plus the largest value it holds, and Get
// scales that value to 0..255 with rounding. For the mask 0x7C00, shift is 10 and max is 31; 31
// gives 255 and 16 gives (4080 + 15) / 31 = 132.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    void Set(uint32_t m) {
        mask = m;
        shift = 0;
        max = 0;
        if (!m) return;
        while (!((m >> shift) & 1)) ++shift;
        max = m >> shift;
    }
    uint32_t Get(uint32_t px) const {
        if (!mask) return 0;
        return static_cast<uint32_t>((uint64_t{(px & mask) >> shift} * 255 + max / 2) / max);
    }
};

// Fail always returns false, so callers can record a reason and fail in one return.
bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

struct Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bpp = 0;
    uint32_t compression = kRgb;
    size_t paletteOffset = 0;
    // The 12-byte core header stores palette entries as 3 bytes; every larger header stores them
    // as 4.
    size_t paletteEntrySize = 4;
    uint32_t paletteCount = 0;
    Channel r, g, b;
    size_t pixelOffset = 0;
};

bool Rle(const Header& h) { return h.compression == kRle8 || h.compression == kRle4; }

bool ReadHeader(const Reader& in, Header& h, std::string* why) {
    // These 18 bytes are the 14-byte file header plus the 4-byte size of the DIB header.
    if (!in.Has(0, 18) || in.data[0] != 'B' || in.data[1] != 'M') return Fail(why, "not a BMP file");
    h.pixelOffset = in.U32(10);
    const uint32_t dibSize = in.U32(14);
    // The whole DIB header must be present, so the fixed-offset reads below stay inside it: up to
    // byte 25 for a core header and up to byte 49 for one of 40 bytes or more.
    if (dibSize < 12 || !in.Has(14, dibSize)) return Fail(why, "truncated header");
    int64_t w, hgt;
    // The core header has 16-bit signed sides, bpp at offset 24 and no compression field, so
    // compression stays kRgb.
    if (dibSize == 12) {
        w = static_cast<int16_t>(in.U16(18));
        hgt = static_cast<int16_t>(in.U16(20));
        h.bpp = static_cast<int>(in.U16(24));
        h.paletteEntrySize = 3;
    } else {
        if (dibSize < 40) return Fail(why, "unknown header size");
        w = static_cast<int32_t>(in.U32(18));
        hgt = static_cast<int32_t>(in.U32(22));
        h.bpp = static_cast<int>(in.U16(28));
        h.compression = in.U32(30);
        h.paletteCount = in.U32(46);
    }
    // A negative height marks top-down rows. hgt is 64-bit, so negating INT32_MIN cannot overflow.
    if (hgt < 0) {
        h.topDown = true;
        hgt = -hgt;
    }
    if (w <= 0 || hgt <= 0 || w > kMaxSide || hgt > kMaxSide) return Fail(why, "bad picture size");
    if (static_cast<uint64_t>(w) * static_cast<uint64_t>(hgt) > kMaxPixels) return Fail(why, "picture too large");
    h.width = static_cast<int>(w);
    h.height = static_cast<int>(hgt);

    switch (h.bpp) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return Fail(why, "unsupported bits per pixel");
    }
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    if ((h.compression == kRle8 && h.bpp != 8) || (h.compression == kRle4 && h.bpp != 4))
        return Fail(why, "compression does not match bits per pixel");
    const bool fields = h.compression == kBitfields || h.compression == kAlphaBitfields;
    if (!rle && !fields && h.compression != kRgb) return Fail(why, "unsupported compression");
    if (fields && h.bpp != 16 && h.bpp != 32) return Fail(why, "bit fields need 16 or 32 bits per pixel");

    size_t afterHeader = 14 + dibSize;
    if (fields) {
        // Masks sit at offset 54, just after a 40-byte info header. With exactly 40 bytes they
        // follow the header (12 bytes, or 16 with an alpha mask), so the palette starts after
        // them. Headers of 52 bytes or more hold them inside.
        size_t maskAt = 14 + 40;
        if (dibSize == 40) {
            const size_t count = h.compression == kAlphaBitfields ? 16 : 12;
            if (!in.Has(maskAt, count)) return Fail(why, "truncated bit fields");
            afterHeader += count;
        } else if (dibSize < 52) {
            return Fail(why, "truncated bit fields");
        }
        h.r.Set(in.U32(maskAt));
        h.g.Set(in.U32(maskAt + 4));
        h.b.Set(in.U32(maskAt + 8));
    } else if (h.bpp == 16) {
        h.r.Set(0x7C00);
        h.g.Set(0x03E0);
        h.b.Set(0x001F);
    } else if (h.bpp >= 24) {
        h.r.Set(0x00FF0000);
        h.g.Set(0x0000FF00);
        h.b.Set(0x000000FF);
    }
    if (h.bpp > 8) {
        h.paletteCount = 0;  // a colour table beside direct colours is only a hint for displays
    } else {
        // A count of 0, or one beyond 2^bpp (256 at 8 bpp), means the full table.
        const uint32_t full = 1u << h.bpp;
        if (h.paletteCount == 0 || h.paletteCount > full) h.paletteCount = full;
        h.paletteOffset = afterHeader;
        if (!in.Has(h.paletteOffset, size_t{h.paletteCount} * h.paletteEntrySize)) {
            // Some writers trim the palette; keep what is there.
            const size_t room = in.size > h.paletteOffset ? in.size - h.paletteOffset : 0;
            // For example, 8 bpp wants 256 x 4 = 1024 bytes; if only 100 bytes follow the header,
            // paletteCount becomes 25.
            h.paletteCount = static_cast<uint32_t>(room / h.paletteEntrySize);
            if (h.paletteCount == 0) return Fail(why, "missing palette");
        }
    }
    // This only places pixelOffset inside the file; Check later tests that the rows really fit.
    if (h.pixelOffset == 0 || h.pixelOffset >= in.size) return Fail(why, "no pixel data");
    return true;
}

void DecodeUncompressed(const Reader& in, const Header& h, const std::array<uint32_t, 256>& palette,
                        Surface& out) {
    // Rows are padded to 4 bytes: 3 pixels at 24 bpp are 72 bits, which rounds up to 3 words,
    // giving a stride of 12 bytes.
    const size_t stride = ((static_cast<size_t>(h.width) * h.bpp + 31) / 32) * 4;
    for (int row = 0; row < h.height; ++row) {
        const uint8_t* src = in.data + h.pixelOffset + stride * row;
        // Bottom-up files store the last row first.
        uint32_t* dst = out.Row(h.topDown ? row : h.height - 1 - row);
        for (int x = 0; x < h.width; ++x) {
            switch (h.bpp) {
                // Packed indices are read from the high bits first: bit 7 at 1 bpp, the high
                // nibble at 4 bpp.
                case 1: dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
                case 4: dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]; break;
                case 8: dst[x] = palette[src[x]]; break;
                default: {
                    uint32_t px = 0;
                    const uint8_t* p = src + static_cast<size_t>(x) * (h.bpp / 8);
                    if (h.bpp == 16) px = p[0] | (p[1] << 8);
                    else if (h.bpp == 24) px = p[0] | (p[1] << 8) | (p[2] << 16);
                    else px = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
                    // Alpha is always forced opaque; the fourth byte of a 32-bit pixel only
                    // matters through the masks.
                    dst[x] = 0xFF000000u | (h.r.Get(px) << 16) | (h.g.Get(px) << 8) | h.b.Get(px);
                }
            }
        }
    }
}

// Runs of RLE8/RLE4: pairs (count, value), escapes 0 = end of line, 1 = end of picture,
// 2 = move by (dx, dy), n >= 3 = n literal indices padded to a 16-bit boundary. Without
// a picture to paint, only checks the runs.
bool DecodeRle(const Reader& in, const Header& h, const std::array<uint32_t, 256>& palette, Surface* out,
               std::string* why) {
    const bool four = h.compression == kRle4;
    size_t pos = h.pixelOffset;
    int x = 0;
    int y = 0;
    auto put = [&](uint32_t index) {
        // Pixels outside the picture are dropped but still advance x. The index is masked to 8
        // bits, so the 256-entry palette is never overrun.
        if (out && x < h.width && y < h.height) out->Row(h.topDown ? y : h.height - 1 - y)[x] = palette[index & 0xFF];
        ++x;
    };
    while (y < h.height) {
        // Data that runs out before an end marker is taken as the end, and whatever was painted is
        // kept.
        if (!in.Has(pos, 2)) return true;  // a missing end marker ends the picture
        const uint32_t count = in.U8(pos);
        const uint32_t value = in.U8(pos + 1);
        pos += 2;
        if (count > 0) {
            // A run stops at the right edge and the rest of its count is ignored. At 4 bpp the run
            // alternates the value's high and low nibbles.
            for (uint32_t i = 0; i < count && x < h.width; ++i)
                put(four ? ((i & 1) ? (value & 15) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (!in.Has(pos, 2)) return Fail(why, "truncated RLE delta");
            x += static_cast<int>(in.U8(pos));
            // A delta can move y to the height or past it, which ends the loop.
            y += static_cast<int>(in.U8(pos + 1));
            pos += 2;
        } else {
            // At 4 bpp two indices share a byte: 5 indices take 3 bytes, and the padding step then
            // skips 1 more to reach 4.
            const size_t bytes = four ? (value + 1) / 2 : value;
            if (!in.Has(pos, bytes)) return Fail(why, "truncated RLE data");
            for (uint32_t i = 0; i < value; ++i) {
                const uint32_t b = in.U8(pos + (four ? i / 2 : i));
                put(four ? ((i & 1) ? (b & 15) : (b >> 4)) : b);
            }
            pos += bytes + (bytes & 1);
        }
        // x is clamped so that, after a run or delta reaches the edge, later pixels of the line
        // are dropped instead of growing x.
        x = std::min(x, h.width);
    }
    return true;
}

// The header read and the data checked against it: whether the picture it describes
// can be made from the data.
bool Check(const Reader& in, Header& h, std::string* why) {
    if (!in.data || !ReadHeader(in, h, why)) return false;
    const uint64_t pixels = static_cast<uint64_t>(h.width) * h.height;
    if (Rle(h)) {
        // RLE data cannot be sized exactly, so the pixel count is capped by the compressed bytes:
        // 1000 bytes after pixelOffset allow at most 512000 pixels.
        if (pixels > (in.size - h.pixelOffset) * kMaxRlePixelsPerByte) return Fail(why, "picture larger than its data");
    } else {
        const size_t stride = ((static_cast<size_t>(h.width) * h.bpp + 31) / 32) * 4;
        // The last row needs only its own bytes, not its padding: 3 pixels at 24 bpp give a stride
        // of 12 and a last row of 9, so 2 rows need 21 bytes.
        const size_t lastRow = (static_cast<size_t>(h.width) * h.bpp + 7) / 8;
        if (!in.Has(h.pixelOffset, stride * (h.height - 1) + lastRow)) return Fail(why, "truncated pixel data");
    }
    return true;
}

}  // namespace

std::optional<Surface> DecodeBmp(const uint8_t* data, size_t size, std::string* why) {
    const Reader in{data, size};
    Header h;
    if (!Check(in, h, why)) return std::nullopt;

    std::array<uint32_t, 256> palette{};
    // Palette entries the file leaves out stay opaque black.
    palette.fill(0xFF000000u);
    for (uint32_t i = 0; i < h.paletteCount && i < 256; ++i) {
        const size_t o = h.paletteOffset + size_t{i} * h.paletteEntrySize;
        // Palette entries are stored blue, green, red.
        palette[i] = 0xFF000000u | (in.U8(o + 2) << 16) | (in.U8(o + 1) << 8) | in.U8(o);
    }

    // The surface starts filled with palette entry 0, so pixels that RLE skips or never reaches
    // take that colour; direct-colour pictures overwrite every pixel.
    Surface out(h.width, h.height, palette[0]);
    if (Rle(h)) {
        if (!DecodeRle(in, h, palette, &out, why)) return std::nullopt;
    } else {
        DecodeUncompressed(in, h, palette, out);
    }
    return out;
}

std::optional<PictureSize> MeasureBmp(const uint8_t* data, size_t size, std::string* why) {
    const Reader in{data, size};
    Header h;
    if (!Check(in, h, why)) return std::nullopt;
    // RLE runs are walked without a surface, so measuring rejects the same truncated runs that
    // decoding does.
    if (Rle(h) && !DecodeRle(in, h, {}, nullptr, why)) return std::nullopt;
    return PictureSize{h.width, h.height};
}

}  // namespace platform
