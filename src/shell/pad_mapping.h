// The guided mapping of a pad SDL does not know: the player presses each button (and
// pushes the stick) in turn, and the raw inputs of the joystick become an SDL
// game-controller mapping string, which options::AddPadMapping makes a controller.
#pragma once

#include <array>
#include <set>
#include <string>
#include <tuple>

#include "platform/core/hooks.h"

namespace shell {

// The steps in order; each names the field of the mapping it fills.
enum class PadStep { A, B, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, StickLeft, StickUp };
inline constexpr size_t kPadSteps = 10;

// The mapping's field a step fills: "a", "b", …, "dpright", "leftx", "lefty".
const char* FieldOfStep(PadStep step);

class PadMapping {
public:
    // Takes one raw input of the joystick being mapped (the first accepted input chooses
    // it; inputs of others are ignored). True when it answered the step, which then
    // advances. Ignored: controller buttons, releases, a hat centred or between two
    // directions, an axis less than half way from its rest to the end, an input an
    // earlier step took, and a button or a hat for the stick's steps.
    bool Take(const platform::hooks::PadInput& input);
    // Leaves the step out, for a pad without that button or stick.
    void Skip();
    // Ends the mapping without one.
    void Cancel();

    bool Finished() const { return step_ == kPadSteps && !cancelled_; }
    bool Cancelled() const { return cancelled_; }
    // The step waiting for an input (only while neither finished nor cancelled).
    PadStep Step() const { return static_cast<PadStep>(step_); }

    // The mapping once finished ("GUID,name,a:b0,b:b1,…,leftx:a0,lefty:a1,"), or "" before,
    // when cancelled, or when every step was skipped.
    std::string Mapping() const;

private:
    // One way an input is used: (kind, index, value): a button, a hat's direction, an
    // axis's half (-1 or 1).
    using Use = std::tuple<int, int, int>;

    size_t step_ = 0;
    bool cancelled_ = false;
    bool padChosen_ = false;
    int pad_ = 0;
    std::string guid_;
    std::string name_;
    std::array<std::string, kPadSteps> fields_;  // "" for a step skipped
    std::set<Use> used_;
};

}  // namespace shell
