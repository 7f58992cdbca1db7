// Damaged asset packs made from the generated one: what each damage does to which
// files, and which files the game must then report as unreadable.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace robustness {

enum class Damage {
    Empty,             // an empty folder
    TruncatedPictures, // every picture cut to half its length
    NoiseSounds,       // every sound replaced by as many random bytes
    HugeWavData,       // every WAV's "data" chunk (and RIFF size) claims 0xFFFFFFFF bytes
    HugeBmpSize,       // every BMP's header claims 100000 x 100000 pixels
    NamedPipes,        // every file is a named pipe with no writer
    Directories,       // every file is a directory
};

const char* DamageName(Damage damage);
// The reason every report of an unreadable file gives, or null where it varies.
const char* DamageReason(Damage damage);
// For GoogleTest's messages.
void PrintTo(Damage damage, std::ostream* out);

struct AssetFile {
    std::string path;  // relative to the pack
    bool picture;
};

// Every file the game opens, from the shared asset list.
std::vector<AssetFile> AllAssetFiles();

// Writes the damaged copy of the pack at source into target (which must not exist)
// and returns the paths of the files that no reader can use any more, sorted.
std::vector<std::string> MakeDamagedPack(const std::string& source, const std::string& target, Damage damage);

}  // namespace robustness
