// Game controllers on the sdl backend: a virtual controller plugged in while a window
// runs sends its buttons and stick as the keys the options name, the pad hook hears
// them first, and a joystick SDL does not know reaches the hook raw.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/sdl_gamepads.h"
#include "platform/core/hooks.h"
#include "platform/core/options.h"
#include "platform/core/pad_names.h"
#include "platform/platform.h"
#include "platform/core/window.h"

namespace {

using platform::options::PadButton;
using platform::options::PadStick;
using KeyList = std::vector<std::pair<UINT, WPARAM>>;

// Without a map of the player's, the buttons send what they always sent, and Back F2.
TEST(GamepadKeys, TheDefaultIsTheKeyboardOfOldAndBackOpensTheOptions) {
    using platform::backend::KeysForButton;
    // An empty map means the defaults; every button the switch below leaves out, such as X, Y and
    // the shoulders, is expected to send no key at all.
    platform::options::SetPadKeys({});
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        std::vector<WPARAM> expected;
        switch (button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP: expected = {VK_UP}; break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: expected = {VK_DOWN}; break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: expected = {VK_LEFT}; break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: expected = {VK_RIGHT}; break;
            // A sends two keys, Space before Return, and the comparison of whole vectors checks
            // that order too.
            case SDL_CONTROLLER_BUTTON_A: expected = {VK_SPACE, VK_RETURN}; break;
            case SDL_CONTROLLER_BUTTON_B:
            // B falls through to Start, so both send Escape.
            case SDL_CONTROLLER_BUTTON_START: expected = {VK_ESCAPE}; break;
            case SDL_CONTROLLER_BUTTON_BACK: expected = {VK_F2}; break;
            default: break;
        }
        // The streamed SDL name tells which button failed, since the index alone is hard to read.
        EXPECT_EQ(KeysForButton(button), expected) << SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(button));
    }
    // The stick in use also starts as the left one.
    EXPECT_EQ(platform::options::PadStickUsed(), PadStick::Left);
}

// The settings file and the mappings spell the buttons as SDL does.
TEST(GamepadKeys, ButtonNamesAreSdls) {
    // Each pad button's index must equal SDL's value for it, because the cast from i lines up the
    // two only that way; the name is checked both ways, from button to name and from name back to
    // button.
    for (size_t i = 0; i < platform::options::kPadButtons; ++i) {
        const auto button = static_cast<PadButton>(i);
        const char* sdl = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(i));
        EXPECT_STREQ(platform::NameOfPadButton(button), sdl);
        EXPECT_EQ(platform::PadButtonNamed(sdl), button) << sdl;
    }
    // Besides SDL's own spelling, "DpLeft" is also taken for the left of the d-pad; a name SDL has
    // but the list lacks, and the empty name, give no button.
    EXPECT_EQ(platform::PadButtonNamed("DpLeft"), PadButton::DpadLeft);
    EXPECT_EQ(platform::PadButtonNamed("misc1"), std::nullopt);
    EXPECT_EQ(platform::PadButtonNamed(""), std::nullopt);
}

TEST(GamepadKeys, TheStickInUse) {
    using platform::backend::KeyForStick;
    struct Case {
        PadStick stick;
        int axis, value;
        WPARAM held, expected;
    };
    // held is the arrow already down: from rest 12000 is not enough to press, yet a held arrow
    // stays down at 12000 and comes up at 5000, and pushing to the other side by less than a press
    // drops the arrow instead of turning it; axes of the other stick, and every axis while the
    // stick is off, send nothing.
    for (const Case& c : {Case{PadStick::Left, SDL_CONTROLLER_AXIS_LEFTX, -20000, 0, VK_LEFT},
                          Case{PadStick::Left, SDL_CONTROLLER_AXIS_LEFTX, 20000, 0, VK_RIGHT},
                          Case{PadStick::Left, SDL_CONTROLLER_AXIS_LEFTY, -20000, 0, VK_UP},
                          Case{PadStick::Left, SDL_CONTROLLER_AXIS_LEFTY, 32767, 0, VK_DOWN},
                          Case{PadStick::Left, SDL_CONTROLLER_AXIS_LEFTX, 12000, 0, 0},  // not yet half way
                          Case{PadStick::Left, SDL_CONTROLLER_AXIS_LEFTX, 12000, VK_RIGHT, VK_RIGHT},  // held until a quarter
                          Case{PadStick::Left, SDL_CONTROLLER_AXIS_LEFTX, 5000, VK_RIGHT, 0},
                          Case{PadStick::Left, SDL_CONTROLLER_AXIS_LEFTX, -12000, VK_RIGHT, 0},
                          Case{PadStick::Left, SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0, 0},
                          Case{PadStick::Right, SDL_CONTROLLER_AXIS_RIGHTX, -32768, 0, VK_LEFT},
                          Case{PadStick::Right, SDL_CONTROLLER_AXIS_RIGHTY, 20000, 0, VK_DOWN},
                          Case{PadStick::Right, SDL_CONTROLLER_AXIS_LEFTX, -32768, 0, 0},
                          Case{PadStick::Off, SDL_CONTROLLER_AXIS_LEFTX, -32768, 0, 0},
                          Case{PadStick::Off, SDL_CONTROLLER_AXIS_RIGHTY, 32767, 0, 0}}) {
        // The arguments go axis, value, held arrow, stick in use.
        EXPECT_EQ(KeyForStick(c.axis, c.value, c.held, c.stick), c.expected)
            << static_cast<int>(c.stick) << " " << c.axis << " " << c.value;
    }
}

// Each test runs the real SDL backend with an offscreen window and owns at most one virtual
// joystick, which TearDown closes and detaches.
class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        // Both variables must be set before platform::Init so SDL picks these drivers.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The offscreen window never has the focus; controllers are heard all the same.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // GTEST_SKIP returns from SetUp, so no window is made and the test body is skipped.
        if (!platform::Init(platform::BackendKind::Sdl)) GTEST_SKIP() << "no SDL video driver";
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "PadTest";
        RegisterClassExA(&wc);
        // The window gives the thread somewhere for key messages to arrive; Keys reads messages
        // for every window of the thread.
        hwnd = CreateWindowExA(0, "PadTest", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override {
        // The opened joystick is closed before its virtual device goes; -1 and null mean nothing
        // was plugged in.
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        // The pad options are process-wide, so each is put back to its default for the next test.
        platform::Shutdown();
        platform::options::SetPadKeys({});
        platform::options::SetPadStick(PadStick::Left);
        platform::options::SetControllers(true);
    }
    // Plugs in a virtual joystick of a type and opens it to move its buttons, hats and axes.
    void PlugIn(SDL_JoystickType type, int axes, int buttons, int hats) {
        device = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr);
        // Draining here lets the device's arrival be handled before any button moves, and throws
        // away whatever keys that brings.
        Keys();  // it arrives and is opened
    }
    void PlugInController() { PlugIn(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0); }
    // The key messages that arrive within a few polls.
    std::vector<std::pair<UINT, WPARAM>> Keys() {
        std::vector<std::pair<UINT, WPARAM>> keys;
        MSG msg;
        // The queue is drained twenty times over, so messages posted between rounds are caught
        // too; only key downs and ups are kept, in the order they arrive.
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
    // Whatever is already queued is cleared, so the checks below see only the controller's keys.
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
    // -30000 is far past the press distance, so Left goes down; back at 0 it comes up.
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

    // Controllers are switched off while A is pressed and the stick pushed left, and the keys are
    // gathered before they are switched back on.
    platform::options::SetControllers(false);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    const auto whileOff = Keys();
    platform::options::SetControllers(true);
    EXPECT_TRUE(whileOff.empty());
    // A is still held and the stick still left, yet only Start's press is expected, so neither is
    // sent again once controllers come back on.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(Keys(), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_ESCAPE}}));
}

TEST_F(Gamepad, ARemappedPadSendsItsNewKeysAndNotTheOld) {
    // X sends Space, and Y sends two keys in this order; A and Start are missing from the map, so
    // they send nothing, and the right stick is the one in use.
    platform::options::SetPadKeys({{PadButton::X, VK_SPACE}, {PadButton::Y, 'Z'}, {PadButton::Y, VK_RETURN}});
    platform::options::SetPadStick(PadStick::Right);
    PlugInController();

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    // A, Start and the left stick are all silent under this map.
    EXPECT_EQ(Keys(), KeyList{});
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
    EXPECT_EQ(Keys(), (KeyList{{WM_KEYDOWN, VK_SPACE}}));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_Y, 1);
    EXPECT_EQ(Keys(), (KeyList{{WM_KEYDOWN, 'Z'}, {WM_KEYDOWN, VK_RETURN}}));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 30000);
    EXPECT_EQ(Keys(), (KeyList{{WM_KEYDOWN, VK_DOWN}}));

    // The arrow the stick holds comes up when the stick stops counting, and stays up.
    platform::options::SetPadStick(PadStick::Off);
    // Turning the stick off lifts the arrow it held without any axis moving.
    EXPECT_EQ(Keys(), (KeyList{{WM_KEYUP, VK_DOWN}}));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 30000);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 30000);
    // With the stick off, no axis of either stick sends a key.
    EXPECT_EQ(Keys(), KeyList{});
}

TEST_F(Gamepad, ThePadHookHearsTheButtonsAndMayTakeThem) {
    std::vector<platform::hooks::PadInput> heard;
    // Returning true takes the input, so Start sends no key; A is handed back and sends its keys
    // as usual.
    platform::hooks::SetPadHook([&](HWND, const platform::hooks::PadInput& input) {
        heard.push_back(input);
        return input.button == PadButton::Start;
    });
    PlugInController();

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(Keys(), KeyList{});
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(Keys(), (KeyList{{WM_KEYDOWN, VK_SPACE}, {WM_KEYDOWN, VK_RETURN}}));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    Keys();
    // Start down, A down and A up: the hook hears releases as well as presses.
    ASSERT_EQ(heard.size(), 3u);
    using Kind = platform::hooks::PadInput::Kind;
    EXPECT_TRUE(heard[0].kind == Kind::Button && heard[0].button == PadButton::Start && heard[0].down);
    EXPECT_TRUE(heard[1].kind == Kind::Button && heard[1].button == PadButton::A && heard[1].down);
    EXPECT_TRUE(heard[2].kind == Kind::Button && heard[2].button == PadButton::A && !heard[2].down);

    // Switched off, controllers tell the hook nothing either.
    platform::options::SetControllers(false);
    // The X press that follows reaches neither the keys nor the hook.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
    EXPECT_EQ(Keys(), KeyList{});
    EXPECT_EQ(heard.size(), 3u);
}

// A virtual joystick of no particular type is no game controller to SDL (a virtual one
// of the controller type would be mapped by SDL at once), so it stands for a pad SDL
// does not know: the hook hears its raw inputs, and it sends no key.
TEST_F(Gamepad, AJoystickSdlDoesNotKnowIsHeardRaw) {
    std::vector<platform::hooks::PadInput> heard;
    // The hook takes nothing, so any key missing below is left out by the backend, not taken by
    // the hook.
    platform::hooks::SetPadHook([&](HWND, const platform::hooks::PadInput& input) {
        heard.push_back(input);
        return false;
    });
    // Two axes, eight buttons and one hat, of no controller type.
    PlugIn(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 1);
    // The test relies on SDL not mapping this device as a controller.
    ASSERT_FALSE(SDL_IsGameController(device));

    using Kind = platform::hooks::PadInput::Kind;
    SDL_JoystickSetVirtualButton(joystick, 5, 1);
    EXPECT_EQ(Keys(), KeyList{});
    ASSERT_FALSE(heard.empty());
    // Raw inputs carry the joystick's own button index, 5 here, not a pad button.
    EXPECT_TRUE(heard.back().kind == Kind::RawButton && heard.back().index == 5 && heard.back().down);
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFT);
    EXPECT_EQ(Keys(), KeyList{});
    EXPECT_TRUE(heard.back().kind == Kind::RawHat && heard.back().index == 0 && heard.back().value == SDL_HAT_LEFT);
    SDL_JoystickSetVirtualAxis(joystick, 1, -20000);
    EXPECT_EQ(Keys(), KeyList{});
    // The axis arrives with its raw value of -20000, not turned into an arrow.
    EXPECT_TRUE(heard.back().kind == Kind::RawAxis && heard.back().index == 1 && heard.back().value == -20000 &&
                heard.back().rest == 0);
    // As mappings name it: without the CRC of the name SDL keeps in bytes 2 and 3.
    SDL_JoystickGUID deviceGuid = SDL_JoystickGetDeviceGUID(device);
    deviceGuid.data[2] = deviceGuid.data[3] = 0;
    // 33 characters: 32 hex digits and the terminator.
    char guid[33];
    SDL_JoystickGetGUIDString(deviceGuid, guid, sizeof guid);
    // Every raw input names its device: the GUID with bytes 2 and 3 cleared, SDL's name for it,
    // and the joystick's instance id.
    for (const auto& input : heard) {
        EXPECT_EQ(input.guid, guid);
        EXPECT_EQ(input.name, SDL_JoystickNameForIndex(device));
        EXPECT_EQ(input.pad, SDL_JoystickInstanceID(joystick));
    }

    // Switched off, even raw inputs stop reaching the hook, so the count must stay where it was.
    const size_t before = heard.size();
    platform::options::SetControllers(false);
    SDL_JoystickSetVirtualButton(joystick, 6, 1);
    Keys();
    EXPECT_EQ(heard.size(), before);
}

}  // namespace
