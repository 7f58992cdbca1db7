// The SDL audio device that pulls the mixer in the sdl backend.
#pragma once

#include <string>

namespace platform::sound {

// Opens and starts the default audio device at the mixer's format, with a buffer of
// at most 512 frames. False, with *why set, when no device can be opened.
bool OpenSdlDevice(std::string* why);
void CloseSdlDevice();

}  // namespace platform::sound
