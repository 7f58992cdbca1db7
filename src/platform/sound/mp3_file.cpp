// MP3 decoding: libmpg123 in feed mode, 16-bit output, then the common conversion.
#include "platform/sound/mp3_file.h"

#include <mpg123.h>

#include <memory>
#include <vector>

namespace platform::sound {
namespace {

// Frees the decoder handle with mpg123_delete on every return path.
struct HandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};

}  // namespace

MixSamples DecodeMp3(const uint8_t* bytes, size_t size, std::string* why) {
    // The caller may pass why as null; the reason is then dropped.
    auto fail = [&](const char* reason) -> MixSamples {
        if (why) *why = reason;
        return nullptr;
    };
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, nullptr));
    if (!handle) return fail("cannot start the MP3 decoder");
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears every output format, then allows only signed 16-bit mono or stereo at each supported
    // rate, so each decoded frame matches the 16-bit PcmFormat built below.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open_feed(handle.get()) != MPG123_OK) return fail("cannot start the MP3 decoder");
    // The whole file is fed at once, and the loop then drains the decoder.
    if (mpg123_feed(handle.get(), bytes, size) != MPG123_OK) return fail("cannot read the MP3 data");

    PcmFormat format;
    std::vector<uint8_t> pcm;
    std::vector<uint8_t> chunk(64 * 1024);
    for (;;) {
        size_t got = 0;
        const int result = mpg123_read(handle.get(), chunk.data(), chunk.size(), &got);
        // This result carries no samples. The first one fixes the format; a later change of rate
        // or channels ends decoding and keeps what came before, because one buffer holds only one
        // format.
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(handle.get(), &rate, &channels, &encoding);
            if (format.rate != 0 && (format.rate != rate || format.channels != channels)) break;
            format = PcmFormat{channels, 16, static_cast<int>(rate)};
            continue;
        }
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        // The cap is checked as the data grows, so an over-long file fails before all of its PCM
        // is buffered.
        if (format.rate != 0 && MixFramesFor(pcm.size() / BytesPerFrame(format), format.rate) > kMaxMixFrames) {
            return fail("too long to play");
        }
        // Any result other than MPG123_OK ends the loop, including running out of fed input, but
        // only after that read's bytes are kept.
        if (result != MPG123_OK) break;
    }
    // Fails when no format arrived or when less than one whole frame decoded.
    if (format.rate == 0 || !IsPlayable(format) || pcm.size() < BytesPerFrame(format)) {
        return fail("no MP3 audio");
    }
    return ConvertToMix(pcm.data(), pcm.size(), format);
}

}  // namespace platform::sound
