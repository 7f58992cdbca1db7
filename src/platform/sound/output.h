// Where the mixer's sound goes: the audio device (sdl backend) or nowhere, pulled by
// the virtual clock (headless backend). Started and stopped with the platform layer.
#pragma once

#include <vector>

#include "platform/backend/backend_kind.h"

namespace platform::sound {

// sdl: opens the audio device; when none can be opened, says so in one line on stderr
// and keeps the mixer running in real time without sound. headless: mixes exactly the
// span of each jump of virtual time before any thread runs at the new time.
void StartOutput(BackendKind kind);
// Stops the output and closes every MCI device still open.
void StopOutput();

// Keeps everything the headless output mixes from now on (interleaved stereo at the
// mixer rate), for tests and recordings of runs.
void StartRecording();
std::vector<float> TakeRecording();

}  // namespace platform::sound
