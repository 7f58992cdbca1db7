// The words and the asset pack of a run: the language from the command line or the
// settings (auto: the locale), and the pack that goes with it, found beside the
// installed game or in the build folder.
#pragma once

#include <filesystem>
#include <string>

#include "content/language.h"
#include "shell/settings.h"

namespace shell {

// The language a setting asks for; auto reads LC_ALL, LC_MESSAGES and LANG.
::Language RunLanguage(Language setting);

// The folder that holds the packs (assets/, assets-en/): beside the installed game at
// packsFromProgram (relative to the program's folder) when a pack is there, else the
// folder above the program's (the build folder).
std::filesystem::path PacksFolder(const std::filesystem::path& programFolder, const std::string& packsFromProgram);

// The folder of the running program (else the working folder; empty when neither is known).
std::filesystem::path ProgramFolder();

}  // namespace shell
