// The best scores: ordering, the TOML form, and recording under a lock on a file beside
// the table (flock), so games ending at the same moment each add their score.
#include "shell/scores.h"

#include <algorithm>
#include <ctime>
#include <sstream>

#include <toml++/toml.h>

#include "shell/atomic_file.h"
#include "shell/xdg_paths.h"

namespace shell {
namespace {

toml::date_time DateOf(int64_t when) {
    const std::time_t seconds = static_cast<std::time_t>(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The zero offset written here marks the date-time as UTC, matching the gmtime_r breakdown
    // above.
    return toml::date_time{
        toml::date{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday},
        toml::time{utc.tm_hour, utc.tm_min, utc.tm_sec},
        toml::time_offset{},
    };
}

int64_t SecondsOf(const toml::date_time& date) {
    std::tm utc{};
    utc.tm_year = date.date.year - 1900;
    utc.tm_mon = date.date.month - 1;
    utc.tm_mday = date.date.day;
    utc.tm_hour = date.time.hour;
    utc.tm_min = date.time.minute;
    utc.tm_sec = date.time.second;
    // A written offset is subtracted to reach UTC. For example, 12:00 at +01:00 is 60 minutes, so
    // 3600 seconds are taken off, giving 11:00 UTC. A date-time without an offset is read as UTC.
    const int64_t offsetSeconds = date.offset ? int64_t{date.offset->minutes} * 60 : 0;
    return static_cast<int64_t>(timegm(&utc)) - offsetSeconds;
}

}  // namespace

std::vector<Score> WithScore(std::vector<Score> table, const Score& score) {
    table.push_back(score);
    // stable_sort keeps a new score after every equal one already there. When the table is full
    // and the new score ties the tenth on points and time, the new score is the one cut.
    std::stable_sort(table.begin(), table.end(), [](const Score& a, const Score& b) {
        return a.points != b.points ? a.points > b.points : a.when < b.when;
    });
    if (table.size() > kBestScores) table.resize(kBestScores);
    return table;
}

std::optional<std::vector<Score>> ParseScores(const std::string& text, std::string* why) {
    toml::table document;
    try {
        // A parse failure arrives as a thrown parse_error, whose source line goes into the reason.
        document = toml::parse(text);
    } catch (const toml::parse_error& error) {
        *why = "not a TOML file (line " + std::to_string(error.source().begin.line) + ": " +
               std::string(error.description()) + ")";
        return std::nullopt;
    }
    std::vector<Score> table;
    const toml::node* scores = document.get("score");
    // A document with no "score" key is an empty table, not an error.
    if (scores == nullptr) return table;
    const toml::array* list = scores->as_array();
    if (list == nullptr) {
        *why = "'score' is not a list of scores";
        return std::nullopt;
    }
    for (const toml::node& node : *list) {
        const toml::table* entry = node.as_table();
        // value_exact refuses conversions, so points of 5.0 or "5" fail, and so does a date
        // without a time.
        const auto points = entry ? (*entry)["points"].value_exact<int64_t>() : std::nullopt;
        const auto date = entry ? (*entry)["date"].value_exact<toml::date_time>() : std::nullopt;
        if (!points || *points < 0 || *points > int64_t{UINT32_MAX} || !date) {
            *why = "a score without whole points from 0 to 4294967295 and a date";
            return std::nullopt;
        }
        // Each entry is merged through WithScore, so the file's order does not matter and more
        // than ten entries are cut to the best ten.
        table = WithScore(std::move(table), Score{static_cast<uint32_t>(*points), SecondsOf(*date)});
    }
    return table;
}

std::string ScoresText(const std::vector<Score>& table) {
    std::ostringstream out;
    out << "# zubarino: the " << kBestScores << " best scores, the best first, with the date and time (UTC)\n"
        << "# each was made. The game adds to this file when a game ends.\n";
    for (const Score& score : table) {
        out << "\n[[score]]\npoints = " << score.points << "\ndate = " << DateOf(score.when) << "\n";
    }
    return out.str();
}

ScoreFile::ScoreFile(std::string path, bool showBest, const Report& report)
    : path_(std::move(path)), showBest_(showBest), report_(report) {}

std::optional<uint32_t> ScoreFile::GameEnded(uint32_t score) {
    // The same Score, time included, goes to the table and to the listener. Replay file names
    // carry it, and the pruning and "best" lookup match on exact equality.
    const Score kept{score, static_cast<int64_t>(std::time(nullptr))};
    const uint32_t best = Record(kept);
    if (onKept_) onKept_(kept);
    if (!showBest_) return std::nullopt;
    return best;
}

uint32_t ScoreFile::Record(const Score& score) {
    // The mutex orders threads within this process. The lock on the file beside the table orders
    // separate processes, and both are held through the read, merge and write.
    std::lock_guard guard(mutex_);
    if (!path_.empty()) {
        FileLock lock(path_);
        const FileRead read = ReadPlayerFile(path_, kMaxScoresBytes);
        // Missing or malformed files go through TableOrMoveAside. Only a file the system will not
        // read falls back to memory.
        if (read.status != FileRead::Status::Unreadable) {
            std::vector<Score> table = TableOrMoveAside(read);
            // The best is taken before the merge, so it is the best before this score, or 0 for an
            // empty table.
            const uint32_t best = table.empty() ? 0 : table.front().points;
            std::string why;
            if (!WriteFileAtomically(path_, ScoresText(WithScore(std::move(table), score)), &why)) {
                report_("zubarino: scores file " + path_ + ": the score is not kept: " + why);
            }
            // A failed write is reported, yet the previous best is still returned, and memory_ is
            // left unchanged.
            return best;
        }
        report_("zubarino: scores file " + path_ + ": cannot be read (" + read.why +
                "); it is left as it is, and this run keeps its scores in memory");
    }
    const uint32_t best = memory_.empty() ? 0 : memory_.front().points;
    memory_ = WithScore(std::move(memory_), score);
    return best;
}

std::vector<Score> ScoreFile::Table() const {
    if (path_.empty()) return memory_;
    const FileRead read = ReadPlayerFile(path_, kMaxScoresBytes);
    // Unlike Record, a missing or malformed file here just reads as empty. Nothing is moved aside.
    if (read.status == FileRead::Status::Unreadable) return memory_;
    std::string why;
    std::optional<std::vector<Score>> table;
    if (read.status == FileRead::Status::Read) table = ParseScores(read.bytes, &why);
    return table.value_or(std::vector<Score>{});
}

std::vector<Score> ScoreFile::TableOrMoveAside(const FileRead& read) {
    // A missing file is a fresh empty table, and the write that follows creates it.
    if (read.status == FileRead::Status::Missing) return {};
    std::string why = read.why;
    if (read.status == FileRead::Status::Read) {
        if (auto table = ParseScores(read.bytes, &why)) return *table;
    }
    std::string failure;
    // The unusable file is moved aside rather than overwritten, so its contents stay on disk while
    // a new table is written in its place.
    const std::string aside = MoveAside(path_, &failure);
    report_("zubarino: scores file " + path_ + ": " + why +
            (aside.empty() ? "; it could not be moved aside (" + failure + ")" : "; moved aside to " + aside) +
            ", a fresh table starts");
    return {};
}

std::string DefaultScoresPath() {
    const std::string folder = DataFolder();
    return folder.empty() ? "" : folder + "/scores.toml";
}

}  // namespace shell
