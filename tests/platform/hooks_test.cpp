// The hooks of the program around the game: whatever a hook throws stays in the layer,
// said in one line on stderr, and the game goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/hooks.h"

namespace {

namespace hooks = platform::hooks;

// Each of the five hooks calls the shared fail, so one Failure at a time is thrown through every
// entry point in turn.
TEST(Hooks, WhatAHookThrowsIsOneLineOnStderrAndGoesNoFurther) {
    // Every hook captures this by reference, so assigning it below changes what all five throw
    // without setting the hooks again.
    std::function<void()> fail;
    hooks::SetKeyHook([&](HWND, WPARAM, bool) {
        fail();
        return true;
    });
    hooks::SetPadHook([&](HWND, const hooks::PadInput&) {
        fail();
        return true;
    });
    hooks::SetFocusLostHook([&](HWND) { fail(); });
    hooks::SetDisplayHook([&](HWND, const hooks::DisplayChange&) { fail(); });
    hooks::SetDisplayLostHook([&] { fail(); });
    // The expectations inside require a key or pad hook that throws to count as not having taken
    // the input.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"key", [] { EXPECT_FALSE(hooks::KeyPressed(nullptr, VK_F12, false)) << "the key goes on to the game"; }},
        {"pad", [] { EXPECT_FALSE(hooks::PadInputArrived(nullptr, hooks::PadInput{})) << "the button sends its keys"; }},
        {"focus lost", [] { hooks::FocusLost(nullptr); }},
        {"display changed", [] { hooks::DisplayChanged(nullptr, hooks::DisplayChange{}); }},
        {"display lost", [] { hooks::DisplayLost(); }},
    };
    struct Failure {
        const char* name;
        std::function<void()> fail;
        const char* said;
    };
    // There are two kinds of throw: a std::exception, whose what() text must appear in the line,
    // and an int, for which only "failed" is expected.
    for (const Failure& f : {Failure{"a filesystem error",
                                     [] { throw std::runtime_error("filesystem error: status: Permission denied"); },
                                     "filesystem error: status: Permission denied"},
                             Failure{"not an exception class", [] { throw 42; }, "failed"}}) {
        fail = f.fail;
        for (const auto& [name, call] : calls) {
            SCOPED_TRACE(std::string(f.name) + " in the " + name + " hook");
            // Capture starts anew for each call, so exactly one newline means that hook said
            // exactly one line.
            testing::internal::CaptureStderr();
            EXPECT_NO_THROW(call());
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find(f.said), std::string::npos) << said;
        }
    }
    // This clears the hooks, whose lambdas refer to this test's local fail, before it goes out of
    // scope.
    hooks::Reset();
}

}  // namespace
