// A watch on the texts that reach the text drawing calls (TextOutA and the utility
// font's DrawTextA), as the code page 932 bytes they were given: tests use it to see
// every text a run draws. Calls may come from any thread the layer knows.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

using DrawnTextObserver = std::function<void(std::string_view bytes)>;

// Replaces the observer; an empty one stops the watch.
void SetDrawnTextObserver(DrawnTextObserver observer);

// Called by the drawing calls with each text they are about to draw.
void ReportDrawnText(std::string_view bytes);

}  // namespace platform
