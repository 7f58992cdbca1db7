// Settling the player's paths at start.
#include "shell/player_paths.h"

#include <filesystem>
#include <system_error>

#include "shell/replay_store.h"
#include "shell/scores.h"
#include "shell/settings_file.h"
#include "shell/xdg_paths.h"

namespace shell {
namespace {

// path from the working folder, or "" with the reason in *why when that folder is gone.
std::string FromWorkingFolder(const std::string& path, const std::string& what, std::string* why) {
    // The error_code overload reports failure instead of throwing.
    std::error_code error;
    std::string absolute = std::filesystem::absolute(path, error).string();
    if (!error) return absolute;
    *why = what + " '" + path + "' cannot be found from the working folder: " + error.message();
    // The caller treats "" as failure and stops settling paths.
    return "";
}

}  // namespace

std::optional<PlayerPaths> SettlePlayerPaths(const CommandLine& line, std::string* why) {
    PlayerPaths paths;
    // --no-settings leaves the settings path "". Otherwise a named file is made absolute from the
    // working folder, or the default path is used.
    if (!line.noSettings && !line.settingsFile.empty()) {
        paths.settings = FromWorkingFolder(line.settingsFile, "the settings file", why);
        if (paths.settings.empty()) return std::nullopt;
    } else if (!line.noSettings) {
        paths.settings = DefaultSettingsPath();
    }
    paths.replay = line.replay;
    // "best" and "last" are kept as names, not paths; any other replay is made absolute.
    if (!line.replay.empty() && line.replay != "best" && line.replay != "last") {
        paths.replay = FromWorkingFolder(line.replay, "the replay", why);
        if (paths.replay.empty()) return std::nullopt;
    }
    // The scores, pictures and replays locations are taken as their helpers give them, with no
    // check here.
    paths.scores = DefaultScoresPath();
    paths.pictures = PicturesFolder();
    paths.replays = DefaultReplaysFolder();
    return paths;
}

}  // namespace shell
