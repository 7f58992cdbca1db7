// Binding a controller button to an action: the action takes it, the actions that had
// it take the action's old button, and the program's own buttons are refused.
#include <gtest/gtest.h>

#include "shell/pad_bindings.h"

namespace {

using platform::options::PadButton;
using shell::Action;
using shell::PadBindResult;
using Buttons = std::array<PadButton, shell::kActions>;

struct BindCase {
    const char* name;
    Action action;
    PadButton button;
    PadBindResult::Kind kind;
    std::vector<Action> swapped;
    Buttons after;
};

class BindPadButton : public ::testing::TestWithParam<BindCase> {};

TEST_P(BindPadButton, FromTheDefaults) {
    const BindCase& c = GetParam();
    Buttons buttons = shell::kDefaultPadButtons;
    const PadBindResult result = shell::BindPadButton(buttons, c.action, c.button);
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(result.swapped, c.swapped);
    EXPECT_EQ(buttons, c.after);
}

using enum PadButton;
INSTANTIATE_TEST_SUITE_P(
    Cases, BindPadButton,
    ::testing::Values(
        BindCase{"AFreeButton", Action::Throw, X, PadBindResult::Kind::Bound, {},
                 {DpadLeft, DpadRight, X, Start, A, DpadUp, DpadDown}},
        BindCase{"ItsOwnButton", Action::Pause, Start, PadBindResult::Kind::Bound, {},
                 shell::kDefaultPadButtons},
        BindCase{"AnotherActionsButton", Action::Left, DpadRight, PadBindResult::Kind::Swapped, {Action::Right},
                 {DpadRight, DpadLeft, A, Start, A, DpadUp, DpadDown}},
        // A is both throw's and confirm's: both take pause's Start.
        BindCase{"AButtonTwoActionsShare", Action::Pause, A, PadBindResult::Kind::Swapped,
                 {Action::Throw, Action::Confirm}, {DpadLeft, DpadRight, Start, A, Start, DpadUp, DpadDown}},
        // Confirm has A already, shared with throw: nothing changes.
        BindCase{"TheButtonItSharesAlready", Action::Confirm, A, PadBindResult::Kind::Bound, {},
                 shell::kDefaultPadButtons},
        BindCase{"B", Action::Throw, B, PadBindResult::Kind::Refused, {}, shell::kDefaultPadButtons},
        BindCase{"Back", Action::Up, Back, PadBindResult::Kind::Refused, {}, shell::kDefaultPadButtons}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
