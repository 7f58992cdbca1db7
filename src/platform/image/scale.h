// Scaling whole pictures: linear-filtered, as a display driver's stretch does, and
// whole-number enlargement with nearest pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/damage.h"
#include "platform/image/surface.h"

namespace platform {

// Stretches source over width x height pixels at dest (rows pitchPixels apart) with
// linear filtering: pixel centres map onto pixel centres, edges are clamped, weights
// are 1/256 steps. The result is opaque; a large one (4 MB and up) is written past the
// cache, as CopyOut() writes, when the AVX2 kernels are in use (the avx2 and avx512
// variants, image/simd_variant); the sse2 and plain ones store through the cache.
void StretchLinear(const Surface& source, uint32_t* dest, int pitchPixels, int width, int height);
// The same for the pixels of part (inside width x height) only; the others are left.
void StretchLinear(const Surface& source, uint32_t* dest, int pitchPixels, int width, int height, PixelRect part);
// The pixels of a width x height stretch of a picture of sourceWidth x sourceHeight
// that read any source pixel of area: what changes there can change only them.
PixelRect StretchedArea(PixelRect area, int sourceWidth, int sourceHeight, int width, int height);

// The same into a new picture of its own.
Surface ScaleLinear(const Surface& source, int width, int height);

// Brings the width x height pixels at dest (rows pitchPixels apart), which hold the
// picture shown before stretched there, up to picture stretched there, redoing only the
// stretched area of each rectangle of the (not whole) damage; returns the areas redone.
std::vector<PixelRect> RestretchDamage(const Surface& picture, const Damage& damage, uint32_t* dest, int pitchPixels,
                                       int width, int height);

// Each pixel becomes a factor × factor block (factor 1 or more).
Surface ScaleNearest(const Surface& source, int factor);
// The same into *out, a picture of factor times source's size, for the pixels of area
// (in source) only: the rest of *out is left.
void ScaleNearest(const Surface& source, int factor, PixelRect area, Surface* out);

}  // namespace platform
