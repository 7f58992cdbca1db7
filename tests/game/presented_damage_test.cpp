// Play as the window shows it when only what changed is drawn again: from the default
// pack, through play with moves and throws, a pause and a resume, each picture's damage
// applied to the window's last picture gives exactly the whole picture stretched into
// the window, at render scales 1 and 3; and most of play's pictures need little redone.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/controller.h"
#include "game/my_frame.h"
#include "platform/backend/headless.h"
#include "platform/core/options.h"
#include "platform/image/scale.h"
#include "support/headless_fixture.h"

namespace {

class PresentedDamage : public HeadlessTest, public ::testing::WithParamInterface<int> {};

TEST_P(PresentedDamage, RedoingTheDamageGivesTheWholePictureStretched) {
    const int k = GetParam();
    platform::options::SetRenderScale(k);
    EnterFolder(ZUBARINO_ASSET_DIR);
    auto* frame = new MyFrame();
    const HWND window = frame->control.hWnd();
    constexpr int kWidth = 572, kHeight = 713;
    const int width = kWidth * k, height = kHeight * k;
    Surface screen(width, height);
    bool drawn = false;  // whether the screen holds the picture shown before
    int shown = 0, playFrames = 0, partial = 0, small = 0;
    auto press = [](WPARAM vk) {
        platform::headless::KeyDown(vk);
        platform::headless::KeyUp(vk);
    };
    platform::headless::SetShowHook([&](HWND hwnd) {
        if (hwnd != window) return;
        ++shown;
        if (frame->frontEnd) {
            if (shown == 100 || shown == 200) press(VK_RETURN);
            return;
        }
        ++playFrames;
        if (playFrames % 25 == 0) press(playFrames % 50 ? VK_LEFT : VK_RIGHT);
        if (playFrames % 40 == 0) press(VK_SPACE);
        if (playFrames == 200 || playFrames == 230) press(VK_ESCAPE);
        const auto picture = platform::headless::Shown(hwnd);
        const Damage damage = platform::headless::LastDamage(hwnd);
        if (!damage.whole && drawn) {
            ++partial;
            const auto redone = platform::RestretchDamage(*picture, damage, screen.pixels.data(), width, width, height);
            long area = 0;
            for (const PixelRect& r : redone) area += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
            if (area * 10 < static_cast<long>(width) * height) ++small;
        } else {
            platform::StretchLinear(*picture, screen.pixels.data(), width, width, height);
        }
        drawn = true;
        const Surface whole = platform::ScaleLinear(*picture, width, height);
        if (screen.pixels != whole.pixels) {
            ADD_FAILURE() << "play picture " << playFrames << " differs from the whole picture stretched";
            frame->quit = true;
        }
        if (playFrames == 400) frame->quit = true;
    });
    frame->RUN();
    CloseFrontEnd();
    platform::headless::SetShowHook(nullptr);
    delete frame;
    EXPECT_EQ(playFrames, 400);
    EXPECT_GT(partial, 390) << "nearly every picture of play comes with damage against the one before";
    EXPECT_GT(small, 300) << "most of play's pictures redo under a tenth of the window";
}

INSTANTIATE_TEST_SUITE_P(Scales, PresentedDamage, ::testing::Values(1, 3),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

}  // namespace
