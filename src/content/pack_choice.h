// Which asset pack a run plays from. The packs of the languages lie side by side in one
// folder (the build folder, or share/zubarino once installed): `assets` (Japanese) and
// `assets-en` (English).
#pragma once

#include <filesystem>
#include <string>

#include "content/language.h"

// The folder name of the language's pack.
const char* PackFolderName(Language language);

// Whether a folder holds a pack: it has the folders gra, BMP, b and sound.
bool HoldsPack(const std::filesystem::path& folder);

// The pack to play from: the folder named with --assets when one is given (not empty);
// else the working directory when it holds a pack; else the language's pack in packs.
std::filesystem::path ChoosePack(Language language, const std::string& assetsOption,
                                 const std::filesystem::path& workingDirectory, const std::filesystem::path& packs);
