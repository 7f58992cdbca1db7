// An unknown pad on the sdl backend, mapped in the options panel: its raw inputs through
// the pad hook into the panel's guided mapping, the pad playing as a controller at once,
// and again after a restart that reads the mapping from the settings file the panel
// saved.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/hooks.h"
#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/platform.h"
#include "shell/options_panel.h"
#include "shell/platform_setup.h"
#include "shell/settings_file.h"
#include "support/scratch_dir.h"

namespace {

using KeyList = std::vector<std::pair<UINT, WPARAM>>;

// A virtual joystick of no particular type is no game controller to SDL (one of the
// controller type SDL maps itself): it stands for a pad SDL does not know.
constexpr int kAxes = 2, kButtons = 10, kHats = 1;

class UnknownPad : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        shell::ApplyToPlatform(shell::Settings{});
        Start();
    }
    void TearDown() override {
        Stop();
        shell::ApplyToPlatform(shell::Settings{});
    }
    // The platform with a window and the pad plugged in.
    void Start() {
        if (!platform::Init(platform::BackendKind::Sdl)) GTEST_SKIP() << "no SDL video driver";
        started = true;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "UnknownPadTest";
        RegisterClassExA(&wc);
        ASSERT_NE(CreateWindowExA(0, "UnknownPadTest", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                  nullptr),
                  nullptr);
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, kAxes, kButtons, kHats);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr);
        Keys();
    }
    void Stop() {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        joystick = nullptr;
        device = -1;
        if (started) platform::Shutdown();
        started = false;
    }
    // The key messages that arrive within a few polls.
    KeyList Keys() {
        KeyList keys;
        MSG msg;
        for (int i = 0; i < 20; ++i) {
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) keys.push_back({msg.message, msg.wParam});
            }
        }
        return keys;
    }
    void Button(int button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        Keys();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        Keys();
    }
    void Hat(Uint8 value) {
        SDL_JoystickSetVirtualHat(joystick, 0, value);
        Keys();
        SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_CENTERED);
        Keys();
    }
    void Axis(int axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        Keys();
        SDL_JoystickSetVirtualAxis(joystick, axis, 0);
        Keys();
    }

    bool started = false;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(UnknownPad, MappedStepByStepItPlaysAsAControllerNowAndAfterARestart) {
    ASSERT_FALSE(SDL_IsGameController(device));
    const ScratchDir home("unknown-pad");
    const std::string path = home / "settings.toml";
    auto settings = std::make_unique<shell::SettingsFile>(path);
    shell::OptionsPanel panel({*settings, settings->Current(), {}});
    int raw = 0;
    platform::hooks::SetPadHook([&](HWND, const platform::hooks::PadInput& input) {
        if (input.kind != platform::hooks::PadInput::Kind::Button) ++raw;
        return panel.PadInput(input);
    });
    // F2, down to "Map a new controller" (below the settings, the keys, the buttons and
    // the stick), Enter.
    constexpr int kMapRow = 12 + 2 * static_cast<int>(shell::kActions) + 1;
    panel.KeyPressed(nullptr, VK_F2, false);
    for (int i = 0; i < kMapRow; ++i) panel.KeyPressed(nullptr, VK_DOWN, false);
    panel.KeyPressed(nullptr, VK_RETURN, false);
    Button(0);        // a
    Button(1);        // b
    Button(8);        // back
    Button(9);        // start
    Hat(SDL_HAT_UP);  // the d-pad
    Hat(SDL_HAT_DOWN);
    Hat(SDL_HAT_LEFT);
    Hat(SDL_HAT_RIGHT);
    Axis(0, -30000);  // the stick, left
    Axis(1, -30000);  // and up
    ASSERT_EQ(settings->Current().padMappings.size(), 1u) << panel.Lines().back();
    const std::string mapped = settings->Current().padMappings.front();
    // As mappings name it: without the CRC of the name SDL keeps in bytes 2 and 3.
    SDL_JoystickGUID deviceGuid = SDL_JoystickGetDeviceGUID(device);
    deviceGuid.data[2] = deviceGuid.data[3] = 0;
    char guid[33];
    SDL_JoystickGetGUIDString(deviceGuid, guid, sizeof guid);
    EXPECT_EQ(mapped, std::string(guid) + "," + SDL_JoystickNameForIndex(device) +
                          ",a:b0,b:b1,back:b8,start:b9,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,");

    Keys();
    ASSERT_TRUE(SDL_IsGameController(device)) << mapped;
    panel.KeyPressed(nullptr, VK_F2, false);  // closed: the pad's buttons are the game's
    const int rawBefore = raw;
    SDL_JoystickSetVirtualButton(joystick, 9, 1);
    EXPECT_EQ(Keys(), (KeyList{{WM_KEYDOWN, VK_ESCAPE}}));
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFT);
    EXPECT_EQ(Keys(), (KeyList{{WM_KEYDOWN, VK_LEFT}}));
    SDL_JoystickSetVirtualAxis(joystick, 1, 30000);
    EXPECT_EQ(Keys(), (KeyList{{WM_KEYDOWN, VK_DOWN}}));
    EXPECT_EQ(raw, rawBefore);

    // SDL forgets the mapping when the platform ends, as a new run starts without it.
    Stop();
    shell::ApplyToPlatform(shell::Settings{});
    Start();
    ASSERT_FALSE(SDL_IsGameController(device));
    Stop();

    // Saved in the settings file, the mapping makes the pad a controller from the start.
    settings.reset();
    const shell::SettingsFile next(path);
    ASSERT_EQ(next.Current().padMappings, std::vector<std::string>{mapped});
    shell::ApplyToPlatform(next.Current());
    Start();
    SDL_JoystickSetVirtualButton(joystick, 9, 1);
    EXPECT_EQ(Keys(), (KeyList{{WM_KEYDOWN, VK_ESCAPE}}));
}

}  // namespace
