// The comforts' fixture: the game frame on the headless layer with the program's hooks
// set up from a settings file of the case's own, in a home of the case's own; keys
// injected and dispatched, the overlay's lines and the saved file read back.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "content/texts.h"
#include "platform/backend/headless.h"
#include "platform/core/options.h"
#include "platform/core/overlay.h"
#include "platform/core/window.h"
#include "shell/comforts.h"
#include "shell/platform_setup.h"
#include "shell/xdg_paths.h"

namespace options = platform::options;
using Lines = std::vector<std::string>;

inline Lines Split(const char* text) {
    Lines lines(1);
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += *c;
        }
    }
    return lines;
}

inline Lines Join(std::initializer_list<Text> texts) {
    Lines all;
    for (Text t : texts) {
        for (auto& line : Split(Say(t))) all.push_back(line);
    }
    return all;
}

class ComfortsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"}) {
            const char* was = std::getenv(name);
            saved.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
        }
        setenv("HOME", (scratch + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
        setenv("XDG_PICTURES_DIR", (scratch + "/pictures").c_str(), 1);
        UseLanguage(Language::English);
    }
    void TearDown() override {
        settings.reset();  // what it still has to write, written before the home goes
        UseLanguage(Language::Japanese);
        shell::ApplyToPlatform(shell::Settings{});
        GameTest::TearDown();
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    std::string SettingsPath() const { return scratch + "/config/zubarino/settings.toml"; }
    // Writes the settings file (none when the text is empty), reads and applies it and sets the hooks up, as the
    // program does at start; then starts play.
    void Start(const std::string& fileText = "", const shell::RunDisplay& run = {}, shell::KeyTaker first = {}) {
        settings.reset();  // a run before this one writes what it still has to
        std::filesystem::remove(SettingsPath());
        if (!fileText.empty()) WriteFile("config/zubarino/settings.toml", fileText);
        settings = std::make_unique<shell::SettingsFile>(SettingsPath());
        shell::ApplyToPlatform(settings->Current());
        StartGame();
        shell::InstallComforts(*settings, shell::PicturesFolder(), run, std::move(first));
        hwnd = frame->control.hWnd();
    }
    // A key pressed, repeated while held, and let go on the keyboard, and every key message dispatched.
    void Press(WPARAM vk, int repeats = 0) {
        platform::headless::KeyDown(vk);
        for (int i = 0; i < repeats; ++i) platform::headless::KeyDown(vk, true);
        platform::headless::KeyUp(vk);
        PumpKeys();
    }
    // Dispatches the queued key and focus-loss messages in their order, as the game's
    // loop does; returns how many keys reached the game (the program's own never do).
    int PumpKeys() {
        int keys = 0;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_KILLFOCUS, WM_SYSKEYUP, PM_NOREMOVE) &&
               (msg.message == WM_KILLFOCUS || msg.message >= WM_KEYDOWN)) {
            if (!PeekMessageA(&msg, nullptr, msg.message, msg.message, PM_REMOVE)) continue;
            DispatchMessageA(&msg);
            keys += msg.message != WM_KILLFOCUS;
        }
        return keys;
    }
    // The file once every change so far is written.
    shell::Settings Saved() const {
        settings->Flush();
        return shell::SettingsFile(SettingsPath()).Current();
    }
    static Lines Overlay() { return platform::overlay::Current().lines; }

    std::unique_ptr<shell::SettingsFile> settings;
    HWND hwnd = nullptr;
    // What a front-end run saw.
    std::vector<Lines> helpSeen;
    int32_t phase = -1;
    int32_t choice = -1;
    std::atomic<bool> scriptDone{false};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
