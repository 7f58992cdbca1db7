// Settling the player's paths at start.
#include "shell/player_paths.h"

#include <filesystem>
#include <system_error>

#include "shell/replay_store.h"
#include "shell/scores.h"
#include "shell/settings_file.h"
#include "shell/xdg_paths.h"

namespace shell {

std::optional<PlayerPaths> SettlePlayerPaths(const CommandLine& line, std::string* why) {
    PlayerPaths paths;
    if (!line.noSettings && !line.settingsFile.empty()) {
        std::error_code error;
        paths.settings = std::filesystem::absolute(line.settingsFile, error).string();
        if (error) {
            *why = "the settings file '" + line.settingsFile + "' cannot be found from the working folder: " +
                   error.message();
            return std::nullopt;
        }
    } else if (!line.noSettings) {
        paths.settings = DefaultSettingsPath();
    }
    paths.scores = DefaultScoresPath();
    paths.pictures = PicturesFolder();
    paths.replays = DefaultReplaysFolder();
    return paths;
}

}  // namespace shell
