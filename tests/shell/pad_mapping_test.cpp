// The guided mapping of an unknown pad: which raw inputs answer the steps, and the
// mapping string they make.
#include <gtest/gtest.h>

#include <optional>

#include "shell/pad_mapping.h"

namespace {

using platform::hooks::PadInput;
using Kind = PadInput::Kind;

// Every raw input carries this GUID, and each expected mapping starts with it unchanged, so the
// GUID field is copied from the input.
constexpr const char* kGuid = "030000005e040000e002000003090000";

// One thing the player does: an input, or skipping the step (none).
using Feed = std::optional<PadInput>;

// Builds one raw input with its fields set. By default it is on pad 7 and named "Pad", so a case
// that needs another pad or name passes them in. The rest field keeps its default, and the trigger
// test sets it by hand.
PadInput Raw(Kind kind, int index, int value, bool down = false, int pad = 7, const char* name = "Pad") {
    PadInput input;
    input.kind = kind;
    input.pad = pad;
    input.index = index;
    input.value = value;
    input.down = down;
    input.guid = kGuid;
    input.name = name;
    return input;
}
// Press and Release differ only in down. The cases show a release never answers a step, so a press
// followed by its release fills one step.
Feed Press(int button) { return Raw(Kind::RawButton, button, 0, true); }
Feed Release(int button) { return Raw(Kind::RawButton, button, 0, false); }
// A hat value goes into the mapping as h0 plus the value. Hat(1), Hat(4), Hat(8) and Hat(2) give
// dpup:h0.1, dpdown:h0.4, dpleft:h0.8 and dpright:h0.2 in kFull.
Feed Hat(int value) { return Raw(Kind::RawHat, 0, value); }
Feed Axis(int axis, int value) { return Raw(Kind::RawAxis, axis, value); }
// A Feed with no input, which Mapped turns into Skip instead of Take.
const Feed kSkip = std::nullopt;

// Plays the feeds in order into a fresh PadMapping and returns its string. As the cases show, this
// is empty when steps are left over or when every step was skipped.
std::string Mapped(const std::vector<Feed>& feeds) {
    shell::PadMapping mapping;
    for (const Feed& feed : feeds) {
        if (feed) {
            mapping.Take(*feed);
        } else {
            mapping.Skip();
        }
    }
    return mapping.Mapping();
}

// Answers the two stick steps with axes 0 and 1 pushed negative, which map as plain leftx:a0 and
// lefty:a1. A positive push, such as Axis(0, 30000) in the turned-stick case, adds a ~ after the
// axis.
const std::vector<Feed> kStick = {Axis(0, -30000), Axis(1, -30000)};
// Takes feeds by value, so the caller's list stays as it was and the stick steps go after the
// button and d-pad steps.
std::vector<Feed> With(std::vector<Feed> feeds, const std::vector<Feed>& more) {
    feeds.insert(feeds.end(), more.begin(), more.end());
    return feeds;
}

struct MappingCase {
    const char* name;
    std::vector<Feed> feeds;
    std::string expected;
};

class GuidedMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(GuidedMapping, GivesTheMapping) {
    EXPECT_EQ(Mapped(GetParam().feeds), GetParam().expected);
}

// The fields follow the order of the steps: a, b, back, start, the four d-pad directions, then the
// stick, each ending in a comma.
const std::string kFull = std::string(kGuid) +
                          ",Pad,a:b0,b:b1,back:b6,start:b7,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,";

INSTANTIATE_TEST_SUITE_P(
    Cases, GuidedMapping,
    ::testing::Values(
        MappingCase{"EachStepInTurn",
                    With({Press(0), Press(1), Press(6), Press(7), Hat(1), Hat(4), Hat(8), Hat(2)}, kStick), kFull},
        MappingCase{"ReleasesCentredHatsDiagonalsAndNoiseAreIgnored",
                    With({Release(5), Axis(3, 12000), Axis(3, -16383), Hat(0), Hat(3), Press(0), Release(0), Press(1), Release(1),
                          Press(6), Press(7), Hat(1), Hat(0), Hat(4), Hat(8), Hat(2), Axis(0, -9000)},
                         kStick),
                    kFull},
        MappingCase{"AnInputAnEarlierStepTookIsIgnored",
                    With({Press(0), Press(0), Press(1), Press(0), Press(6), Press(7), Hat(1), Hat(1), Hat(4), Hat(8),
                          Hat(2)},
                         kStick),
                    kFull},
        MappingCase{"ADpadOfAxesAndATurnedStick",
                    {Press(0), Press(1), Press(6), Press(7), Axis(7, -32768), Axis(7, 32767), Axis(6, -32768),
                     Axis(6, 32767), Axis(0, 30000), Axis(1, -30000)},
                    std::string(kGuid) + ",Pad,a:b0,b:b1,back:b6,start:b7,dpup:-a7,dpdown:+a7,dpleft:-a6,dpright:+a6,"
                                         "leftx:a0~,lefty:a1,"},
        // The stick's steps take axes only, and not an axis the d-pad took.
        MappingCase{"TheStickTakesAFreeAxis",
                    {Press(0), Press(1), Press(6), Press(7), Axis(7, -32768), Axis(7, 32767), Axis(6, -32768),
                     Axis(6, 32767), Press(2), Hat(1), Axis(6, -32768), Axis(7, 32767), Axis(0, -30000), Axis(1, -30000)},
                    std::string(kGuid) + ",Pad,a:b0,b:b1,back:b6,start:b7,dpup:-a7,dpdown:+a7,dpleft:-a6,dpright:+a6,"
                                         "leftx:a0,lefty:a1,"},
        MappingCase{"StepsThePadLacksAreSkipped",
                    {Press(0), Press(1), kSkip, Press(7), Hat(1), Hat(4), Hat(8), Hat(2), Axis(0, -30000), kSkip},
                    std::string(kGuid) + ",Pad,a:b0,b:b1,start:b7,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,"},
        MappingCase{"NotFinishedIsNoMapping", {Press(0), Press(1), Press(6)}, ""},
        MappingCase{"EveryStepSkippedIsNoMapping",
                    {kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip}, ""},
        MappingCase{"ACommaInTheNameMakesNoNewField",
                    With({Raw(Kind::RawButton, 0, 0, true, 7, "Pad, Deluxe\tII"), Press(1), Press(6), Press(7), Hat(1),
                          Hat(4), Hat(8), Hat(2)},
                         kStick),
                    std::string(kGuid) + ",Pad  Deluxe II,a:b0,b:b1,back:b6,start:b7,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,"
                                         "dpright:h0.2,leftx:a0,lefty:a1,"},
        MappingCase{"OtherPadsAndControllerButtonsAreIgnored",
                    With({Press(0), Raw(Kind::RawButton, 3, 0, true, 8), Raw(Kind::Button, 0, 0, true), Press(1),
                          Press(6), Press(7), Hat(1), Hat(4), Hat(8), Hat(2)},
                         kStick),
                    kFull}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger rests at one end: only the way to the other end counts, past half of it.
TEST(GuidedMappingAxes, ATriggerCountsFromItsRest) {
    // With a rest of -32768, neither -20000 nor 10000 is taken, but 20000 is, and it answers step
    // A.
    shell::PadMapping mapping;
    PadInput trigger = *Axis(2, -20000);
    trigger.rest = -32768;
    EXPECT_FALSE(mapping.Take(trigger));
    trigger.value = 10000;
    EXPECT_FALSE(mapping.Take(trigger));
    trigger.value = 20000;
    EXPECT_TRUE(mapping.Take(trigger));
    // The trigger answered A, so B is next.
    EXPECT_EQ(mapping.Step(), shell::PadStep::B);
    // One resting at the other end, still past half of the way on its rest's side.
    PadInput turned = *Axis(4, 20000);
    turned.rest = 32767;
    // This one rests at 32767. 20000 is on the rest's side and is refused, while -20000 is taken
    // and answers B.
    EXPECT_FALSE(mapping.Take(turned));
    turned.value = -20000;
    EXPECT_TRUE(mapping.Take(turned));
    // Two skips pass Back and Start, leaving DpadUp.
    mapping.Skip();
    mapping.Skip();
    EXPECT_EQ(mapping.Step(), shell::PadStep::DpadUp);
}

TEST(GuidedMappingSteps, FollowTheInputsAndEndWhenCancelled) {
    shell::PadMapping mapping;
    // A fresh mapping starts at A, whose field name is "a".
    EXPECT_EQ(mapping.Step(), shell::PadStep::A);
    EXPECT_STREQ(shell::FieldOfStep(mapping.Step()), "a");
    // Any raw button answers A, not only button 0. The release that follows is refused, and the
    // step stays at B.
    EXPECT_TRUE(mapping.Take(*Press(3)));
    EXPECT_FALSE(mapping.Take(*Release(3)));
    EXPECT_EQ(mapping.Step(), shell::PadStep::B);
    mapping.Skip();
    EXPECT_EQ(mapping.Step(), shell::PadStep::Back);
    // Once cancelled, the mapping is not finished, refuses further input and gives an empty
    // mapping string.
    mapping.Cancel();
    EXPECT_TRUE(mapping.Cancelled());
    EXPECT_FALSE(mapping.Finished());
    EXPECT_FALSE(mapping.Take(*Press(4)));
    EXPECT_EQ(mapping.Mapping(), "");
}

}  // namespace
