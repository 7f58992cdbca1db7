// The player's files of a run, settled once at start as absolute paths: the game then
// plays with the asset pack as its working folder, and a path relative to where the
// player started it would read in one place and write in another.
#pragma once

#include <optional>
#include <string>

#include "shell/command_line.h"

namespace shell {

struct PlayerPaths {
    std::string settings;  // the settings file; "" for none (--no-settings, or no home known)
    std::string scores;    // the best scores; "" keeps them in memory
    std::string pictures;  // the screenshots' folder; "" when there is none
    std::string replays;   // the replays' folder; "" when there is none
};

// Where this run's files are, each absolute or "": the settings file named on the
// command line (from the working folder) or the default one, the scores and the
// pictures folder. Nothing, with the reason in *why, when a settings file named
// relative to the working folder cannot be placed because that folder is gone.
std::optional<PlayerPaths> SettlePlayerPaths(const CommandLine& line, std::string* why);

}  // namespace shell
