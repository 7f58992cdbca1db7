// The guided mapping: which raw inputs answer which step, and the mapping string.
#include "shell/pad_mapping.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace shell {
namespace {

using Kind = platform::hooks::PadInput::Kind;

constexpr int kHalfTravel = 16384;
constexpr std::array<const char*, kPadSteps> kFields = {"a",    "b",      "back",   "start",   "dpup",
                                                        "dpdown", "dpleft", "dpright", "leftx", "lefty"};

bool IsStickStep(size_t step) {
    return step >= static_cast<size_t>(PadStep::StickLeft);
}

bool IsOneDirection(int hat) {
    return hat == 1 || hat == 2 || hat == 4 || hat == 8;
}

// The half of an axis an input pushes it to: 1 or -1 when it is at least half way from
// its rest to that end, else 0.
int HalfOf(const platform::hooks::PadInput& input) {
    if (input.value > input.rest && input.value >= kHalfTravel) return 1;
    if (input.value < input.rest && input.value <= -kHalfTravel) return -1;
    return 0;
}

}  // namespace

const char* FieldOfStep(PadStep step) {
    return kFields[static_cast<size_t>(step)];
}

bool PadMapping::Take(const platform::hooks::PadInput& input) {
    if (cancelled_ || step_ == kPadSteps || input.kind == Kind::Button) return false;
    if (padChosen_ && input.pad != pad_) return false;
    const int kind = static_cast<int>(input.kind);
    std::string field;
    std::vector<Use> uses;
    switch (input.kind) {
        case Kind::RawButton:
            if (!input.down || IsStickStep(step_)) return false;
            field = std::string("b").append(std::to_string(input.index));
            uses = {{kind, input.index, 0}};
            break;
        case Kind::RawHat:
            if (!IsOneDirection(input.value) || IsStickStep(step_)) return false;
            field = std::string("h").append(std::to_string(input.index)).append(".").append(std::to_string(input.value));
            uses = {{kind, input.index, input.value}};
            break;
        case Kind::RawAxis: {
            const int half = HalfOf(input);
            if (half == 0) return false;
            const std::string axis = std::string("a").append(std::to_string(input.index));
            if (!IsStickStep(step_)) {
                field = std::string(half > 0 ? "+" : "-").append(axis);
                uses = {{kind, input.index, half}};
                break;
            }
            // Pushed left or up, a stick's axis goes to its negative end, or it is turned round.
            field = half < 0 ? axis : axis + "~";
            uses = {{kind, input.index, -1}, {kind, input.index, 1}};
            break;
        }
        case Kind::Button:
            return false;
    }
    if (std::any_of(uses.begin(), uses.end(), [&](const Use& use) { return used_.count(use) != 0; })) return false;
    used_.insert(uses.begin(), uses.end());
    if (!padChosen_) {
        padChosen_ = true;
        pad_ = input.pad;
        guid_ = input.guid;
        name_ = input.name;
    }
    fields_[step_] = field;
    ++step_;
    return true;
}

void PadMapping::Skip() {
    if (!cancelled_ && step_ < kPadSteps) ++step_;
}

void PadMapping::Cancel() {
    cancelled_ = true;
}

std::string PadMapping::Mapping() const {
    if (!Finished() || !padChosen_) return "";
    // A comma would end the name's field early; a control character makes no name.
    std::string name = name_;
    for (char& c : name) {
        if (c == ',' || std::iscntrl(static_cast<unsigned char>(c))) c = ' ';
    }
    if (name.empty()) name = "Joystick";
    std::string mapping = guid_ + "," + name + ",";
    for (size_t i = 0; i < kPadSteps; ++i) {
        if (!fields_[i].empty()) mapping += std::string(kFields[i]) + ":" + fields_[i] + ",";
    }
    return mapping;
}

}  // namespace shell
