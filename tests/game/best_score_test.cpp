// The best score on the game-over screen: the game hands its score to the score board
// when the game-over screen comes, and shows "best N" or "new best!" under the score;
// without a board, or with a board that shows none, the screen is as it always was.
#include "game_fixture.h"

#include "content/texts.h"

#include "game/score_board.h"

namespace {

class FakeBoard final : public ScoreBoard {
public:
    explicit FakeBoard(std::optional<uint32_t> best) : best_(best) {}
    std::optional<uint32_t> GameEnded(uint32_t score) override {
        scores.push_back(score);
        return best_;
    }
    std::vector<uint32_t> scores;

private:
    std::optional<uint32_t> best_;
};

class BestScoreTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseLanguage(Language::English);
        StartGame();
    }
    void TearDown() override {
        SetScoreBoard(nullptr);
        UseLanguage(Language::Japanese);
        GameTest::TearDown();
    }
    // The game is lost with this score; the fade runs to the game-over screen.
    const Surface& EndGame(uint32_t score) {
        frame->score = score;
        frame->playing = false;
        frame->gameOver = true;
        for (int step = 0; step < 250; ++step) frame->Idle();
        EXPECT_TRUE(frame->gameOverScreen);
        return Render();
    }
};

struct LineCase {
    std::optional<uint32_t> best;
    uint32_t score;
    const char* line;
};

class BestLine : public BestScoreTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(BestLine, StandsUnderTheScoreRightAlignedLikeIt) {
    const LineCase c = GetParam();
    FakeBoard board(c.best);
    SetScoreBoard(&board);
    const Surface& s = EndGame(c.score);
    EXPECT_EQ(board.scores, std::vector<uint32_t>{c.score});
    EXPECT_EQ(frame->bestLine, c.line);
    const int left = LeftmostLit(s, 0, 650, 580, 680);
    const int expectedLeft = 400 - 15 * static_cast<int>(std::string(c.line).size());
    EXPECT_GE(left, expectedLeft);
    EXPECT_LT(left, expectedLeft + 30);
    EXPECT_EQ(LitPixels(s, 0, 680, 580, 745), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BestLine,
                         ::testing::Values(LineCase{500u, 120, "best 500"}, LineCase{500u, 500, "best 500"},
                                           LineCase{500u, 501, "new best!"}, LineCase{0u, 0, "best 0"},
                                           LineCase{0u, 10, "new best!"}));

TEST_F(BestScoreTest, WithoutABoardOrWithTheBestHiddenTheScreenIsAsBefore) {
    const Surface before = EndGame(1234);
    EXPECT_TRUE(frame->bestLine.empty());
    EXPECT_EQ(LitPixels(before, 0, 640, 580, 745), 0);

    FakeBoard hidden(std::nullopt);
    SetScoreBoard(&hidden);
    frame->Reset();
    const Surface& after = EndGame(1234);
    EXPECT_EQ(hidden.scores, std::vector<uint32_t>{1234}) << "the score is kept even when the best is hidden";
    EXPECT_TRUE(frame->bestLine.empty());
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST_F(BestScoreTest, ANewGameForgetsTheLine) {
    FakeBoard board(5u);
    SetScoreBoard(&board);
    EndGame(9);
    EXPECT_EQ(frame->bestLine, "new best!");
    frame->Reset();
    EXPECT_TRUE(frame->bestLine.empty());
}

}  // namespace

namespace {

using BestScoreJapaneseTest = GameTest;

// The line speaks the language in use, like every text of the screen.
TEST_F(BestScoreJapaneseTest, TheLineIsInJapaneseInAJapaneseGame) {
    StartGame();
    FakeBoard board(500u);
    SetScoreBoard(&board);
    frame->score = 120;
    frame->RecordScore();
    EXPECT_EQ(frame->bestLine, "\x83\x78\x83\x58\x83\x67 500");  // ベスト 500
    frame->score = 501;
    frame->RecordScore();
    EXPECT_EQ(frame->bestLine, "\x90\x56\x8B\x4C\x98\x5E\x81\x49");  // 新記録！
    SetScoreBoard(nullptr);
}

}  // namespace
