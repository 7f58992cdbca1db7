// MyFrame: the game's frame. It holds the play state (flags, level, score, combo, the
// enemies, blocks, thrower and the background and target sprites), loads the play
// textures, fonts and music, and runs the rules step, the drawing of the play screen
// and the keys of play. While frontEnd is set every message goes to WindowProc, the
// controller of the opening and title screens.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "audio/sound_buffer.h"
#include "audio/sound_object.h"
#include "field/block.h"
#include "field/enemy.h"
#include "field/throw.h"
#include "frame/dx_frame.h"
#include "frame/obj.h"
#include "platform/d3d/d3dx_font.h"

class MyFrame : public zelk::DxFrame {
public:
    bool playing;
    bool canThrow;
    bool gameOver;
    bool gameOverScreen;
    bool levelClear;
    bool clearConfirmed;
    bool playMusicOn;
    int32_t level;
    int32_t menuCursor;
    int32_t remaining;
    Throw* thrower = nullptr;
    std::list<Enemy> enemies;
    std::list<BLOCK> blocks;
    std::list<Enemy>::iterator enemyIt;
    std::list<BLOCK>::iterator blockIt;
    std::vector<OBJ> sprites;
    std::string textBuffer;
    ID3DXFont* hudFont;
    ID3DXFont* comboFont;
    ID3DXFont* menuFont;
    uint32_t aimColumn;
    uint32_t combo;
    uint32_t score;
    uint32_t lastHitTime;
    uint32_t frameTime = 0;
    bool frontEnd;
    SoundObject* soundDevice = nullptr;
    SoundBuffer* oiSound;
    SoundBuffer* owaSound;
    MyFrame* self;
    // The best-score line of the game-over screen ("best N" or "new best!"); empty
    // when there is no score board or it shows none.
    std::string bestLine;

    MyFrame();
    ~MyFrame() override;

    LRESULT MsgProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) override;
    void Idle() override;
    void Draw_User() override;
    void User_EndScene() override;

    // Starts a level: quota, flags, a fresh thrower, both sprites, empty lists and grid.
    void Reset();
    // One step of the rules: combo timeout, thrown block, spawning, enemies, hits, blocks.
    void gamemain();
    // The front-end controller: owns the window's messages while frontEnd is set.
    LRESULT WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The frame's part of starting play from the title: the play-size window, active,
    // Reset, frontEnd cleared, and the sound device with the two play sounds, the
    // "oi" sound looping.
    void StartPlay();
    // At game over: hands the score to the score board, if any, and sets bestLine.
    void RecordScore();

    // What Idle and MsgProc keep between calls: the step of the game-over fade (Idle's
    // a) and whether Space is held since it last threw (MsgProc's flg_). Shared by every
    // frame, so one game leaves them to the next.
    static int& FadeStep();
    static int& SpaceHeld();
};
