// Words shown over the game's picture when it is presented: a replay's speed and frame,
// the volume, the options panel, the keys help, a hint. A backend draws them at presentation, on top of the picture and never into
// the game's own surfaces, so the game's pixels and the runner's shots stay as they
// are. Any thread may set them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/win_types.h"

namespace platform::overlay {

// Each kind of overlay has a slot of its own; they are shown together, in this order.
enum class Slot { Replay, Status, Options, Help, Hint };
inline constexpr size_t kSlots = 5;

// Shows the lines (code page 932 bytes) in the slot for durationMs of the process
// clock, or until hidden when durationMs is 0. Replaces what the slot held.
void Show(Slot slot, std::vector<std::string> lines, DWORD durationMs);
void Hide(Slot slot);
bool Showing(Slot slot);

// What is to be shown now, every live slot's lines in slot order (empty when nothing
// is). The generation changes whenever that changes, so a backend redraws only then.
struct Now {
    std::vector<std::string> lines;
    uint64_t generation = 0;
};
Now Current();

// Back to nothing shown, as Init and Shutdown do.
void Reset();

}  // namespace platform::overlay
