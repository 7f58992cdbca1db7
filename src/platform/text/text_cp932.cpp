// CP932 to UTF-8 through the C library's iconv.
#include "platform/text/text_cp932.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

std::string Cp932ToUtf8(const std::string& text) {
    // A fresh descriptor each call, closed before returning.
    iconv_t cd = iconv_open("UTF-8", "CP932");
    // When iconv cannot provide the conversion, the bytes come back unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    std::string out;
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buffer[256];
    // Converts in 256-byte pieces of output until all input is taken.
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Whatever converted before an error or a full buffer is kept.
        out.append(buffer, sizeof(buffer) - outLeft);
        // E2BIG only means the buffer filled and the loop goes on; any other error puts U+FFFD in
        // place of the bad bytes.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD";
            // Skip one byte, or a lead byte with its trail byte.
            const unsigned char lead = static_cast<unsigned char>(*in);
            // Lead bytes 0x81–0x9F and 0xE0–0xFC begin two-byte characters; a lead that is the
            // last byte skips just itself.
            const size_t skip = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && inLeft >= 2 ? 2 : 1;
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

std::u32string Utf8CodePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give how many continuation bytes follow.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // Keeps the lead's payload bits: 0x1F for two-byte, 0x0F for three-byte and 0x07 for
        // four-byte sequences.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        // A sequence cut off by the end of the text takes only the bytes present.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
        out.push_back(c);
        // May step past the end on a cut-off sequence, which ends the loop.
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace platform
