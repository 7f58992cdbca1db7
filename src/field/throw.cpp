// The thrower.
#include "field/throw.h"

#include "field/block.h"
#include "frame/dx_frame.h"
#include "platform/core/crt.h"

namespace {

constexpr int32_t kFigureX = 383;
constexpr int32_t kFigureY = 42;
constexpr int32_t kRestX = 415;
// A tall block is 96 pixels high, and -22 + 96 = 74, the same bottom edge as 42 + 32.
constexpr int32_t kRestY = 42;       // bottom edge at 74 for every kind
constexpr int32_t kRestYTall = -22;  // kind 6
constexpr int32_t kPoseFrames = 11;
// These values are subtracted from y, so positive values rise and negative values fall. The rise
// totals 22 and the fall totals 54, so a block starting at 10 lands at y 42 after 15 steps.
constexpr int32_t kArcSteps[15] = {6, 5, 4, 3, 2, 1, 1, 0, -2, -3, -4, -5, -8, -11, -21};

// The next block at its rest place for its kind (Creat with the kind as code, then
// the kind's size).
OBJ RestBlock(int32_t kind) {
    // Creat sets the size to 32 × 32, then the kind's size replaces it. Draw picks the texture
    // from nextKind, not from code.
    OBJ b = Creat(kRestX, kind == 6 ? kRestYTall : kRestY, 32, 32, 0.0f, 0.0f, kind);
    b.width = BlockWidth(kind);
    b.height = BlockHeight(kind);
    return b;
}

// Height of the next block over the figure's head.
float OverHead(int32_t kind) { return kind == 6 ? 96.0f : 32.0f; }

}  // namespace

Throw::Throw(IDirect3DDevice9* s_lpD3DDEV) {
    // The generator is seeded from the clock, so the sequence of kinds differs between runs;
    // rand() % 6 + 1 gives 1..6.
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));
    nextKind = crt::rand() % 6 + 1;
    pose = 0;
    blockReady = false;
    throwing = false;
    flying = false;
    texture = nullptr;
    // The colour key 0xFFFF00FF makes magenta pixels transparent, so the alpha test set up in
    // InitD3D drops them.
    D3DXCreateTextureFromFileExA(s_lpD3DDEV, "gra/hito.bmp", 0, 0, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                 D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0xFFFF00FFu, nullptr, nullptr, &texture);
    device = s_lpD3DDEV;
    figure = Creat(kFigureX, kFigureY, 32, 32, 0.0f, 0.0f, 0);
    nextBlock = RestBlock(nextKind);
    for (int i = 0; i < 15; ++i) arcSteps[i] = kArcSteps[i];
}

Throw::~Throw() {
    if (texture != nullptr) {
        texture->Release();
        texture = nullptr;
    }
    figure.Release();
    nextBlock.Release();
}

// The rules step watches blockReady; clearing it here means only a completed flight raises it
// again.
void Throw::Block_ON(int32_t x) {
    throwing = true;
    blockReady = false;
    targetX = x;
}

// Function-local statics: there is one counter for the whole process.
int32_t& Throw::PoseCnt() {
    static int32_t cnt = 0;  // frames of the current pose
    return cnt;
}

int32_t& Throw::ArcCnt() {
    static int32_t cnt = 0;  // index of the next arcSteps entry
    return cnt;
}

void Throw::Idle() {
    int32_t& cnt = PoseCnt();
    if (throwing) {
        ++cnt;
        if (cnt % kPoseFrames == 0) {
            // The pose advances every 11 frames: 0 to 1 at frame 11 (block over the head), 2 at
            // frame 22, 3 at frame 33 (launch), and 4 at frame 44, which resets to 0 and ends the
            // throw.
            pose = pose % 4 + 1;
            if (pose == 1) {
                nextBlock.x = figure.x;
                nextBlock.y = figure.y - OverHead(nextKind);
            } else if (pose == 3) {
                nextBlock.x = figure.x - 32.0f;
                nextBlock.y = figure.y - OverHead(nextKind);
                flying = true;
            } else if (pose == 4) {
                pose = 0;
                cnt = 0;
                throwing = false;
            }
        }
    }
    // The flight step runs every frame, so a block launched at pose 3 keeps flying after the pose
    // animation has ended.
    BlockMove();
}

void Throw::BlockMove() {
    int32_t& cnt = ArcCnt();
    if (!flying) return;
    bool ends = true;
    if (cnt < 15) {
        // Each step covers 1/16 of the distance between the figure and the target.
        nextBlock.x -= (figure.x - static_cast<float>(targetX)) / 16.0f;
        nextBlock.y -= static_cast<float>(arcSteps[cnt]);
        ++cnt;
        // The flight ends early once the block reaches y 104, one pixel above the grid's top at
        // 105.
        ends = nextBlock.y >= 104.0f;
    }
    // After 15 steps cnt is 15, so the next call skips the move and ends the flight.
    if (ends) {
        flying = false;
        thrownKind = nextKind;
        // The next kind is drawn only when a flight ends; thrownKind keeps the kind that just
        // arrived.
        nextKind = crt::rand() % 6 + 1;
        nextBlock.Release();
        nextBlock = RestBlock(nextKind);
        cnt = 0;
        blockReady = true;
    }
}

void Throw::Draw() {
    // The sheet holds four poses side by side, so u runs from pose/4 to (pose+1)/4; pose 2 uses
    // 0.5..0.75.
    figure.tu = static_cast<float>(pose) / 4.0f;
    figure.SET(0.25f * static_cast<float>(pose + 1), 1.0f, device);
    zelk::DxFrame_->Draw(device, figure, texture);
    nextBlock.SET(1.0f, 1.0f, device);
    zelk::DxFrame_->Draw(device, nextBlock, zelk::pTexture.at(static_cast<size_t>(BlockTexture(nextKind))));
    figure.Release();
    nextBlock.Release();
}

void Throw::End() {
    // The figure stops at the first y of 900 or more, which with 4-pixel steps from 42 is 902.
    if (figure.y < 900.0f) figure.y += 4.0f;
}
