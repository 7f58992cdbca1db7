// The table of best scores: the ten best with their dates, kept in a TOML file that any
// number of games may update at once without losing a score.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/score_board.h"
#include "shell/atomic_file.h"
#include "shell/settings_file.h"

namespace shell {

inline constexpr size_t kBestScores = 10;
// Larger files are not score tables.
inline constexpr size_t kMaxScoresBytes = 1024 * 1024;

struct Score {
    uint32_t points = 0;
    int64_t when = 0;  // seconds since 1970-01-01 UTC
    bool operator==(const Score&) const = default;
};

// The table with one more score: best first, equal points in the order they were
// made (the older first), at most kBestScores.
std::vector<Score> WithScore(std::vector<Score> table, const Score& score);

// The table written in text, or nothing with the reason in *why.
std::optional<std::vector<Score>> ParseScores(const std::string& text, std::string* why);
std::string ScoresText(const std::vector<Score>& table);

// The score board of a run, on the file at path ("" keeps the table in memory only).
class ScoreFile : public ScoreBoard {
public:
    ScoreFile(std::string path, bool showBest, const Report& report = ReportToStderr);

    // Keeps the score with the present time; the best before it when showBest is set.
    std::optional<uint32_t> GameEnded(uint32_t score) override;

    // Adds a score to the file under its lock: the file is read again, the score merged
    // in and the table written back atomically. Returns the best score before it (0
    // for an empty table). A file that is not a table is moved aside (MoveAside) with
    // one reported line, and a fresh table starts. A file the system will not read to
    // us (no permission, an input/output error) is left as it is: one reported line,
    // and the run keeps its scores in memory.
    uint32_t Record(const Score& score);

    // Whether a game's end gives the best score from now on.
    void SetShowBest(bool showBest) { showBest_ = showBest; }

    // The table as it is in the file now (empty when there is none or it is bad).
    std::vector<Score> Table() const;

    // Called with each score a game's end has kept, on the game's thread.
    void OnKept(std::function<void(const Score&)> listener) { onKept_ = std::move(listener); }

private:
    std::vector<Score> TableOrMoveAside(const FileRead& read);

    std::string path_;
    std::atomic<bool> showBest_;
    Report report_;
    std::mutex mutex_;           // one record at a time within the process
    std::vector<Score> memory_;  // the table when there is no file, or it cannot be read
    std::function<void(const Score&)> onKept_;
};

// $XDG_DATA_HOME/zubarino/scores.toml, "" when unknown.
std::string DefaultScoresPath();

}  // namespace shell
