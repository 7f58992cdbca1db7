// The replays folder: a file a game, named after its score, the UTC second it ended and
// its number in the order the folder's games were played, so that the folder's listing
// needs no file opened. Only names of that form are ever listed, pruned or chosen.
#include "shell/replay_store.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "shell/atomic_file.h"
#include "shell/xdg_paths.h"

namespace shell {
namespace {

// These marks and the date's width fix every name's layout: 19 date characters, then "_score-" at
// offset 19, the points, an optional "_game-" with its number, and the suffix last.
constexpr std::string_view kScoreMark = "_score-";
constexpr std::string_view kGameMark = "_game-";
constexpr std::string_view kSuffix = ".zubreplay";
constexpr size_t kDateBytes = 19;               // YYYY-MM-DD_HH-MM-SS
constexpr int64_t kLastSecond = 253402300799;  // 9999-12-31 23:59:59 UTC, the last four-digit year

// Games a folder may number before a name is given up: far more than ever collide.
constexpr uint64_t kNameTries = 1000;

// A parsed name kept with its full path, so the sort can work on the name's fields while callers
// get paths back.
struct Entry {
    ReplayName name;
    std::string path;
};

// The replays of folder, the last played first.
std::vector<Entry> Entries(const std::string& folder) {
    // Any error from opening or stepping the iterator ends the loop quietly. A missing or
    // unreadable folder therefore gives an empty list, which NextGameNumber turns into 1 and
    // FindReplay into "no replay".
    std::vector<Entry> entries;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const auto name = ParseReplayName(it->path().filename().string());
        // The type check gets its own error code, so a failure on one entry only leaves that entry
        // out and does not stop the listing.
        std::error_code kind;
        if (name && it->is_regular_file(kind)) entries.push_back({*name, it->path().string()});
    }
    // The highest game number comes first, then the later time, then the smaller path as a fixed
    // tie-break. So game 3 comes before game 2 even when game 2's time is later. Unnumbered names
    // (game 0) come after every numbered one.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.name.game != b.name.game) return a.name.game > b.name.game;
        return a.name.score.when != b.name.score.when ? a.name.score.when > b.name.score.when : a.path < b.path;
    });
    return entries;
}

// The whole of text as a number.
std::optional<uint64_t> Number(std::string_view text) {
    uint64_t value = 0;
    // from_chars takes no sign or leading space. An empty text or a value past uint64_t fails with
    // an error, and a stop short of the end (as in "12x") fails too.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string DefaultReplaysFolder() {
    const std::string folder = DataFolder();
    // An empty data folder means no place is known, and the empty result is passed on. RunReplays
    // records nothing with it, and FindReplay reports it.
    return folder.empty() ? "" : folder + "/replays";
}

std::string ReplayFileName(const Score& score, uint64_t game) {
    // The clamp keeps the year at four digits, so strftime writes exactly 19 characters into the
    // 20-byte buffer and ParseReplayName's fixed offsets hold. For example, a time of -5 is
    // clamped to 0 and named as 1970 begins.
    const std::time_t seconds = static_cast<std::time_t>(std::clamp<int64_t>(score.when, 0, kLastSecond));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[kDateBytes + 1];
    std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &utc);
    // Game 0 leaves out the mark. Points 1200 at game 7 end "_score-1200_game-7.zubreplay", and at
    // game 0 they end "_score-1200.zubreplay".
    const std::string numbered = game == 0 ? "" : std::string(kGameMark) + std::to_string(game);
    return date + std::string(kScoreMark) + std::to_string(score.points) + numbered + std::string(kSuffix);
}

std::optional<ReplayName> ParseReplayName(const std::string& name) {
    const std::string_view text = name;
    // The name must be longer than 19+7+10 = 36 characters, so that at least one character is left
    // for the points.
    if (text.size() <= kDateBytes + kScoreMark.size() + kSuffix.size() || !text.ends_with(kSuffix) ||
        text.substr(kDateBytes, kScoreMark.size()) != kScoreMark) {
        return std::nullopt;
    }
    // Each field of the date at its place: year, month, day, hour, minute, second.
    constexpr size_t kAt[] = {0, 5, 8, 11, 14, 17};
    int fields[6] = {};
    for (size_t i = 0; i < std::size(kAt); ++i) {
        const char* begin = text.data() + kAt[i];
        // The year spans four characters and every other field two. stop must reach the end of its
        // span. The separators between fields are not checked here, because the round trip at the
        // end rejects any name that differs from the one generated.
        const char* end = begin + (i == 0 ? 4 : 2);
        const auto [stop, error] = std::from_chars(begin, end, fields[i]);
        if (error != std::errc() || stop != end) return std::nullopt;
    }
    std::string_view numbers = text.substr(kDateBytes + kScoreMark.size());
    numbers.remove_suffix(kSuffix.size());
    // npos means an unnumbered name. substr(0, npos) then takes all of numbers as the points, and
    // the game is 0.
    const size_t gameMark = numbers.find(kGameMark);
    ReplayName parsed;
    const auto points = Number(numbers.substr(0, gameMark));
    const auto game = gameMark == std::string_view::npos ? std::optional<uint64_t>(0)
                                                         : Number(numbers.substr(gameMark + kGameMark.size()));
    // Points above UINT32_MAX are refused because Score keeps its points in 32 bits.
    if (!points || *points > UINT32_MAX || !game) return std::nullopt;
    Score& score = parsed.score;
    score.points = static_cast<uint32_t>(*points);
    parsed.game = *game;
    std::tm utc{};
    utc.tm_year = fields[0] - 1900;
    utc.tm_mon = fields[1] - 1;
    utc.tm_mday = fields[2];
    utc.tm_hour = fields[3];
    utc.tm_min = fields[4];
    utc.tm_sec = fields[5];
    // timegm normalizes out-of-range fields, so a month 13 or a day 31 of a 30-day month rolls
    // over into another date. Only the round-trip comparison below rejects such names.
    score.when = static_cast<int64_t>(timegm(&utc));
    // Only the name this score and game are given: no day 31 of a short month, no extra
    // zeros, no game 0 written out.
    if (ReplayFileName(score, parsed.game) != name) return std::nullopt;
    return parsed;
}

uint64_t NextGameNumber(const std::string& folder) {
    const std::vector<Entry> entries = Entries(folder);
    // Because of the sort, front() holds the highest number, and the next game is one past it. An
    // empty folder, or one with only unnumbered names, starts at 1.
    return entries.empty() ? 1 : entries.front().name.game + 1;
}

std::string WriteNewReplay(const std::string& folder, const Score& score, const std::string& bytes, std::string* why) {
    const uint64_t first = NextGameNumber(folder);
    return WriteNewFileAtomically(
        [&](uint64_t attempt) {
            // The attempt-th try names the game first + attempt. If another running game has taken
            // first, the next try uses first + 1, and so on. From attempt kNameTries on, the name
            // given is empty.
            return attempt < kNameTries ? folder + "/" + ReplayFileName(score, first + attempt) : std::string();
        },
        bytes, why);
}

std::vector<std::string> ListReplays(const std::string& folder) {
    std::vector<std::string> paths;
    for (Entry& entry : Entries(folder)) paths.push_back(std::move(entry.path));
    return paths;
}

std::vector<std::string> PruneReplays(const std::string& folder, const std::vector<Score>& best) {
    const std::vector<Entry> entries = Entries(folder);
    std::vector<std::string> deleted;
    // The entries are sorted last-played first, so starting at kKeptGames spares the 20 latest
    // games. Past those, a file survives only if its score, points and time alike, is in the
    // table. Files that fail to delete are left out of the returned list.
    for (size_t i = kKeptGames; i < entries.size(); ++i) {
        if (std::find(best.begin(), best.end(), entries[i].name.score) != best.end()) continue;
        std::error_code ec;
        if (std::filesystem::remove(entries[i].path, ec)) deleted.push_back(entries[i].path);
    }
    return deleted;
}

std::string FindReplay(const std::string& which, const std::string& folder, const std::vector<Score>& best,
                       std::string* why) {
    std::error_code ec;
    if (which != "last" && which != "best") {
        // Any other word is taken as a path and returned as it is when something exists there,
        // whatever kind of entry it is.
        if (std::filesystem::exists(which, ec)) return which;
        if (why) *why = "no such file: " + which;
        return "";
    }
    if (folder.empty()) {
        if (why) *why = "no replays folder: neither XDG_DATA_HOME nor a home folder is known";
        return "";
    }
    if (which == "last") {
        const std::vector<Entry> entries = Entries(folder);
        if (!entries.empty()) return entries.front().path;
        if (why) *why = "no replay of a game yet";
        return "";
    }
    const std::vector<Entry> entries = Entries(folder);
    // The table is walked best first, so the first score that still has a file wins. A best score
    // whose replay was pruned or never written passes to the next. Among files with the same
    // score, the last played is found first.
    for (const Score& score : best) {
        const auto kept = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name.score == score; });
        if (kept != entries.end()) return kept->path;
    }
    if (why) *why = "no replay of a best score yet";
    return "";
}

}  // namespace shell
