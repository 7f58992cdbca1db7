// The replays folder: file names and the scores they stand for, the listing, pruning
// (the last games and the best scores' replays stay, nothing else is touched) and which
// file "last", "best" or a path names.
#include "shell_fixture.h"

#include <filesystem>

#include "shell/replay_store.h"

namespace {

using shell::Score;

class ReplayStore : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        folder = shell::DefaultReplaysFolder();
        std::filesystem::create_directories(folder);
    }

    // A replay file of the score in the folder; its path.
    std::string Game(const Score& score) {
        const std::string path = folder + "/" + shell::ReplayFileName(score);
        Write(path, "replay");
        return path;
    }

    std::string folder;
};

TEST_F(ReplayStore, TheFolderIsInTheDataFolder) {
    EXPECT_EQ(folder, Path("data") + "/zubarino/replays");
}

TEST_F(ReplayStore, ANameGivesBackItsScore) {
    EXPECT_EQ(shell::ReplayFileName(Score{1234, 1797211805}), "2026-12-14_01-30-05_score-1234.zubreplay");
    for (const Score& score : {Score{0, 0}, Score{1234, 1797211805}, Score{7, 1835481599},  // 2028-02-29
                               Score{UINT32_MAX, 253402300799}}) {
        const auto back = shell::ScoreOfReplayName(shell::ReplayFileName(score));
        ASSERT_TRUE(back) << shell::ReplayFileName(score);
        EXPECT_EQ(*back, score);
    }
    EXPECT_EQ(shell::ReplayFileName(Score{5, -1}), "1970-01-01_00-00-00_score-5.zubreplay");
}

TEST_F(ReplayStore, OtherNamesAreNotReplays) {
    for (const char* name :
         {"", "notes.txt", "2026-12-14_01-30-05_score-1234.zubreplay.bad",
          "2026-12-14_01-30-05_score-1234.zubreplay.new-4242-0", "2026-12-14_01-30-05_score-.zubreplay",
          "2026-12-14_01-30-05_score-01234.zubreplay", "2026-12-14_01-30-05_score--1.zubreplay",
          "2026-12-14_01-30-05_score-+1.zubreplay", "2026-12-14_01-30-05_score-4294967296.zubreplay",
          "2026-02-30_01-30-05_score-1.zubreplay", "2026-12-14_24-00-00_score-1.zubreplay",
          "2026-12-14 01-30-05_score-1.zubreplay", "+026-12-14_01-30-05_score-1.zubreplay",
          "2026-12-14_01-30-05_points-1.zubreplay", "x2026-12-14_01-30-05_score-1.zubreplay"}) {
        EXPECT_FALSE(shell::ScoreOfReplayName(name)) << name;
    }
}

TEST_F(ReplayStore, TheListIsNewestFirstAndHoldsOnlyReplays) {
    const std::string old = Game({900, 1000});
    const std::string newer = Game({10, 2000});
    const std::string sameSecond = Game({20, 2000});
    Write(folder + "/notes.txt", "mine");
    Write(folder + "/" + shell::ReplayFileName({1, 3000}) + ".bad", "moved aside");
    std::filesystem::create_directory(folder + "/" + shell::ReplayFileName({1, 4000}));
    EXPECT_EQ(shell::ListReplays(folder), (std::vector<std::string>{newer, sameSecond, old}));
    EXPECT_TRUE(shell::ListReplays(Path("nowhere")).empty());
}

TEST_F(ReplayStore, PruningKeepsTheLastGamesAndTheBestScoresAndNothingElseIsTouched) {
    std::vector<std::string> games;  // oldest first
    for (int i = 0; i < 30; ++i) games.push_back(Game({static_cast<uint32_t>(i), 1000 + 60 * i}));
    const std::vector<Score> best = {{5, 1000 + 60 * 5}, {2, 1000 + 60 * 2}, {29, 1000 + 60 * 29}, {99, 1}};
    const std::vector<std::string> others = {folder + "/notes.txt", games[0] + ".bad", games[1] + ".new-1-0"};
    for (const std::string& other : others) Write(other, "not ours");
    const std::string folderNamedLikeAGame = folder + "/" + shell::ReplayFileName({1, 10});
    std::filesystem::create_directory(folderNamedLikeAGame);

    const std::vector<std::string> deleted = shell::PruneReplays(folder, best);

    std::vector<std::string> expected;
    for (int i : {9, 8, 7, 6, 4, 3, 1, 0}) expected.push_back(games[i]);
    EXPECT_EQ(deleted, expected);
    std::vector<std::string> kept(games.rbegin(), games.rbegin() + shell::kKeptGames);
    kept.push_back(games[5]);
    kept.push_back(games[2]);
    EXPECT_EQ(shell::ListReplays(folder), kept);
    for (const std::string& other : others) EXPECT_TRUE(std::filesystem::exists(other)) << other;
    EXPECT_TRUE(std::filesystem::is_directory(folderNamedLikeAGame));
    EXPECT_TRUE(shell::PruneReplays(folder, best).empty()) << "nothing more to prune";
    EXPECT_TRUE(shell::PruneReplays(Path("nowhere"), best).empty());
}

TEST_F(ReplayStore, LastBestOrAPathNameOneFile) {
    const std::vector<Score> best = {{900, 5000}, {900, 6000}, {500, 3000}};
    std::string why;
    EXPECT_EQ(shell::FindReplay("last", folder, best, &why), "");
    EXPECT_EQ(why, "no replay of a game yet");
    EXPECT_EQ(shell::FindReplay("best", folder, best, &why), "");
    EXPECT_EQ(why, "no replay of a best score yet");

    const std::string third = Game({500, 3000});
    EXPECT_EQ(shell::FindReplay("best", folder, best, &why), third) << "the best score with a file";
    const std::string second = Game({900, 6000});
    const std::string first = Game({900, 5000});
    const std::string newest = Game({100, 7000});
    EXPECT_EQ(shell::FindReplay("best", folder, best, &why), first) << "the older of equal scores, as in the table";
    EXPECT_EQ(shell::FindReplay("last", folder, best, &why), newest);

    const std::string mine = Path("mine.zubreplay");
    Write(mine, "replay");
    EXPECT_EQ(shell::FindReplay(mine, folder, best, &why), mine);
    EXPECT_EQ(shell::FindReplay(Path("gone.zubreplay"), folder, best, &why), "");
    EXPECT_EQ(why, "no such file: " + Path("gone.zubreplay"));
    EXPECT_EQ(shell::FindReplay("last", "", best, &why), "");
    EXPECT_EQ(why, "no replays folder: neither XDG_DATA_HOME nor a home folder is known");
}

}  // namespace
