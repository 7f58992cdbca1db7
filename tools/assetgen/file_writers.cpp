// Byte encoders for BMP, PNG, WAV, MIDI and MP3 files, and the file writing itself.
#include "file_writers.h"

#include <lame/lame.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Writes little-endian, as the BMP and WAV headers need; bits above 16 are dropped.
void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>((v >> 8) & 255);
}

void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

void PutBig32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 255);
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Out-of-range samples are clipped; 0.5 gives lround(16383.5) = 16384 and -1 gives -32767,
        // so -32768 never appears.
        const float v = std::clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    return pcm;
}

void PutVarLen(std::string& s, uint32_t v) {
    // Seven bits go in each byte, most significant group first, with 0x80 set on every byte but
    // the last; the groups are stored lowest first and written backwards. 200 becomes 0x81 0x48,
    // and 32 bits need at most 5 bytes.
    uint8_t buffer[5];
    int n = 0;
    buffer[n++] = v & 0x7F;
    while ((v >>= 7) != 0) buffer[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    while (n > 0) s += static_cast<char>(buffer[--n]);
}

}  // namespace

std::string EncodeBmp(int width, int height, const std::vector<uint32_t>& rgb) {
    // Each row is padded to a multiple of 4 bytes: width 101 takes 303 bytes, padded to 304.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::string s;
    s.reserve(54 + imageBytes);
    s += "BM";
    // A 14-byte file header and a 40-byte info header come before the pixels, hence offset 54; a
    // positive height marks the rows as stored bottom-up.
    Put32(s, 54 + imageBytes);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, static_cast<uint32_t>(width));
    Put32(s, static_cast<uint32_t>(height));
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, imageBytes);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    for (int y = height - 1; y >= 0; --y) {
        const uint32_t* row = rgb.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // rgb holds top-down 0xRRGGBB words, at least width x height of them; they are written
            // bottom row first as blue, green, red.
            s += static_cast<char>(row[x] & 255);
            s += static_cast<char>((row[x] >> 8) & 255);
            s += static_cast<char>((row[x] >> 16) & 255);
        }
        s.append(rowBytes - static_cast<uint32_t>(width) * 3, '\0');
    }
    return s;
}

std::string EncodePng(int width, int height, const std::vector<uint32_t>& rgb) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng cannot start a PNG");
    }
    // libpng reports errors by a longjmp back to this point; the structs are freed before
    // throwing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng cannot encode a PNG");
    }
    // Output goes into bytes through this callback; no flush callback is needed for a string.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // libpng takes the 0x00RRGGBB words as they lie in memory and drops the spare byte.
    if constexpr (std::endian::native == std::endian::little) {
        // On little-endian machines a word 0x00RRGGBB lies in memory as B, G, R, 0, so the colours
        // are swapped and the last byte is dropped; big-endian gives 0, R, G, B, with the filler
        // first.
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(rgb.data() + static_cast<size_t>(y) * width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::string EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const std::vector<int16_t> pcm = ToPcm16(samples);
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::string s;
    s += "RIFF";
    // The RIFF size counts the file after these 8 bytes: 36 header bytes plus the samples; the
    // whole header is 44 bytes.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    // PCM, one channel, a byte rate of rate x 2, block align 2 and 16 bits per sample.
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, static_cast<uint32_t>(sampleRate));
    Put32(s, static_cast<uint32_t>(sampleRate) * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    for (int16_t v : pcm) Put16(s, static_cast<uint16_t>(v));
    return s;
}

std::string EncodeMp3(const std::vector<float>& samples, int sampleRate) {
    std::vector<int16_t> pcm = ToPcm16(samples);
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    // Mono at 64 kbit/s, with no VBR info frame and no automatic ID3 tag, so the output holds
    // audio frames only.
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("LAME refused its parameters");
    }
    // The buffer takes 1.25 bytes per sample plus 14400, so 44100 samples give 69525 bytes; the
    // flush writes into whatever remains after n.
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200 * 2);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                               buffer.data(), static_cast<int>(buffer.size()));
    if (n < 0) {
        lame_close(lame);
        throw std::runtime_error("LAME failed to encode");
    }
    const int tail = lame_encode_flush(lame, buffer.data() + n, static_cast<int>(buffer.size()) - n);
    lame_close(lame);
    if (tail < 0) throw std::runtime_error("LAME failed to flush");
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n + tail));
}

std::string EncodeMidi(int ticksPerQuarter, std::vector<MidiEvent> events) {
    // Events are taken by value and sorted stably, so events on the same tick keep their given
    // order; each one is written with its delta from the previous one.
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
    std::string track;
    uint32_t last = 0;
    for (const MidiEvent& e : events) {
        PutVarLen(track, e.tick - last);
        last = e.tick;
        track.append(e.bytes.begin(), e.bytes.end());
    }
    // An end-of-track meta event at zero delta.
    track += std::string("\x00\xFF\x2F\x00", 4);
    std::string s = "MThd";
    PutBig32(s, 6);
    // Format 0 with a single track, followed by the division in ticks per quarter note as 16 bits,
    // big-endian.
    s += std::string("\x00\x00\x00\x01", 4);
    s += static_cast<char>((ticksPerQuarter >> 8) & 255);
    s += static_cast<char>(ticksPerQuarter & 255);
    s += "MTrk";
    PutBig32(s, static_cast<uint32_t>(track.size()));
    return s + track;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    const std::filesystem::path p(path);
    // Parent directories are created first; the stream state is checked once after writing, which
    // catches both a failed open and a failed write.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
