// The rules: Idle runs the game-over fade and the start of the next level, and while
// play runs, gamemain (one step of the rules) and the thrower's step.
#include <cstdio>

#include "audio/music.h"
#include "content/asset_files.h"
#include "content/texts.h"
#include "field/map.h"
#include "game/game_texts.h"
#include "game/my_frame.h"
#include "game/score_board.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"

namespace {

// This file's own Music object, used for the game-over music.
Music music;

// The fade of the building takes this many steps before the game-over picture shows.
constexpr int kFadeSteps = 250;
// Hits closer together than this (milliseconds) raise the combo.
constexpr uint32_t kComboWindow = 1500;
// No enemy is spawned while this many are alive.
constexpr size_t kMaxEnemies = 300;
// Enemies hit within this box (one less than the 32 drawn).
constexpr float kHitBox = 31.0f;

}  // namespace

// A function-local static so the fade's progress survives between Idle calls and is part of the
// carried state.
int& MyFrame::FadeStep() {
    static int a = 0;
    return a;
}

void MyFrame::Idle() {
    int& a = FadeStep();
    if (gameOver) {
        // On the first fade step the play sounds stop and the game-over music starts; clearing
        // playMusicOn makes this happen once.
        if (playMusicOn) {
            oiSound->Stop();
            owaSound->Stop();
            music.Music_Play(game_texts::kGameOverMusic, control.hWnd());
            playMusicOn = false;
        }
        // The building greys from white toward black: step 100 gives g = 155 and colour
        // 0xFF9B9B9B; steps 0 to 249 keep g between 255 and 6.
        const uint32_t g = static_cast<uint32_t>(255 - a) & 255;
        sprites[0].color = 0xFF000000 | g << 16 | g << 8 | g;
        a += 1;
        thrower->End();
        // After 250 steps the game-over picture replaces the building at full colour, the score is
        // recorded and the field is emptied.
        if (a >= kFadeSteps) {
            sprites[0].code = assets::kGameOverTexture;
            sprites[0].color = 0xFFFFFFFF;
            a = 0;
            gameOverScreen = true;
            gameOver = false;
            RecordScore();
            enemies.clear();
            blocks.clear();
        }
    } else if (levelClear && clearConfirmed) {
        // Reset sets remaining from the new level and sets playing again.
        level += 1;
        enemies.clear();
        blocks.clear();
        Reset();
    }
    // Play runs only while playing and not at a level clear.
    if (playing && !levelClear) {
        gamemain();
        thrower->Idle();
    }
}

void MyFrame::RecordScore() {
    ScoreBoard* board = CurrentScoreBoard();
    // With no board, or no best score from it, bestLine stays as Reset left it and no best line is
    // drawn.
    if (board == nullptr) return;
    const std::optional<uint32_t> best = board->GameEnded(score);
    if (!best) return;
    // A score above the best gets the new-best text; otherwise the best score is formatted into
    // the line.
    if (score > *best) {
        bestLine = Say(Text::NewBest);
        return;
    }
    char line[64];
    std::snprintf(line, sizeof(line), Say(Text::BestScore), static_cast<unsigned>(*best));
    bestLine = line;
}

void MyFrame::gamemain() {
    // Checked before frameTime is updated, so it compares the previous step's time: over 1500 ms
    // since the last hit ends the combo.
    if (combo != 0 && frameTime - lastHitTime > kComboWindow) combo = 0;
    frameTime = timeGetTime();

    // A block the thrower has made ready goes into the field at aimColumn, and the target goes
    // back to x 190 and column 4.
    if (thrower->blockReady) {
        blocks.push_back(B_Creat(static_cast<int32_t>(aimColumn), thrower->thrownKind));
        thrower->blockReady = false;
        canThrow = true;
        sprites[1].x = 190.0f;
        aimColumn = 4;
    }
    // The target takes the next block's size, which also sets the right-hand aiming limit in
    // MsgProc.
    sprites[1].width = thrower->nextBlock.width;
    sprites[1].height = thrower->nextBlock.height;

    if (frameCount == 15) {
        for (enemyIt = enemies.begin(); enemyIt != enemies.end(); ++enemyIt) {
            // Each living enemy swaps between a pair of codes: 3 becomes 4 and 4 becomes 3.
            if (enemyIt->state < kEnemyDying) enemyIt->code += enemyIt->code % 2 == 1 ? 1 : -1;
        }
    }

    // Spawns when frameCount divides by a random 1 to 150: a divisor of 1 spawns every time, and
    // at frameCount 0 any divisor spawns.
    if (!levelClear && enemies.size() < kMaxEnemies && frameCount % (crt::rand() % 150 + 1) == 0) {
        enemies.push_back(E_Creat());
    }

    for (enemyIt = enemies.begin(); enemyIt != enemies.end();) {
        enemyIt->EnemyMove();
        bool removed = false;
        // Dead enemies are erased and counted off remaining; an enemy at row 0 in the last column
        // ends the game.
        if (enemyIt->state == kEnemyDead) {
            enemyIt = enemies.erase(enemyIt);
            remaining -= 1;
            removed = true;
        } else if (enemyIt->row == 0 && enemyIt->column == kColumns - 1) {
            playing = false;
            gameOver = true;
        }
        // The level clears once remaining is 0 with at most one enemy left; when remaining hits 0
        // while more are alive, each enemy not erased on this pass is set dying.
        if (remaining == 0 && enemies.size() <= 1) {
            levelClear = true;
        } else if (remaining <= 0) {
            remaining = 0;
            if (!removed) enemyIt->state = kEnemyDying;
        }
        // After an erase, enemyIt already points at the next enemy, so it is not advanced again.
        if (!removed) ++enemyIt;
    }

    for (blockIt = blocks.begin(); blockIt != blocks.end(); ++blockIt) {
        for (enemyIt = enemies.begin(); enemyIt != enemies.end(); ++enemyIt) {
            // Overlap of a falling block with a living enemy's 31-pixel box; dying enemies and
            // landed blocks do not count.
            if (enemyIt->x < blockIt->x + blockIt->width && enemyIt->x + kHitBox > blockIt->x &&
                enemyIt->state < kEnemyDying && enemyIt->y < blockIt->y + blockIt->height &&
                enemyIt->y + kHitBox > blockIt->y && blockIt->falling == 1) {
                enemyIt->state = kEnemyDying;
                owaSound->Pray(0);
                // A kind 4 block stops at its first hit, and the next loop erases it.
                if (blockIt->kind == 4) blockIt->falling = 0;
                if (combo == 0) {
                    lastHitTime = timeGetTime();
                    combo = 1;
                } else if (frameTime - lastHitTime < kComboWindow) {
                    combo += 1;
                }
                // combo * 1.5 is truncated with the sum: combo 1 adds 1, combo 2 adds 3, combo 3
                // adds 4.
                score = static_cast<uint32_t>(score + combo * 1.5);
                lastHitTime = timeGetTime();
            }
        }
    }

    for (blockIt = blocks.begin(); blockIt != blocks.end();) {
        blockIt->BlockMove();
        // Landed kind 4 and 5 blocks are erased; any other block landing in row 0 ends the game.
        if (blockIt->falling == 0 && (blockIt->kind == 4 || blockIt->kind == 5)) {
            blockIt = blocks.erase(blockIt);
            continue;
        }
        if (blockIt->falling == 0 && blockIt->row == 0) {
            playing = false;
            gameOver = true;
        }
        ++blockIt;
    }
}
