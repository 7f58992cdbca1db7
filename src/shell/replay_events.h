// The event stream of a replay before compression: one tag byte an event, then its
// values as varints (the layout is in docs/replay_format.md).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/replay_file.h"

namespace shell {

// The most bytes one event takes: a Message's tag and its varints (5, 10 and 10 bytes).
inline constexpr size_t kMaxEventBytes = 26;

std::string EncodeEvents(const std::vector<ReplayEvent>& events);

// Exactly `count` events filling all of bytes, or nothing.
std::optional<std::vector<ReplayEvent>> DecodeEvents(std::string_view bytes, size_t count);

}  // namespace shell
