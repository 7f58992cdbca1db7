// Game controllers on the sdl backend: a virtual controller plugged in while a window
// runs sends its buttons and left stick as the keyboard keys the game knows.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/sdl_gamepads.h"
#include "platform/core/options.h"
#include "platform/platform.h"
#include "platform/core/window.h"

namespace {

TEST(GamepadKeys, ButtonsAndStick) {
    using platform::backend::KeyForStick;
    using platform::backend::KeysForButton;
    EXPECT_EQ(KeysForButton(SDL_CONTROLLER_BUTTON_A), (std::vector<WPARAM>{VK_SPACE, VK_RETURN}));
    EXPECT_EQ(KeysForButton(SDL_CONTROLLER_BUTTON_B), std::vector<WPARAM>{VK_ESCAPE});
    EXPECT_EQ(KeysForButton(SDL_CONTROLLER_BUTTON_START), std::vector<WPARAM>{VK_ESCAPE});
    EXPECT_EQ(KeysForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), std::vector<WPARAM>{VK_LEFT});
    EXPECT_EQ(KeysForButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN), std::vector<WPARAM>{VK_DOWN});
    EXPECT_TRUE(KeysForButton(SDL_CONTROLLER_BUTTON_Y).empty());
    struct Case {
        int axis, value;
        WPARAM held, expected;
    };
    for (const Case& c : {Case{SDL_CONTROLLER_AXIS_LEFTX, -20000, 0, VK_LEFT}, Case{SDL_CONTROLLER_AXIS_LEFTX, 20000, 0, VK_RIGHT},
                          Case{SDL_CONTROLLER_AXIS_LEFTY, -20000, 0, VK_UP}, Case{SDL_CONTROLLER_AXIS_LEFTY, 32767, 0, VK_DOWN},
                          Case{SDL_CONTROLLER_AXIS_LEFTX, 12000, 0, 0},            // not yet half way
                          Case{SDL_CONTROLLER_AXIS_LEFTX, 12000, VK_RIGHT, VK_RIGHT},  // held until a quarter
                          Case{SDL_CONTROLLER_AXIS_LEFTX, 5000, VK_RIGHT, 0},
                          Case{SDL_CONTROLLER_AXIS_LEFTX, -12000, VK_RIGHT, 0},
                          Case{SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0, 0}}) {
        EXPECT_EQ(KeyForStick(c.axis, c.value, c.held), c.expected) << c.axis << " " << c.value;
    }
}

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The offscreen window never has the focus; controllers are heard all the same.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (!platform::Init(platform::BackendKind::Sdl)) GTEST_SKIP() << "no SDL video driver";
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "PadTest";
        RegisterClassExA(&wc);
        hwnd = CreateWindowExA(0, "PadTest", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        platform::Shutdown();
    }
    // The key messages that arrive within a few polls.
    std::vector<std::pair<UINT, WPARAM>> Keys() {
        std::vector<std::pair<UINT, WPARAM>> keys;
        MSG msg;
        for (int i = 0; i < 20; ++i) {
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) keys.push_back({msg.message, msg.wParam});
            }
        }
        return keys;
    }
    HWND hwnd = nullptr;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(Gamepad, AControllerPluggedInWhileRunningPlaysAsTheKeyboard) {
    Keys();
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    Keys();  // the controller arrives and is opened

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(Keys(), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_SPACE}, {WM_KEYDOWN, VK_RETURN}}));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_EQ(Keys(), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYUP, VK_SPACE}, {WM_KEYUP, VK_RETURN}}));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(Keys(), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_ESCAPE}}));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    EXPECT_EQ(Keys(), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_RIGHT}}));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(Keys(), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_LEFT}}));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(Keys(), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYUP, VK_LEFT}}));
}

TEST_F(Gamepad, ControllersSwitchedOffSendNoKeys) {
    Keys();
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    Keys();

    platform::options::SetControllers(false);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    const auto whileOff = Keys();
    platform::options::SetControllers(true);
    EXPECT_TRUE(whileOff.empty());
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(Keys(), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_ESCAPE}}));
}

}  // namespace
