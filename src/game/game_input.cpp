// The keys of play and the music's end notifications. While the front end owns the
// window every message goes to its controller instead.
#include "audio/music.h"
#include "game/game_texts.h"
#include "game/my_frame.h"
#include "platform/sound/dsound.h"
#include "platform/sound/mci.h"

namespace {

Music music;

}  // namespace

// A function-local static, so it keeps its value between messages and the carried state can read
// and set it.
int& MyFrame::SpaceHeld() {
    // 1 from a Space press until Space is released: one press throws at most once.
    static int flg_ = 0;
    return flg_;
}

LRESULT MyFrame::MsgProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) {
    int& flg_ = SpaceHeld();
    // While the front end owns the window the message goes to WindowProc before any play handling,
    // so a Space release there does not clear the flag.
    if (frontEnd) return self->WindowProc(hwnd, iMsg, wParam, lParam);

    // Any key confirms a level clear; Idle then starts the next level. The same key still goes
    // through the switch below.
    if (iMsg == WM_KEYDOWN && levelClear && !clearConfirmed) clearConfirmed = true;

    switch (iMsg) {
        case MM_MCINOTIFY:
            if (wParam == MCI_NOTIFY_SUCCESSFUL) {
                // When an MCI track ends successfully, play music loops through oiSound; after
                // game over the game-over music is started again, so it repeats.
                if (playMusicOn) {
                    oiSound->Pray(DSBPLAY_LOOPING);
                } else {
                    music.Music_Play(game_texts::kGameOverMusic, control.hWnd());
                }
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE) flg_ = 0;
            return 0;
        case WM_KEYDOWN:
            break;
        default:
            return DefWindowProcA(hwnd, iMsg, wParam, lParam);
    }

    // sprites[1] is the target that the arrow keys move and Space throws from.
    OBJ& target = sprites[1];
    switch (wParam) {
        case VK_RETURN:
            // Enter does nothing while playing or during the fade; item 0 resumes unless the
            // game-over screen shows, 1 goes back to the title, 2 quits.
            if (playing || gameOver) break;
            if (menuCursor == 0) {
                if (!gameOverScreen) playing = true;
            } else if (menuCursor == 1) {
                enemies.clear();
                blocks.clear();
                sprites[0].Release();
                sprites[1].Release();
                level = 1;
                score = 0;
                combo = 0;
                active = false;
                // From here messages go to the controller; the window takes the front end's
                // 648x512 size, and both sounds are deleted and nulled.
                frontEnd = true;
                playMusicOn = true;
                control.SizeSet(648, 512);
                music.Music_Stop(game_texts::kGameOverMusic);
                oiSound->Stop();
                owaSound->Stop();
                delete oiSound;
                delete owaSound;
                oiSound = nullptr;
                owaSound = nullptr;
            } else if (menuCursor == 2) {
                // Quitting only stops the sounds; the destructor deletes them.
                music.Music_Stop(game_texts::kGameOverMusic);
                oiSound->Stop();
                owaSound->Stop();
                quit = true;
            }
            break;
        case VK_ESCAPE:
            // Escape toggles pause, but not on the game-over screen, during the fade or at a level
            // clear.
            if (!gameOverScreen && !gameOver && !levelClear) playing = !playing;
            break;
        case VK_SPACE:
            if (!playing) break;
            // The flag is set even when no throw is possible, so Space held while a block flies
            // does not throw once canThrow comes back.
            if (canThrow && flg_ == 0) {
                thrower->Block_ON(static_cast<int32_t>(target.x));
                canThrow = false;
            }
            flg_ = 1;
            break;
        case VK_LEFT:
            // The target's x and aimColumn move together, one 32-pixel column per press, and only
            // while a throw is possible.
            if (playing && aimColumn > 0 && canThrow) {
                target.x -= 32.0f;
                aimColumn -= 1;
            }
            break;
        case VK_UP:
            // The menu cursor moves between 0 and 2, and only while play is stopped.
            if (!playing && menuCursor != 0) menuCursor -= 1;
            break;
        case VK_RIGHT:
            // The right limit depends on the block's width: a 64-wide block allows aimColumn up to
            // 9 - 2 = 7 before the move, so its last position is 8.
            if (playing && static_cast<int32_t>(aimColumn) <= 9 - target.width / 32 && canThrow) {
                target.x += 32.0f;
                aimColumn += 1;
            }
            break;
        case VK_DOWN:
            if (!playing && menuCursor != 2) menuCursor += 1;
            break;
        default:
            break;
    }
    return DefWindowProcA(hwnd, iMsg, wParam, lParam);
}
