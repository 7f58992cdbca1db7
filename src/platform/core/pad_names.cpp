// The table of controller button names, in the order of the buttons.
#include "platform/core/pad_names.h"

#include <array>
#include <strings.h>

namespace platform {
namespace {

// The array index is the PadButton value, so the entries must follow the enum's order.
constexpr std::array<const char*, options::kPadButtons> kNames = {
    "a",     "b",         "x",          "y",            "back",  "guide",  "start",  "leftstick",
    "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
};

}  // namespace

// strcasecmp compares ignoring ASCII case, so "DPUP" finds dpup. The position in the table becomes
// the button.
std::optional<options::PadButton> PadButtonNamed(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (strcasecmp(name.c_str(), kNames[i]) == 0) return static_cast<options::PadButton>(i);
    }
    return std::nullopt;
}

// A value cast from outside the enum's range yields the empty string instead of reading past the
// array.
const char* NameOfPadButton(options::PadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < kNames.size() ? kNames[i] : "";
}

}  // namespace platform
