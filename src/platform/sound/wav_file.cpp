// Walks the RIFF chunks of a WAV file held in memory, with every read bounds-checked.
#include "platform/sound/wav_file.h"

#include <algorithm>
#include <cstring>

namespace platform::sound {
namespace {

// Little-endian, as RIFF stores its numbers.
uint32_t U32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1;

}  // namespace

std::optional<WavData> ParseWav(const uint8_t* bytes, size_t size, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<WavData> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The 12-byte size check comes first so neither memcmp reads past the buffer.
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return fail("not a RIFF/WAVE file");
    }
    std::optional<PcmFormat> format;
    size_t at = 12;
    // Continues while a whole 8-byte chunk header fits; at never exceeds size, so the subtraction
    // cannot wrap.
    while (size - at >= 8) {
        const uint8_t* id = bytes + at;
        const size_t declared = U32(bytes + at + 4);
        const size_t body = at + 8;
        // Declared size clamped to what follows the header: declared 1000 with 600 bytes left
        // gives 600.
        const size_t present = std::min(declared, size - body);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (present < 16) return fail("format chunk too short");
            if (U16(bytes + body) != kFormatPcm) return fail("not PCM");
            PcmFormat f;
            f.channels = U16(bytes + body + 2);
            // Clamping keeps the cast to int from overflowing; IsPlayable then judges the rate.
            f.rate = static_cast<int>(std::min<uint32_t>(U32(bytes + body + 4), 0x7fffffff));
            f.bitsPerSample = U16(bytes + body + 14);
            if (!IsPlayable(f)) return fail("unsupported PCM format");
            format = f;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // A data chunk only counts after a format chunk; a later format chunk replaces an
            // earlier one.
            if (!format) return fail("data before format chunk");
            // Drops a trailing partial frame: stereo 16-bit is 4 bytes a frame, so 10 bytes
            // present give 8.
            const size_t whole = present - present % BytesPerFrame(*format);
            if (whole == 0) return fail("no samples");
            return WavData{*format, bytes + body, whole};
        }
        // A chunk running past the end leaves no room for another, so the walk stops.
        if (declared > size - body) break;
        // Odd-sized chunks are followed by one pad byte: body 20 with declared 5 puts the next
        // header at 26.
        at = body + declared + (declared & 1);
        // A pad byte beyond the end also ends the walk.
        if (at > size) break;
    }
    return fail(format ? "no data chunk" : "no format chunk");
}

}  // namespace platform::sound
