// The replays folder: where each game's replay goes, which replay "best" and "last"
// name, and pruning that keeps the last games played and every best score's replay.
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

// What a replay's file name says: the score the game ended at and the game's number in
// the order the folder's games were played (0 for a name from before the numbers).
struct ReplayName {
    Score score;
    uint64_t game = 0;
    bool operator==(const ReplayName&) const = default;
};

// The file name of a game that ended at `score` (its points and when, UTC), the game-th
// played into its folder: "YYYY-MM-DD_HH-MM-SS_score-N_game-K.zubreplay" (without
// "_game-K" for game 0). A time before 1970 is named as 1970 begins, one after 9999 as
// it ends.
std::string ReplayFileName(const Score& score, uint64_t game = 0);
// What a replay file name stands for, or nothing for any other name.
std::optional<ReplayName> ParseReplayName(const std::string& name);

// The number of the next game played into folder: one past the highest there.
uint64_t NextGameNumber(const std::string& folder);

// Writes a game's replay into folder as the next game played, under a name no file has
// yet (never replacing one, even one another running game writes at the same moment).
// Returns its path, or "" with the reason in *why.
std::string WriteNewReplay(const std::string& folder, const Score& score, const std::string& bytes, std::string* why);

// The paths of the replays in folder (regular files with such a name), the last played
// first (by the game's number, then by the time in the name and the name): a clock that
// was wrong once changes nothing of the order.
std::vector<std::string> ListReplays(const std::string& folder);

// Deletes the replays of folder beyond the kKeptGames played last, except those of a
// score in `best`. Other files are never touched. Returns the paths it deleted.
std::vector<std::string> PruneReplays(const std::string& folder, const std::vector<Score>& best);

// The path of the replay "last" (the last played) or "best" (the best score's, the
// highest points with a file, the older first as in the table) names, or of a file (any
// other `which`, returned as it is when something is there); "" with one line in *why
// when there is none.
std::string FindReplay(const std::string& which, const std::string& folder, const std::vector<Score>& best,
                       std::string* why);

}  // namespace shell
