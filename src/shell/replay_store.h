// The replays folder: where each game's replay goes, which replay "best" and "last"
// name, and pruning that keeps the last games and every best score's replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/scores.h"

namespace shell {

inline constexpr size_t kKeptGames = 20;

// $XDG_DATA_HOME/zubarino/replays, "" when unknown.
std::string DefaultReplaysFolder();

// The file name of a game that ended at `score` (its points and when, UTC):
// "YYYY-MM-DD_HH-MM-SS_score-N.zubreplay". A time before 1970 is named as 1970 begins,
// one after 9999 as it ends.
std::string ReplayFileName(const Score& score);
// The score a replay file name stands for, or nothing for any other name.
std::optional<Score> ScoreOfReplayName(const std::string& name);

// The paths of the replays in folder (regular files with such a name), newest first (by
// the time in the name, then the name).
std::vector<std::string> ListReplays(const std::string& folder);

// Deletes the replays of folder beyond the newest kKeptGames, except those of a score
// in `best`. Other files are never touched. Returns the paths it deleted.
std::vector<std::string> PruneReplays(const std::string& folder, const std::vector<Score>& best);

// The path of the replay "last" (newest) or "best" (the best score's, the highest
// points with a file, the older first as in the table) names, or of a file (any other
// `which`, returned as it is when something is there); "" with one line in *why when
// there is none.
std::string FindReplay(const std::string& which, const std::string& folder, const std::vector<Score>& best,
                       std::string* why);

}  // namespace shell
