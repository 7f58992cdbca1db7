// Support for the front-end tests: a window of the front end's size, the shared record
// set up as the controller sets it up, and the off-screen picture read back as pixels.
#pragma once

#include <functional>
#include <string>

#include "frontend/game_window.h"
#include "platform/image/surface.h"
#include "support/headless_fixture.h"

class FrontTest : public HeadlessTest {
protected:
    void SetUp() override;

    // A 645 x 480 off-screen picture in gameWnd, with the DC state the screens rely on,
    // for a window whose client area is 640 x 480.
    void SetUpRecord();
    // The off-screen picture's pixels (0xRRGGBB), copied through a paint of the window.
    Surface Picture();
    // Writes a BMP whose pixel (x, y) is colour(x, y) (0xRRGGBB).
    void WritePicture(const std::string& path, int width, int height, const std::function<uint32_t(int, int)>& colour);

    HWND hwnd = nullptr;
    _GameWindow gameWnd;
};
