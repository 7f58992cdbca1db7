// Best scores: their order and ties, the file's form, recording, a bad file moved aside,
// and several games recording at the same moment without losing a score.
#include "shell_fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "shell/scores.h"

namespace {

using shell::Score;
using shell::ScoreFile;

// The tests below hand ScoreFile the fixture's report and then check the fixture's lines, which
// hold whatever was reported; an empty lines means nothing was said.
class ScoresTest : public ShellTest {};

// Keeps only each entry's points, in table order, so the expectations compare numbers and ignore
// dates.
std::vector<uint32_t> Points(const std::vector<Score>& table) {
    std::vector<uint32_t> points;
    for (const Score& s : table) points.push_back(s.points);
    return points;
}

TEST_F(ScoresTest, TheTableKeepsTheTenBestBestFirst) {
    std::vector<Score> table;
    // Twelve scores, each with its own date; WithScore gives back a new table, so each result is
    // fed into the next call. Of the twelve, the two lowest (10 and 5) fall outside the ten best.
    for (uint32_t p : {50u, 10u, 70u, 30u, 90u, 20u, 80u, 40u, 60u, 100u, 5u, 65u}) {
        table = shell::WithScore(table, Score{p, 1000 + p});
    }
    EXPECT_EQ(Points(table), (std::vector<uint32_t>{100, 90, 80, 70, 65, 60, 50, 40, 30, 20}));
}

TEST_F(ScoresTest, EqualPointsStandInTheOrderTheyWereMade) {
    std::vector<Score> table;
    // Ten ties at 500, dated 100 to 109, fill the table in the order they were made.
    for (int i = 0; i < 10; ++i) table = shell::WithScore(table, Score{500, 100 + i});
    // A tie dated 50 is older than all ten, so it goes first and pushes out the newest (109); that
    // leaves 108 last.
    table = shell::WithScore(table, Score{500, 50});
    EXPECT_EQ(table.front(), (Score{500, 50})) << "an older equal score (from another game) goes first";
    EXPECT_EQ(table.back(), (Score{500, 108}));
    const auto full = table;
    // A tie dated 200 is newer than every entry of the full table, so the table comes back
    // unchanged.
    EXPECT_EQ(shell::WithScore(table, Score{500, 200}), full) << "a later tie does not push out an earlier one";
}

TEST_F(ScoresTest, TheFileFormRoundTrips) {
    // The largest uint32_t points value and a date of 0 test both ends of the ranges the file form
    // must carry.
    const std::vector<Score> table = {{4294967295u, 1765584000}, {12345, 0}, {0, 1700000000}};
    const std::string text = shell::ScoresText(table);
    EXPECT_NE(text.find("date = 2025-12-13T00:00:00Z"), std::string::npos) << text;
    std::string why;
    const auto back = shell::ParseScores(text, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, table);
    // Empty text is an empty table, not a parse failure.
    EXPECT_EQ(shell::ParseScores("", &why)->size(), 0u);
}

TEST_F(ScoresTest, RecordingGivesTheBestBeforeAndKeepsTheScore) {
    const std::string path = shell::DefaultScoresPath();
    EXPECT_EQ(path, Path("data") + "/zubarino/scores.toml");
    ScoreFile file(path, true, report);
    // Record returns the best score before this one: 0 on an empty table. The 900 then gets 300,
    // because it is not in the table yet when it is asked.
    EXPECT_EQ(file.Record(Score{300, 1}), 0u);
    EXPECT_EQ(file.Record(Score{200, 2}), 300u);
    EXPECT_EQ(file.Record(Score{900, 3}), 300u);
    EXPECT_EQ(Points(file.Table()), (std::vector<uint32_t>{900, 300, 200}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(ScoresTest, TheGameSeesTheBestOnlyWhenItIsShown) {
    ScoreFile shown(Path("a.toml"), true, report), hidden(Path("b.toml"), false, report);
    // The second constructor argument decides whether GameEnded gives back the earlier best; the
    // hidden file gives nullopt but still records.
    EXPECT_EQ(shown.GameEnded(40), std::optional<uint32_t>(0));
    EXPECT_EQ(shown.GameEnded(30), std::optional<uint32_t>(40));
    EXPECT_EQ(hidden.GameEnded(40), std::nullopt);
    EXPECT_EQ(Points(hidden.Table()), (std::vector<uint32_t>{40})) << "kept all the same";
}

// Each case is a file's text and a fragment that the single reported line must contain.
class BadScores : public ScoresTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(BadScores, AreMovedAsideWithOneLineAndAFreshTableStarts) {
    const auto [text, said] = GetParam();
    const std::string path = Path("scores.toml");
    Write(path, text);
    ScoreFile file(path, true, report);
    // After a bad file the table starts empty, so the first Record returns 0, and the bad text is
    // kept byte for byte in the .bad file.
    EXPECT_EQ(file.Record(Score{77, 5}), 0u);
    EXPECT_EQ(Points(file.Table()), (std::vector<uint32_t>{77}));
    EXPECT_EQ(Read(path + ".bad"), text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos);
    EXPECT_NE(lines[0].find(said), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(".bad"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScores,
    ::testing::Values(std::pair{"[[score]\npoints = 3", "not a TOML file"},
                      std::pair{"score = 5\n", "'score'"},
                      std::pair{"[[score]]\npoints = -1\ndate = 2020-01-01T00:00:00Z\n", "points"},
                      std::pair{"[[score]]\npoints = 10\n", "date"},
                      std::pair{"[[score]]\npoints = 10\ndate = \"yesterday\"\n", "date"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// With .bad and .bad-2 already present, the bad file goes to the next free suffix, .bad-3.
TEST_F(ScoresTest, AnOlderBadFileIsNeverReplaced) {
    const std::string path = Path("scores.toml");
    Write(path + ".bad", "older");
    Write(path + ".bad-2", "older still");
    Write(path, "not a table [");
    ScoreFile file(path, true, report);
    EXPECT_EQ(file.Record(Score{77, 5}), 0u);
    EXPECT_EQ(Read(path + ".bad"), "older");
    EXPECT_EQ(Read(path + ".bad-2"), "older still");
    EXPECT_EQ(Read(path + ".bad-3"), "not a table [");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path + ".bad-3"), std::string::npos) << lines[0];
}

// A table the system will not read to this run (here: no permission, as after a run as
// another user) is not a bad table: it stays as it is, and the run keeps its scores.
TEST_F(ScoresTest, ATableThatCannotBeReadIsLeftAloneAndTheRunKeepsItsScores) {
    const std::string path = Path("scores.toml");
    // Records one score first, so the file exists and has contents to compare afterwards.
    ScoreFile(path, false, report).Record(Score{900, 1});
    const std::string before = Read(path);
    // With mode 0 the file cannot be read. The block runs in a child process, which must exit 0
    // and write stderr that matches the pattern. The run starts from an empty table in memory, so
    // its Records return 0 and then 300.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EXIT(
        {
            DropFileCapabilities();
            std::vector<std::string> said;
            ScoreFile file(path, true, [&said](const std::string& line) { said.push_back(line); });
            const uint32_t first = file.Record(Score{300, 2});
            const uint32_t second = file.Record(Score{100, 3});
            for (const std::string& line : said) std::fprintf(stderr, "%s\n", line.c_str());
            std::exit(first == 0 && second == 300 && said.size() == 2 && Points(file.Table()) == std::vector<uint32_t>{300, 100}
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "scores.toml: cannot be read \\(Permission denied\\); it is left as it is");
    // Gives the mode back so the file can be read again: it must be unchanged, and no .bad file
    // may have been made.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(Read(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
}

TEST_F(ScoresTest, GamesEndingAtTheSameMomentLoseNoScore) {
    const std::string path = Path("scores.toml");
    constexpr int kGames = 4, kScoresEach = 25;
    int go[2];
    // The pipe is a start gate. Each child blocks on read until the parent closes the write end,
    // and then read returns at end of file.
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> games;
    for (int g = 0; g < kGames; ++g) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(go[1]);
            char byte;
            (void)!read(go[0], &byte, 1);  // all start together
            ScoreFile file(path, false, [](const std::string&) {});
            // Game g writes g + 4k, so the hundred points 0 to 99 are all distinct and each game's
            // own scores rise.
            for (int k = 0; k < kScoresEach; ++k) file.Record(Score{static_cast<uint32_t>(g + kGames * k), k});
            // _exit leaves the child without running the exit handlers or flushing the stdio
            // buffers it shares with the parent.
            _exit(0);
        }
        games.push_back(child);
    }
    // Closing the parent's write end releases every child at the same moment.
    close(go[0]);
    close(go[1]);
    for (pid_t game : games) {
        int status = 0;
        waitpid(game, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Every game's scores rise, so the ten best of all hundred are the last ones written.
    std::vector<uint32_t> best;
    // Builds 99 down to 90, the ten best of all hundred.
    for (uint32_t p = kGames * kScoresEach - 1; best.size() < 10; --p) best.push_back(p);
    EXPECT_EQ(Points(ScoreFile(path, false, report).Table()), best);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
