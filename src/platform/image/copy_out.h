// Copying pixels into a picture another process reads (the window surface the display
// server takes): the stores go past the cache, so the copy does not first read in what
// it overwrites, and does not push out of the cache what this process reads next.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Copies count pixels from source to dest; the pixels are in memory once FinishCopyOut()
// has been called.
void CopyOut(uint32_t* dest, const uint32_t* source, size_t count);
// Orders the copies since the last call before any later store (call once after a whole
// picture's copies, before handing it on).
void FinishCopyOut();

}  // namespace platform
