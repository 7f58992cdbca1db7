// Makes the damaged asset packs: copies of the generated pack file by file from the
// asset list, each file cut, replaced or patched as its damage says.
#include "robustness/bad_packs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "content/asset_files.h"

namespace robustness {
namespace {

// Reads the file whole as bytes, and throws with the path if it cannot be opened.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    // Makes the parent folders first, so a file nested in the pack's folders can be written. A
    // stream that failed after writing throws.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void PutU32(std::string& bytes, size_t at, uint32_t value) {
    if (at + 4 > bytes.size()) throw std::runtime_error("patch beyond the end of a file");
    // Writes little-endian: 0x01020304 at 0 gives bytes 04 03 02 01. Throws rather than grow the
    // string when the 4 bytes do not fit.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

uint32_t U32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // Reads little-endian, from the highest byte down. There is no bounds check, so callers keep
    // at+4 within the string.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Decides by extension only, and case counts.
bool IsWav(const std::string& path) { return path.ends_with(".wav"); }

// Sets the size of the "data" chunk, and of the RIFF chunk around it, to the largest
// 32-bit value; the samples stay as they are.
void ClaimHugeWavData(std::string& bytes) {
    // The RIFF size at offset 4. Chunks start at 12, after "RIFF", that size and "WAVE".
    PutU32(bytes, 4, 0xFFFFFFFF);
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        if (bytes.compare(at, 4, "data") == 0) {
            PutU32(bytes, at + 4, 0xFFFFFFFF);
            return;
        }
        const uint32_t size = U32(bytes, at + 4);
        // Each chunk has a 4-byte id and a 4-byte size, and an odd size is padded by one byte. For
        // example, "fmt " of size 16 at 12 leads to the next chunk at 36. A size past the end
        // stops the loop.
        at += 8 + size + (size & 1);
    }
    // Reached when the chunks run out without a "data" chunk.
    throw std::runtime_error("a WAV of the pack has no data chunk");
}

// Width and height of the BITMAPINFOHEADER.
void ClaimHugeBmpSize(std::string& bytes) {
    // A 14-byte file header comes first, then the info header's own size, so width sits at 18 and
    // height at 22.
    PutU32(bytes, 18, 100000);
    PutU32(bytes, 22, 100000);
}

}  // namespace

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Empty: return "Empty";
        case Damage::TruncatedPictures: return "TruncatedPictures";
        case Damage::NoiseSounds: return "NoiseSounds";
        case Damage::HugeWavData: return "HugeWavData";
        case Damage::HugeBmpSize: return "HugeBmpSize";
        case Damage::NamedPipes: return "NamedPipes";
        case Damage::Directories: return "Directories";
    }
    // Only a value outside the enumeration gets here.
    return "?";
}

// Gives a reason only for damage that keeps the files from being opened as files at all. For
// damage to their contents it gives nullptr.
const char* DamageReason(Damage damage) {
    switch (damage) {
        case Damage::Empty: return "cannot open";
        case Damage::NamedPipes: return "not a regular file";
        case Damage::Directories: return "is a directory";
        default: return nullptr;
    }
}

// Lets GoogleTest print a Damage parameter by its name.
void PrintTo(Damage damage, std::ostream* out) { *out << DamageName(damage); }

std::vector<AssetFile> AllAssetFiles() {
    std::vector<AssetFile> files;
    // True marks a picture and false a sound. The damage types choose their files by this flag.
    for (const assets::Picture& p : assets::kPlayTextures) files.push_back({p.path, true});
    files.push_back({assets::kThrower.path, true});
    for (const assets::Picture& p : assets::kOpeningPictures) files.push_back({p.path, true});
    for (const assets::Picture& p : assets::kTitlePictures) files.push_back({p.path, true});
    for (const assets::Sound& s : assets::kSounds) files.push_back({s.path, false});
    return files;
}

std::vector<std::string> MakeDamagedPack(const std::string& source, const std::string& target, Damage damage) {
    std::filesystem::create_directories(target);
    std::vector<std::string> unreadable;
    // A fixed seed, so the noise is the same in every run.
    std::mt19937 noise(20240611);
    for (const AssetFile& file : AllAssetFiles()) {
        const std::filesystem::path path = std::filesystem::path(target) / file.path;
        // Writes nothing, so every file is missing and listed.
        if (damage == Damage::Empty) {
            unreadable.push_back(file.path);
            continue;
        }
        if (damage == Damage::NamedPipes || damage == Damage::Directories) {
            // Directories puts a directory at the file's own path. NamedPipes makes the parent
            // folders, then a named pipe at the path.
            std::filesystem::create_directories(damage == Damage::Directories ? path : path.parent_path());
            if (damage == Damage::NamedPipes && mkfifo(path.c_str(), 0644) != 0) {
                throw std::runtime_error("cannot make a named pipe at " + path.string());
            }
            unreadable.push_back(file.path);
            continue;
        }
        std::string bytes = ReadAll(std::filesystem::path(source) / file.path);
        // Only files marked broken are listed as unreadable. HugeWavData patches WAV files without
        // setting it.
        bool broken = false;
        if (damage == Damage::TruncatedPictures && file.picture) {
            // Keeps the first half: a file of 1000 bytes keeps 500.
            bytes.resize(bytes.size() / 2);
            broken = true;
        } else if (damage == Damage::NoiseSounds && !file.picture) {
            for (char& c : bytes) c = static_cast<char>(noise() & 0xff);
            broken = true;
        } else if (damage == Damage::HugeWavData && IsWav(file.path)) {
            ClaimHugeWavData(bytes);
        } else if (damage == Damage::HugeBmpSize && file.picture) {
            ClaimHugeBmpSize(bytes);
            broken = true;
        }
        if (broken) unreadable.push_back(file.path);
        // Every file is written, damaged or not, so the rest of the pack stays a full copy.
        WriteAll(path, bytes);
    }
    // Sorted, so the list does not depend on the order of the asset list.
    std::sort(unreadable.begin(), unreadable.end());
    return unreadable;
}

}  // namespace robustness
