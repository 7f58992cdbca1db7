// The stand-in frame: the building picture, a target that slides along the top row.
#include "game/demo_frame.h"

#include <cstdio>

DemoFrame::DemoFrame() {
    control.TitleSet("zubarino");
    control.width = 580;
    control.height = 745;
    CreateDxFrame();
    zelk::SetTexture("gra/background/kouzi01.bmp", device);
    zelk::SetTexture("gra/target.bmp", device);
    background = Creat(0, 0, 580, 745, 0.0f, 0.0f, 0);
    target = Creat(targetX, 73, 32, 32, 0.0f, 0.0f, 1);
    // The 0x70 top byte of the ARGB colour makes the target partly see-through over the building.
    target.color = 0x70FFFFFF;
}

DemoFrame::~DemoFrame() {
    background.Release();
    target.Release();
    // Releases every texture in the shared list and empties it, so the list holds no released
    // pointers.
    for (auto*& texture : zelk::pTexture) {
        if (texture) texture->Release();
    }
    zelk::pTexture.clear();
}

LRESULT DemoFrame::MsgProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) {
    if (iMsg == WM_KEYDOWN) {
        std::printf("WM_KEYDOWN 0x%02X\n", static_cast<unsigned>(wParam));
        // Flushed at once so a test reading stdout sees each key as it arrives.
        std::fflush(stdout);
        // targetX moves in 32-pixel steps and stays between 63 and 63 + 32 * 9 = 351, ten
        // positions in all.
        if (wParam == VK_LEFT && targetX > 63) targetX -= 32;
        if (wParam == VK_RIGHT && targetX < 63 + 32 * 9) targetX += 32;
        if (wParam == VK_ESCAPE) quit = true;
        return 0;
    }
    return DefWindowProcA(hwnd, iMsg, wParam, lParam);
}

// The sprite only takes the key-driven position here, once per idle pass.
void DemoFrame::Idle() { target.x = static_cast<float>(targetX); }

void DemoFrame::Draw_User() {
    background.SET(1.0f, 1.0f, device);
    Draw(device, background);
    target.SET(1.0f, 1.0f, device);
    Draw(device, target);
}
