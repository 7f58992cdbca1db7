// The tiny soundfont: RIFF "sfbk" with the INFO, sdta and pdta lists of the format,
// 128 melodic presets and one drum preset over one instrument and one sample.
#include "tiny_soundfont.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scratch_files.h"

namespace {

std::string Le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string Chunk(const std::string& id, const std::string& body) {
    return id + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

std::string List(const std::string& type, const std::string& chunks) { return Chunk("LIST", type + chunks); }

// A name field of the pdta records: the text padded with zeros to 20 bytes.
std::string Name(const std::string& text) { return text + std::string(20 - text.size(), '\0'); }

constexpr uint32_t kCycle = 64;  // samples per period: 750 Hz at 48 kHz, near key 78
constexpr uint32_t kSamples = 4 * kCycle;
constexpr uint32_t kPresets = 129;  // programs 0 to 127 of bank 0, and program 0 of bank 128

std::string Samples() {
    std::string pcm;
    for (uint32_t i = 0; i < kSamples; ++i) {
        const auto value = static_cast<int16_t>(std::lround(12000 * std::sin(2 * M_PI * i / kCycle)));
        pcm += Le(static_cast<uint16_t>(value), 2);
    }
    return pcm + std::string(2 * 46, '\0');  // the format asks for 46 zero samples after each sample
}

std::string PresetData() {
    std::string phdr, pbag, pgen;
    for (uint32_t p = 0; p < kPresets; ++p) {
        const bool drums = p == kPresets - 1;
        phdr += Name("P") + Le(drums ? 0 : p, 2) + Le(drums ? 128 : 0, 2) + Le(p, 2) + std::string(12, '\0');
        pbag += Le(p, 2) + Le(0, 2);
        pgen += Le(41, 2) + Le(0, 2);  // instrument 0
    }
    phdr += Name("EOP") + Le(0, 4) + Le(kPresets, 2) + std::string(12, '\0');
    pbag += Le(kPresets, 2) + Le(0, 2);
    pgen += Le(0, 4);
    const std::string inst = Name("I") + Le(0, 2) + Name("EOI") + Le(1, 2);
    const std::string ibag = Le(0, 4) + Le(2, 2) + Le(0, 2);
    const std::string igen = Le(54, 2) + Le(1, 2) + Le(53, 2) + Le(0, 2) + Le(0, 4);  // looped, sample 0
    const std::string shdr = Name("S") + Le(0, 4) + Le(kSamples, 4) + Le(kCycle, 4) + Le(3 * kCycle, 4) +
                             Le(48000, 4) + Le(78, 1) + Le(0, 1) + Le(0, 2) + Le(1, 2) + Name("EOS") + std::string(26, '\0');
    return Chunk("phdr", phdr) + Chunk("pbag", pbag) + Chunk("pmod", std::string(10, '\0')) + Chunk("pgen", pgen) +
           Chunk("inst", inst) + Chunk("ibag", ibag) + Chunk("imod", std::string(10, '\0')) + Chunk("igen", igen) +
           Chunk("shdr", shdr);
}

std::string TinySoundfont() {
    const std::string info = Chunk("ifil", Le(2, 2) + Le(1, 2)) + Chunk("isng", std::string("EMU8000\0", 8)) +
                             Chunk("INAM", std::string("Tiny\0\0", 6));
    const std::string body = "sfbk" + List("INFO", info) + List("sdta", Chunk("smpl", Samples())) +
                             List("pdta", PresetData());
    return Chunk("RIFF", body);
}

}  // namespace

void UseTinySoundfont() {
    const std::string font = TinySoundfont();
    setenv("ZUBARINO_SOUNDFONT", WriteScratchFile("tiny.sf2", font.data(), font.size()).c_str(), 0);
}
