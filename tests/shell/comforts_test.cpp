// The player's comforts on the headless layer, through injected keys and the hooks the
// backends call: volume and mute as the mixer hears them, the overlay's words, the
// screenshot file, the pause on focus loss, the display remembered in the settings, the
// first-start hint, and bound keys in play. Each case is its own home.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "comforts_fixture.h"
#include "content/texts.h"
#include "frontend/controller.h"
#include "game/screen_now.h"
#include "platform/backend/headless.h"
#include "platform/core/hooks.h"
#include "platform/core/options.h"
#include "platform/core/overlay.h"
#include "platform/present/shown_picture.h"
#include "platform/core/clock.h"
#include "platform/core/threads.h"
#include "platform/d3d/software_device.h"
#include "shell/comforts.h"
#include "shell/platform_setup.h"
#include "shell/xdg_paths.h"

namespace {

// Each volume key moves both volumes by ten within 0..100, M mutes and unmutes; the
// mixer's gain follows, the status line says it, and the file keeps it.
TEST_F(ComfortsTest, VolumeAndMuteReachTheMixerTheOverlayAndTheFile) {
    Start("music_volume = 75\neffects_volume = 40\n");
    struct Step {
        WPARAM key;
        int music, effects;
        bool muted;
        std::string line;
    };
    const Step steps[] = {
        {VK_SUBTRACT, 65, 30, false, "Volume 65"}, {VK_OEM_MINUS, 55, 20, false, "Volume 55"},
        {VK_ADD, 65, 30, false, "Volume 65"},      {VK_OEM_PLUS, 75, 40, false, "Volume 75"},
        {'M', 75, 40, true, "Muted"},              {'M', 75, 40, false, "Volume 75"},
        {VK_ADD, 85, 50, false, "Volume 85"},      {VK_ADD, 95, 60, false, "Volume 95"},
        {VK_ADD, 100, 70, false, "Volume 100"},    {'M', 100, 70, true, "Muted"},
        {VK_SUBTRACT, 90, 60, false, "Volume 90"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line + " after key " + std::to_string(step.key));
        Press(step.key);
        EXPECT_EQ(options::Volume(options::Channel::Music), step.music);
        EXPECT_EQ(options::Volume(options::Channel::Effects), step.effects);
        EXPECT_EQ(options::Muted(), step.muted);
        const float music = step.muted ? 0.0f : static_cast<float>(step.music * step.music) / 10000.0f;
        const float effects = step.muted ? 0.0f : static_cast<float>(step.effects * step.effects) / 10000.0f;
        EXPECT_FLOAT_EQ(options::Gain(options::Channel::Music), music);
        EXPECT_FLOAT_EQ(options::Gain(options::Channel::Effects), effects);
        EXPECT_EQ(Overlay(), Lines{step.line});
        const shell::Settings file = Saved();
        EXPECT_EQ(file.musicVolume, step.music);
        EXPECT_EQ(file.effectsVolume, step.effects);
        EXPECT_EQ(file.mute, step.muted);
    }
    EXPECT_TRUE(platform::overlay::Showing(platform::overlay::Slot::Status));
    Sleep(shell::kStatusMs);
    EXPECT_EQ(Overlay(), Lines{}) << "the status line goes after a moment";
    EXPECT_EQ(ScreenNow(), Screen::Play) << "none of these keys is play's";
}

// F1 shows the keys of the screen that is up and those of every screen; F1 hides them.
TEST_F(ComfortsTest, HelpShowsTheKeysOfThePlayScreens) {
    Start();
    struct Case {
        const char* name;
        void (*set)(MyFrame&);
        Screen screen;
        Lines lines;
    };
    const Case cases[] = {
        {"play", [](MyFrame&) {}, Screen::Play, Join({Text::HelpPlay, Text::HelpCommon})},
        {"paused", [](MyFrame& f) { f.playing = false; }, Screen::Paused,
         Join({Text::HelpMenu, Text::HelpResume, Text::HelpCommon})},
        {"game over", [](MyFrame& f) { f.gameOverScreen = true; }, Screen::GameOver,
         Join({Text::HelpMenu, Text::HelpWatch, Text::HelpCommon})},
        {"clear", [](MyFrame& f) { f.levelClear = true; }, Screen::Clear, Join({Text::HelpClear, Text::HelpCommon})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->Reset();
        c.set(*frame);
        ASSERT_EQ(ScreenNow(), c.screen);
        Press(VK_F1);
        EXPECT_EQ(Overlay(), c.lines);
        EXPECT_EQ(Overlay().back(), "F1: close this help");
        Press(VK_F1);
        EXPECT_EQ(Overlay(), Lines{});
    }
    frame->Reset();
    UseLanguage(Language::Japanese);
    Press(VK_F1);
    EXPECT_EQ(Overlay(), Join({Text::HelpPlay, Text::HelpCommon}));
    EXPECT_EQ(Overlay().front(), "Left, Right / \x8F\x5C\x8E\x9A\x83\x4C\x81\x5B: \x82\xCB\x82\xE7\x82\xA2");
}

// The help names the keys the player bound in place of their actions' own, in both
// languages; the other keys, the controller's and the program's stay as they are.
TEST_F(ComfortsTest, HelpNamesTheBoundKeys) {
    Start("[keys]\nleft = \"A\"\nthrow = \"Z\"\nconfirm = \"Keypad 5\"\npause = \"Escape\"\n");
    Press(VK_F1);
    EXPECT_EQ(Overlay(), (Lines{"A, Right / d-pad: aim", "Z / A: throw", "Escape / Start, B: pause",
                                "F11, Alt+Enter: fullscreen", "F12: screenshot", "M: mute  +, -: volume", "F2: options",
                                "F1: close this help"}));
    Press(VK_F1);
    frame->playing = false;
    Press(VK_F1);
    EXPECT_EQ(Overlay()[1], "Keypad 5 / A: confirm");
    Press(VK_F1);
    frame->playing = true;
    UseLanguage(Language::Japanese);
    Press(VK_F1);
    EXPECT_EQ(Overlay()[0], "A, Right / \x8F\x5C\x8E\x9A\x83\x4C\x81\x5B: \x82\xCB\x82\xE7\x82\xA2");
    EXPECT_EQ(Overlay()[1], "Z / A: \x93\x8A\x82\xB0\x82\xE9");
    EXPECT_EQ(Overlay()[2], Split(Say(Text::HelpPlay))[2]);
}

// Controller buttons bound to other actions are named in place of the usual ones, on
// the lines of those actions only; B stays named beside the pause's button.
TEST_F(ComfortsTest, HelpNamesTheBoundControllerButtons) {
    Start("[keys]\nthrow = \"Z\"\n[pad]\nleft = \"leftshoulder\"\nthrow = \"x\"\npause = \"y\"\n");
    Press(VK_F1);
    const Lines lines = Overlay();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Left, Right / leftshoulder, dpright: aim");
    EXPECT_EQ(lines[1], "Z / x: throw");
    EXPECT_EQ(lines[2], "Escape / y, B: pause");
    Press(VK_F1);
    frame->playing = false;
    Press(VK_F1);
    EXPECT_EQ(Overlay()[0], "Up, Down / d-pad: choose") << "actions bound as they were keep their words";
}

// Each bound button is named once, whole: "a" after "start" is a button of its own.
TEST_F(ComfortsTest, HelpNamesEachBoundButtonOnce) {
    Start("[pad]\nup = \"start\"\ndown = \"a\"\n");
    frame->playing = false;
    Press(VK_F1);
    ASSERT_FALSE(Overlay().empty());
    EXPECT_EQ(Overlay()[0], "Up, Down / start, a: choose");
}

// Losing the focus pauses running play as Escape does, and nothing else.
TEST_F(ComfortsTest, LosingTheFocusPausesRunningPlayOnly) {
    struct Case {
        const char* name;
        const char* file;
        void (*set)(MyFrame&);
        Screen before, after;
    };
    const Case cases[] = {
        {"play", "", [](MyFrame&) {}, Screen::Play, Screen::Paused},
        {"play, setting off", "pause_on_focus_loss = false\n", [](MyFrame&) {}, Screen::Play, Screen::Play},
        {"paused", "", [](MyFrame& f) { f.playing = false; }, Screen::Paused, Screen::Paused},
        {"game over", "", [](MyFrame& f) { f.gameOver = true; }, Screen::GameOver, Screen::GameOver},
        {"game-over screen", "", [](MyFrame& f) { f.gameOverScreen = true; }, Screen::GameOver, Screen::GameOver},
        {"clear", "", [](MyFrame& f) { f.levelClear = true; }, Screen::Clear, Screen::Clear},
        {"front end", "", [](MyFrame& f) { f.frontEnd = true; }, Screen::Opening, Screen::Opening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.file);
        c.set(*frame);
        ASSERT_EQ(ScreenNow(), c.before);
        platform::headless::LoseFocus(hwnd);
        EXPECT_EQ(PumpKeys(), c.after != c.before ? 2 : 0) << "the pause's own Escape reaches the game as keys";
        EXPECT_EQ(ScreenNow(), c.after);
        EXPECT_FALSE(frame->clearConfirmed);
        frame->frontEnd = false;
        frame->levelClear = false;
        frame->gameOver = false;
        delete frame;
        frame = nullptr;
    }
}

// The player's Escape and a focus loss in the same frame: the focus loss comes after the
// Escape and can only pause, whichever way the Escape turned play.
TEST_F(ComfortsTest, AFocusLossAfterThePlayersEscapeStillPauses) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "play");
        Start();
        frame->playing = !paused;
        platform::headless::KeyDown(VK_ESCAPE);
        platform::headless::KeyUp(VK_ESCAPE);
        platform::headless::LoseFocus(hwnd);
        EXPECT_EQ(PumpKeys(), paused ? 4 : 2) << "the player's Escape, then the pause's own when play runs again";
        EXPECT_EQ(ScreenNow(), Screen::Paused);
        EXPECT_EQ(PumpKeys(), 0);
        EXPECT_EQ(ScreenNow(), Screen::Paused) << "and it stays paused";
        delete frame;
        frame = nullptr;
    }
}

// A held key repeats its press: F12, F1 and M act once for each press, the volume keys
// at each repeat; every repeat is kept from the game as its press was.
TEST_F(ComfortsTest, HeldKeysActOncePerPressButTheVolumeKeysRepeat) {
    Start("music_volume = 50\neffects_volume = 30\n");
    frame->device->Present(nullptr, nullptr, nullptr, nullptr);
    testing::internal::CaptureStdout();
    Press(VK_F12, 5);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    const auto shots = std::filesystem::directory_iterator(scratch + "/pictures/zubarino");
    EXPECT_EQ(std::distance(begin(shots), end(shots)), 1);

    Press('M', 3);
    EXPECT_TRUE(options::Muted());
    EXPECT_TRUE(Saved().mute);
    Press(VK_F1, 3);
    EXPECT_TRUE(platform::overlay::Showing(platform::overlay::Slot::Help));
    Press(VK_OEM_PLUS, 3);
    EXPECT_EQ(options::Volume(options::Channel::Music), 90);
    EXPECT_FALSE(options::Muted());
    Press(VK_SUBTRACT, 1);
    EXPECT_EQ(options::Volume(options::Channel::Music), 70);
    EXPECT_EQ(options::Volume(options::Channel::Effects), 50);
    EXPECT_EQ(Saved().musicVolume, 70);
    for (WPARAM vk : {VK_F12, VK_F1, WPARAM{'M'}}) {
        EXPECT_TRUE(platform::hooks::KeyPressed(hwnd, vk, true)) << "a repeat of key " << vk << " reaches the game";
    }
    EXPECT_EQ(ScreenNow(), Screen::Play);
}

// F12 writes the picture the window showed last, unscaled, as a PNG named after the
// moment, in the pictures folder (or ~/Pictures); a second in the same second gets a
// name of its own.
TEST_F(ComfortsTest, ScreenshotIsTheShownPictureInThePicturesFolder) {
    struct Case {
        bool picturesDirSet;
        std::string folder;
    };
    for (const Case& c : {Case{true, "/pictures/zubarino"}, Case{false, "/home/Pictures/zubarino"}}) {
        SCOPED_TRACE(c.folder);
        if (!c.picturesDirSet) unsetenv("XDG_PICTURES_DIR");
        Start();
        platform::headless::ResizeClient(hwnd, 1144, 1426);
        frame->device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        frame->device->BeginScene();
        frame->Draw_User();
        frame->device->EndScene();
        frame->device->Present(nullptr, nullptr, nullptr, nullptr);
        const auto shown = platform::LastShown(hwnd);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown, platform::headless::Shown(hwnd));
        ASSERT_EQ(shown->width, platform::d3d::SoftwareDevice::Of(frame->device)->BackBuffer().width)
            << "the back buffer, not the resized window";
        ASSERT_GT(LitPixels(*shown, 0, 0, shown->width, shown->height), 0);

        testing::internal::CaptureStdout();
        Press(VK_F12);
        Press(VK_F12);
        const std::string said = testing::internal::GetCapturedStdout();
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(scratch + c.folder)) {
            files.push_back(entry.path().string());
        }
        std::sort(files.begin(), files.end());
        ASSERT_EQ(files.size(), 2u);
        EXPECT_NE(said.find(files[0]), std::string::npos) << said;
        EXPECT_NE(said.find(files[1]), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2);
        for (const std::string& file : files) {
            const std::string name = std::filesystem::path(file).filename().string();
            EXPECT_TRUE(name.rfind("zubarino-20", 0) == 0 && name.size() >= 32) << name;
            int w = 0, h = 0, n = 0;
            stbi_uc* rgb = stbi_load(file.c_str(), &w, &h, &n, 3);
            ASSERT_NE(rgb, nullptr);
            ASSERT_EQ(w, shown->width);
            ASSERT_EQ(h, shown->height);
            int differ = 0;
            for (int i = 0; i < w * h; ++i) {
                const uint32_t p = shown->pixels[static_cast<size_t>(i)];
                differ += rgb[i * 3] != ((p >> 16) & 0xFF) || rgb[i * 3 + 1] != ((p >> 8) & 0xFF) ||
                          rgb[i * 3 + 2] != (p & 0xFF);
            }
            stbi_image_free(rgb);
            EXPECT_EQ(differ, 0);
        }
        delete frame;
        frame = nullptr;
    }
}

// What the player makes of the window is saved: fullscreen, and each screen's window
// size apart; the sizes are the platform's from then on, and from the next start.
TEST_F(ComfortsTest, DisplayChangesAreRememberedPerScreen) {
    Start("scale = 2\n");
    using Change = platform::hooks::DisplayChange;
    platform::hooks::DisplayChanged(hwnd, Change{true, 1280, 1024, 572, 713});
    EXPECT_TRUE(Saved().fullscreen);
    EXPECT_EQ(Saved().playWindow, std::nullopt) << "a fullscreen size is not a window size";
    platform::hooks::DisplayChanged(hwnd, Change{false, 1000, 750, 640, 480});
    platform::hooks::DisplayChanged(hwnd, Change{false, 600, 740, 572, 713});
    platform::hooks::DisplayChanged(hwnd, Change{false, 300, 300, 200, 100});
    const shell::Settings file = Saved();
    EXPECT_FALSE(file.fullscreen);
    EXPECT_EQ(file.scale, 2);
    EXPECT_EQ(file.frontEndWindow, (shell::WindowSize{1000, 750}));
    EXPECT_EQ(file.playWindow, (shell::WindowSize{600, 740}));
    const options::Display now = options::GetDisplay();
    EXPECT_EQ(now.frontEndWindow, (options::ClientSize{1000, 750}));
    EXPECT_EQ(now.playWindow, (options::ClientSize{600, 740}));
    EXPECT_EQ(now.scale, 2);

    shell::ApplyToPlatform(shell::Settings{});
    shell::ApplyToPlatform(Saved());
    const options::Display next = options::GetDisplay();
    EXPECT_EQ(options::RememberedClientSize(next, options::kFrontEndClient), (options::ClientSize{1000, 750}));
    EXPECT_EQ(options::RememberedClientSize(next, options::kPlayClient), (options::ClientSize{600, 740}));
    EXPECT_EQ(options::RememberedClientSize(next, options::ClientSize{200, 100}), options::ClientSize{});
    EXPECT_EQ(options::RememberedClientSize(options::Display{}, options::kPlayClient), options::ClientSize{})
        << "by default nothing is remembered";
}

// A run whose command line chose the display goes on in what the player makes of the
// window, but the settings keep what they held: --scale 2 and F11 twice saves no size.
TEST_F(ComfortsTest, DisplayChangesOfWhatTheCommandLineChoseAreNotSaved) {
    using Change = platform::hooks::DisplayChange;
    const std::string file = "fullscreen = true\nplay_window = [700, 870]\n";
    struct Case {
        shell::RunDisplay run;
        bool fullscreenSaved;
        bool sizeSaved;
    };
    for (const Case& c : {Case{{true, false}, false, true}, Case{{false, true}, true, false},
                          Case{{true, true}, false, false}}) {
        Start(file, c.run);
        platform::hooks::DisplayChanged(hwnd, Change{false, 1280, 960, 640, 480});
        platform::hooks::DisplayChanged(hwnd, Change{false, 600, 740, 572, 713});
        const shell::Settings saved = Saved();
        EXPECT_EQ(saved.fullscreen, !c.fullscreenSaved);
        const shell::WindowSize frontEnd{1280, 960}, play{600, 740}, remembered{700, 870};
        EXPECT_EQ(saved.frontEndWindow, c.sizeSaved ? std::optional(frontEnd) : std::nullopt);
        EXPECT_EQ(saved.playWindow, c.sizeSaved ? play : remembered);
        EXPECT_EQ(options::GetDisplay().playWindow, (options::ClientSize{600, 740})) << "the run goes on in it";
        EXPECT_FALSE(options::GetDisplay().fullscreen);
        delete frame;
        frame = nullptr;
    }
}

// The keys hint shows only when there is no settings file yet.
TEST_F(ComfortsTest, TheKeysHintShowsOnlyAtTheFirstStart) {
    struct Case {
        const char* name;
        std::string file;
        bool hint;
    };
    for (const Case& c : {Case{"first start", "", true}, Case{"a file", "mute = false\n", false}}) {
        SCOPED_TRACE(c.name);
        Start(c.file);
        EXPECT_EQ(Overlay(), c.hint ? Lines{"F1: keys"} : Lines{});
        Sleep(shell::kHintMs);
        EXPECT_EQ(Overlay(), Lines{});
        delete frame;
        frame = nullptr;
    }
    shell::SettingsFile none("");
    shell::InstallComforts(none, "");
    EXPECT_EQ(Overlay(), Lines{}) << "no settings file at all is no first start";
}

// Keys bound in the settings act in play as their actions' keys.
TEST_F(ComfortsTest, BoundKeysActInPlay) {
    Start("[keys]\nleft = \"A\"\nthrow = \"Z\"\npause = \"P\"\n");
    const uint32_t column = frame->aimColumn;
    Press('A');
    EXPECT_EQ(frame->aimColumn, column - 1);
    Press('Z');
    EXPECT_FALSE(frame->canThrow);
    Press('P');
    EXPECT_EQ(ScreenNow(), Screen::Paused);
}

// The whole program in the front end: the help of the opening and of the title with the
// bound keys, and keys bound in the settings choosing and confirming on the title.
TEST_F(ComfortsTest, HelpAndBoundKeysInTheFrontEnd) {
    WriteFile("config/zubarino/settings.toml", "[keys]\nright = \"D\"\nconfirm = \"X\"\n");
    settings = std::make_unique<shell::SettingsFile>(SettingsPath());
    shell::ApplyToPlatform(settings->Current());
    shell::InstallComforts(*settings, shell::PicturesFolder());
    auto press = [](WPARAM vk) {
        platform::headless::KeyDown(vk);
        platform::headless::KeyUp(vk);
        Sleep(50);
    };
    static std::function<void()> script;
    script = [&] {
        Sleep(600);  // past the opening's first frames, from where Enter ends it
        press(VK_F1);
        helpSeen.push_back(Overlay());
        press(VK_F1);
        helpSeen.push_back(Overlay());
        press('X');
        Sleep(1200);
        phase = FrontEndRecord().phase;
        press(VK_F1);
        helpSeen.push_back(Overlay());
        press(VK_F1);
        press('D');
        choice = FrontEndRecord().choice;
        press('X');
        Sleep(1500);
        scriptDone = true;
    };
    frame = new MyFrame();
    HANDLE thread = CreateThread(nullptr, 0, [](void*) -> DWORD {
        script();
        platform::headless::CloseWindow(platform::headless::MainWindow());
        return 0;
    }, nullptr, 0, nullptr);
    frame->RUN();
    const bool endedByItself = !scriptDone;
    CloseFrontEnd();
    delete frame;
    frame = nullptr;
    DWORD code = STILL_ACTIVE;
    while (GetExitCodeThread(thread, &code) && code == STILL_ACTIVE) Sleep(1);
    CloseHandle(thread);

    ASSERT_EQ(helpSeen.size(), 3u);
    const Lines common = Join({Text::HelpCommon});
    Lines opening = {"X / A: skip to the title"};
    opening.insert(opening.end(), common.begin(), common.end());
    Lines title = {"Left, D / d-pad: start or quit", "X / A: confirm"};
    title.insert(title.end(), common.begin(), common.end());
    EXPECT_EQ(helpSeen[0], opening) << "the bound keys in place of the usual ones";
    EXPECT_EQ(helpSeen[1], Lines{});
    EXPECT_EQ(helpSeen[2], title);
    EXPECT_EQ(phase, 2) << "the bound confirm key ends the opening";
    EXPECT_EQ(choice, 1) << "the bound right key moves to the second item";
    EXPECT_TRUE(endedByItself) << "the bound confirm key on the second item ends the program";
}

}  // namespace
