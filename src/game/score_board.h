// The table of best scores, as the game sees it: the program around the game may give
// one; without it the game-over screen shows the player's score alone, as it always did.
#pragma once

#include <cstdint>
#include <optional>

class ScoreBoard {
public:
    virtual ~ScoreBoard() = default;
    // A game ended with this score: the board keeps it. Returns the best score before
    // this one (0 for an empty table) to show on the game-over screen, or nothing to
    // show no best score.
    virtual std::optional<uint32_t> GameEnded(uint32_t score) = 0;
};

// The board of the running program, or null (the default). Not owned.
void SetScoreBoard(ScoreBoard* board);
ScoreBoard* CurrentScoreBoard();
