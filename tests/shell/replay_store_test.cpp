// The replays folder: file names and the scores and games they stand for, the listing
// and pruning in the order games were played (the last games and the best scores'
// replays stay, nothing else is touched, a wrong clock changes nothing), names that never
// replace a file, and which file "last", "best" or a path names.
#include "shell_fixture.h"

#include <filesystem>

#include "shell/atomic_file.h"
#include "shell/replay_store.h"
#include "support/command_run.h"

namespace {

using shell::ReplayName;
using shell::Score;

// Tests of the replays folder, run in the fixture's scratch home, where DefaultReplaysFolder
// resolves under the fixture's data folder.
class ReplayStore : public ShellTest {
protected:
    // The base SetUp runs first so the folder is resolved against the fixture's environment; the
    // folder is then created so each test can write games into it directly.
    void SetUp() override {
        ShellTest::SetUp();
        folder = shell::DefaultReplaysFolder();
        std::filesystem::create_directories(folder);
    }

    // A replay file of the score in the folder, the next game played into it; its path.
    std::string Game(const Score& score) {
        std::string why;
        // WriteNewReplay numbers the file with the folder's next game number and gives an empty
        // path on failure, with the reason in why.
        const std::string path = shell::WriteNewReplay(folder, score, "replay", &why);
        EXPECT_FALSE(path.empty()) << why;
        return path;
    }

    std::string folder;
};

TEST_F(ReplayStore, TheFolderIsInTheDataFolder) {
    EXPECT_EQ(folder, Path("data") + "/zubarino/replays");
}

TEST_F(ReplayStore, ANameGivesBackItsScoreAndGame) {
    // 1797211805 is written as 2026-12-14 01:30:05; the score comes next, then the game number
    // when one is given.
    EXPECT_EQ(shell::ReplayFileName(Score{1234, 1797211805}, 57), "2026-12-14_01-30-05_score-1234_game-57.zubreplay");
    EXPECT_EQ(shell::ReplayFileName(Score{1234, 1797211805}), "2026-12-14_01-30-05_score-1234.zubreplay")
        << "a name from before the games' numbers";
    // Each name, from all zeros up to the largest score, time and game number, must parse back to
    // the same score and game.
    for (const ReplayName& name : {ReplayName{{0, 0}, 0}, ReplayName{{1234, 1797211805}, 1},
                                   ReplayName{{7, 1835481599}, 12},  // 2028-02-29
                                   ReplayName{{UINT32_MAX, 253402300799}, UINT64_MAX}}) {
        const auto back = shell::ParseReplayName(shell::ReplayFileName(name.score, name.game));
        ASSERT_TRUE(back) << shell::ReplayFileName(name.score, name.game);
        EXPECT_EQ(*back, name);
    }
    // A time before 1970 is named as the first second of 1970.
    EXPECT_EQ(shell::ReplayFileName(Score{5, -1}, 3), "1970-01-01_00-00-00_score-5_game-3.zubreplay");
}

TEST_F(ReplayStore, OtherNamesAreNotReplays) {
    for (const char* name :
         {"", "notes.txt", "2026-12-14_01-30-05_score-1234.zubreplay.bad",
          "2026-12-14_01-30-05_score-1234.zubreplay.new-4242-0", "2026-12-14_01-30-05_score-.zubreplay",
          "2026-12-14_01-30-05_score-01234.zubreplay", "2026-12-14_01-30-05_score--1.zubreplay",
          "2026-12-14_01-30-05_score-+1.zubreplay", "2026-12-14_01-30-05_score-4294967296.zubreplay",
          "2026-02-30_01-30-05_score-1.zubreplay", "2026-12-14_24-00-00_score-1.zubreplay",
          "2026-12-14 01-30-05_score-1.zubreplay", "+026-12-14_01-30-05_score-1.zubreplay",
          "2026-12-14_01-30-05_points-1.zubreplay", "x2026-12-14_01-30-05_score-1.zubreplay",
          "2026-12-14_01-30-05_score-1_game-0.zubreplay", "2026-12-14_01-30-05_score-1_game-07.zubreplay",
          "2026-12-14_01-30-05_score-1_game-.zubreplay", "2026-12-14_01-30-05_score-1_game-18446744073709551616.zubreplay",
          "2026-12-14_01-30-05_score-1_game-2_game-3.zubreplay", "2026-12-14_01-30-05_score-_game-2.zubreplay"}) {
        // Each is refused: a suffix after the extension, an empty score or game, a leading zero, a
        // sign, a score above UINT32_MAX or a game above UINT64_MAX, a day or hour out of range, a
        // wrong separator or word, game 0 or a repeated game part.
        EXPECT_FALSE(shell::ParseReplayName(name)) << name;
    }
}

TEST_F(ReplayStore, TheListIsTheLastPlayedFirstAndHoldsOnlyReplays) {
    // Names from before the games' numbers come after every numbered one, newest first.
    const std::string before = folder + "/" + shell::ReplayFileName({5, 500});
    const std::string beforeLater = folder + "/" + shell::ReplayFileName({5, 600});
    Write(before, "replay");
    Write(beforeLater, "replay");
    const std::string old = Game({900, 1000});
    const std::string future = Game({10, 4102444800});  // a clock wrong once: 2100
    const std::string sameSecond = Game({20, 2000});
    Write(folder + "/notes.txt", "mine");
    Write(folder + "/" + shell::ReplayFileName({1, 3000}, 99) + ".bad", "moved aside");
    std::filesystem::create_directory(folder + "/" + shell::ReplayFileName({1, 4000}, 98));
    // Numbered games sort by game number, highest first, whatever their clock said: sameSecond is
    // game 3, future game 2, old game 1. The .bad file and the directory named like a game are
    // left out.
    EXPECT_EQ(shell::ListReplays(folder), (std::vector<std::string>{sameSecond, future, old, beforeLater, before}));
    // Only listed replays count, so the 99 and 98 beside them are ignored and the next number is 3
    // + 1.
    EXPECT_EQ(shell::NextGameNumber(folder), 4u);
    EXPECT_TRUE(shell::ListReplays(Path("nowhere")).empty());
    // A missing folder lists nothing and starts numbering at game 1.
    EXPECT_EQ(shell::NextGameNumber(Path("nowhere")), 1u);
}

// Two games ending in the same second with the same score, or a file already holding
// the next name (another running game's): each keeps a file of its own.
TEST_F(ReplayStore, ANewReplayNeverReplacesAFile) {
    const std::string first = Game({300, 2000});
    const std::string second = Game({300, 2000});
    // The two identical games get game numbers 1 and 2, so their names differ.
    EXPECT_NE(first, second);
    const std::string taken = folder + "/" + shell::ReplayFileName({300, 2000}, 3);
    Write(taken, "another game's");
    std::string why;
    // The folder's next number is 4 now: the taken name is the one a slower writer had.
    EXPECT_EQ(shell::NextGameNumber(folder), 4u);
    // The name maker gives game 3, then 4, then an empty name that stops the tries; game 3 is
    // taken, so the write lands on game 4.
    const std::string third = shell::WriteNewFileAtomically(
        [&](uint64_t attempt) { return attempt < 3 ? folder + "/" + shell::ReplayFileName({300, 2000}, 3 + attempt) : ""; },
        "replay", &why);
    EXPECT_EQ(third, folder + "/" + shell::ReplayFileName({300, 2000}, 4)) << why;
    EXPECT_EQ(Slurp(taken), "another game's");
    // With its only name taken the write fails, gives an empty path and leaves the existing file
    // as it was.
    EXPECT_EQ(shell::WriteNewFileAtomically([&](uint64_t attempt) { return attempt < 1 ? taken : ""; }, "x", &why), "");
    EXPECT_EQ(why, "every name is taken");
    EXPECT_EQ(Slurp(taken), "another game's");
    // Games 1 to 4 are listed, and the count of regular files shows no temporary file was left
    // behind.
    EXPECT_EQ(shell::ListReplays(folder).size(), 4u) << "and no file is left half-written";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 4u);
}

TEST_F(ReplayStore, PruningKeepsTheLastGamesAndTheBestScoresAndNothingElseIsTouched) {
    std::vector<std::string> games;  // in the order played; their clock ran backwards
    // Game i has score i and a time 60 seconds earlier than game i - 1, so only the game numbers
    // give the order played.
    for (int i = 0; i < 30; ++i) games.push_back(Game({static_cast<uint32_t>(i), 900000 - 60 * i}));
    // The entry {99, 1} has no file; pruning must take no action for it.
    const std::vector<Score> best = {{5, 900000 - 60 * 5}, {2, 900000 - 60 * 2}, {29, 900000 - 60 * 29}, {99, 1}};
    const std::vector<std::string> others = {folder + "/notes.txt", games[0] + ".bad", games[1] + ".new-1-0"};
    for (const std::string& other : others) Write(other, "not ours");
    const std::string folderNamedLikeAGame = folder + "/" + shell::ReplayFileName({1, 10});
    std::filesystem::create_directory(folderNamedLikeAGame);

    // PruneReplays returns the paths it deleted, the most recently played first.
    const std::vector<std::string> deleted = shell::PruneReplays(folder, best);

    std::vector<std::string> expected;
    // Games 10 to 29 stay as the last games, which this list implies kKeptGames is 20, and games 5
    // and 2 stay for their best scores; game 29 is both.
    for (int i : {9, 8, 7, 6, 4, 3, 1, 0}) expected.push_back(games[i]);
    EXPECT_EQ(deleted, expected);
    std::vector<std::string> kept(games.rbegin(), games.rbegin() + shell::kKeptGames);
    kept.push_back(games[5]);
    kept.push_back(games[2]);
    // The kept best-score games follow the last games in the listing.
    EXPECT_EQ(shell::ListReplays(folder), kept);
    for (const std::string& other : others) EXPECT_TRUE(std::filesystem::exists(other)) << other;
    EXPECT_TRUE(std::filesystem::is_directory(folderNamedLikeAGame));
    // A second prune, and a prune of a missing folder, delete nothing.
    EXPECT_TRUE(shell::PruneReplays(folder, best).empty()) << "nothing more to prune";
    EXPECT_TRUE(shell::PruneReplays(Path("nowhere"), best).empty());
}

TEST_F(ReplayStore, LastBestOrAPathNameOneFile) {
    const std::vector<Score> best = {{900, 5000}, {900, 6000}, {500, 3000}};
    std::string why;
    // With no files yet, both names fail with a reason in why.
    EXPECT_EQ(shell::FindReplay("last", folder, best, &why), "");
    EXPECT_EQ(why, "no replay of a game yet");
    EXPECT_EQ(shell::FindReplay("best", folder, best, &why), "");
    EXPECT_EQ(why, "no replay of a best score yet");

    const std::string third = Game({500, 3000});
    // Best walks the table in order and takes the first entry that has a file; only the 500 has
    // one here.
    EXPECT_EQ(shell::FindReplay("best", folder, best, &why), third) << "the best score with a file";
    const std::string second = Game({900, 6000});
    const std::string first = Game({900, 5000});
    const std::string newest = Game({100, 7000});
    // Both 900s now have files and the table lists the 5000 one first, so it wins.
    EXPECT_EQ(shell::FindReplay("best", folder, best, &why), first) << "the older of equal scores, as in the table";
    EXPECT_EQ(shell::FindReplay("last", folder, best, &why), newest);

    const std::string mine = Path("mine.zubreplay");
    Write(mine, "replay");
    // Any other word is a path, given back as is when the file exists.
    EXPECT_EQ(shell::FindReplay(mine, folder, best, &why), mine);
    EXPECT_EQ(shell::FindReplay(Path("gone.zubreplay"), folder, best, &why), "");
    EXPECT_EQ(why, "no such file: " + Path("gone.zubreplay"));
    // An empty folder means no replays folder could be found.
    EXPECT_EQ(shell::FindReplay("last", "", best, &why), "");
    EXPECT_EQ(why, "no replays folder: neither XDG_DATA_HOME nor a home folder is known");
}

}  // namespace
