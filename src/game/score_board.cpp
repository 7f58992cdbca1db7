// The one score board of the program.
#include "game/score_board.h"

#include <atomic>

namespace {

std::atomic<ScoreBoard*> g_board{nullptr};

}  // namespace

void SetScoreBoard(ScoreBoard* board) {
    g_board = board;
}

ScoreBoard* CurrentScoreBoard() {
    return g_board.load();
}
