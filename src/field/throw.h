// The thrower, the figure on the right wall with the next block beside it.
#pragma once

#include <cstdint>

#include "frame/obj.h"
#include "platform/d3d/d3d.h"

class Throw {
public:
    IDirect3DTexture9* texture = nullptr;  // "gra/hito.bmp", owned: four poses side by side
    IDirect3DDevice9* device = nullptr;    // used, never released
    OBJ figure;                            // at (383, 42), 32 x 32
    int32_t pose = 0;                      // 0..3
    int32_t targetX = 0;                   // aiming target's pixel x at the throw
    int32_t nextKind = 0;                  // kind 1..6 of the next block
    int32_t arcSteps[15] = {};             // upward movement of the flying block per step
    bool throwing = false;                 // the throw animation runs
    bool flying = false;                   // the next block is in flight
    OBJ nextBlock;                         // waiting at (415, 42) (kind 6: y -22) or flying
    bool blockReady = false;               // a thrown block has arrived
    int32_t thrownKind = 0;                // kind of the block the rules step creates

    explicit Throw(IDirect3DDevice9* s_lpD3DDEV);
    ~Throw();
    Throw(const Throw&) = delete;
    Throw& operator=(const Throw&) = delete;

    // Starts a throw at the target's pixel x.
    void Block_ON(int32_t x);
    // One frame: the pose animation, then one step of the flight.
    void Idle();
    // Draws the figure in its pose, then the next block.
    void Draw();
    // One frame of the game-over sink: the figure moves down 4 pixels while y < 900.
    void End();

    // The counts Idle and BlockMove keep between calls (their cnt): shared by every
    // thrower, so one game leaves them to the next.
    static int32_t& PoseCnt();
    static int32_t& ArcCnt();

private:
    // One step of the flight; the end of the flight raises blockReady.
    void BlockMove();
};
