// The pack's sounds: effects, music loops, the opening's voices and its MIDI tune.
#pragma once

#include "pack.h"

namespace assetgen {

void WriteSounds(Pack& pack);

}  // namespace assetgen
