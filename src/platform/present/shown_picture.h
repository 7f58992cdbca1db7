// What a window shows: each window owns one shown picture. A window's client picture at
// EndPaint hands the window its pixels with the areas it may have changed since the
// window last took them; the window copies in the rows that do differ and hands the
// backend exactly those. The 3D device at Present hands over its finished back buffer
// itself, with its damage. No one writes a shown picture that someone else holds: the
// window copies it first, and the device draws on in another buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/win_types.h"
#include "platform/image/damage.h"
#include "platform/image/surface.h"

namespace platform {

// A producer's picture as the window takes it: row y of the width x height picture
// starts at pixels + y * pitch.
struct Frame {
    const uint32_t* pixels = nullptr;
    size_t pitch = 0;
    int width = 0;
    int height = 0;
    // Who drew it (from NewProducer), and which of its pictures this is: the producer
    // numbers the pictures it hands out from 1 on.
    uint64_t producer = 0;
    uint64_t number = 0;
    // The number of the producer's picture `changed` counts against (0: none): outside
    // its rectangles this picture equals that one.
    uint64_t since = 0;
    std::vector<PixelRect> changed;
};

// A number no other producer has.
uint64_t NewProducer();

// Brings the window's shown picture up to the frame: where the window took the picture
// `since` of the same producer last, only the changed rectangles are compared; with
// another producer or none, every row; rows that differ are copied. Returns those rows
// as the damage to hand on; whole when the window had no picture of that size. Call with
// the producer's pixels held still; a dead window takes nothing.
Damage TakeFrame(HWND hwnd, const Frame& frame);
// Makes a finished picture the window's shown picture as it is, without a copy: the
// producer hands it over and never writes it again while anyone else holds it (the 3D
// device draws on in another buffer). `changed` counts as in TakeFrame; when the window
// took another picture last, the rows that differ from that one are found instead.
Damage AdoptFrame(HWND hwnd, std::shared_ptr<Surface> picture, uint64_t producer, uint64_t number, uint64_t since,
                  std::vector<PixelRect> changed);
// Hands the window's shown picture, with the damage TakeFrame or AdoptFrame returned, to
// the backend.
void ShowTaken(HWND hwnd, const Damage& damage);

// The picture the window showed last (device pixels, unscaled), or null when it showed
// none. It never changes: a later show copies it first.
std::shared_ptr<const Surface> LastShown(HWND hwnd);

// Forgets a destroyed window's picture, or every window's.
void DropShown(HWND hwnd);
void ResetShown();

}  // namespace platform
