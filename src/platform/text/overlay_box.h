// The overlay's lines as a small picture of their own: light text in the system font on
// a dark, slightly see-through box, drawn once each time the lines change.
#pragma once

#include <string>
#include <vector>

#include "platform/image/surface.h"

namespace platform {

// ARGB pixels (straight alpha); empty when there are no lines.
Surface OverlayBox(const std::vector<std::string>& lines);

inline constexpr uint32_t kOverlayBackground = 0xC0101010u;
inline constexpr uint32_t kOverlayText = 0xFFF0F0F0u;

}  // namespace platform
