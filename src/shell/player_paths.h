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
    std::string replay;    // the replay to watch: "best", "last" or a file; "" to play
};

// Where this run's files are, each absolute or "": the settings file named on the
// command line (from the working folder) or the default one, the scores, the pictures
// and replays folders, and the replay file to watch (from the working folder). Nothing,
// with the reason in *why, when a file named relative to the working folder cannot be
// placed because that folder is gone.
std::optional<PlayerPaths> SettlePlayerPaths(const CommandLine& line, std::string* why);

}  // namespace shell
