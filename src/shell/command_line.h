// The game's command line: what a run asks for beyond its settings.
#pragma once

#include <optional>
#include <string>

#include "shell/settings.h"

namespace shell {

struct CommandLine {
    std::optional<bool> fullscreen;  // --fullscreen / --windowed
    std::optional<int> scale;        // 1 to 4 or platform::options::kFitScale
    std::optional<int> renderScale;  // 1 to 3 or platform::options::kAutoRenderScale
    std::optional<platform::options::Filter> filter;
    std::optional<Language> language;
    std::string settingsFile;  // "" for the default place
    bool noSettings = false;
    std::string assets;  // "" for the working directory
    std::string replay;  // a replay file, "best" or "last" to watch instead of playing
    std::optional<int32_t> quota;  // for tests: a level never has more enemies left than this
};

// What parsing found: options to run with, or the text to print and the exit code
// (--help and --version: 0 with text for stdout; a bad option: 2 with one line for
// stderr).
struct ParsedCommandLine {
    std::optional<CommandLine> options;
    int exitCode = 0;
    std::string out;
    std::string err;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The settings of the run: those of the file with the command line's choices over them
// (a size asked for on the command line drops the window sizes the file remembers).
Settings WithCommandLine(Settings settings, const CommandLine& commandLine);

}  // namespace shell
