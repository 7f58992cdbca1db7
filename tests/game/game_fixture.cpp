// The game fixture: a frame in a scratch folder, and pixel helpers for the screen.
#include "game_fixture.h"

#include "frontend/controller.h"

#include <unistd.h>

#include <filesystem>

#include "field/map.h"
#include "platform/d3d/software_device.h"
#include "support/bmp_builder.h"

void GameTest::SetUp() {
    HeadlessTest::SetUp();
    EnterScratch();
}

void GameTest::TearDown() {
    // The fade's step count outlives the frame: a fade a case began runs to its end,
    // so the next case's fade starts from its first step.
    while (frame && frame->gameOver) frame->Idle();
    delete frame;
    frame = nullptr;
    HeadlessTest::TearDown();
}

void GameTest::WritePicture(const std::string& path, int width, int height, uint32_t rgb) {
    WriteFile(path, testbmp::Rgb24(width, height, [rgb](int, int) { return rgb; }));
}

void GameTest::StartGame() {
    frame = new MyFrame();
    CloseFrontEnd();  // the opening thread stops before play starts
    frame->StartPlay();
}

const Surface& GameTest::Render() {
    frame->device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    frame->device->BeginScene();
    frame->Draw_User();
    frame->device->EndScene();
    return platform::d3d::SoftwareDevice::Of(frame->device)->BackBuffer();
}

Enemy GameTest::EnemyAt(int32_t column, int32_t row, int32_t state) {
    Enemy e = E_Creat();
    e.x = static_cast<float>(kGridLeft + kCellSize * column);
    e.y = static_cast<float>(kGridTop + kCellSize * row);
    e.column = column;
    e.row = row;
    e.state = state;
    return e;
}

int LitPixels(const Surface& s, int left, int top, int right, int bottom) {
    int lit = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) lit += (s.At(x, y) & 0xFFFFFF) != 0;
    return lit;
}

int LeftmostLit(const Surface& s, int left, int top, int right, int bottom) {
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if ((s.At(x, y) & 0xFFFFFF) != 0) return x;
    return -1;
}
