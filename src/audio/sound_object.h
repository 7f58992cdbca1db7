// The DirectSound device and its primary buffer, for the game's sound effects.
#pragma once

#include <cstdint>

#include "platform/sound/dsound.h"

class SoundObject {
public:
    SoundObject();
    ~SoundObject();
    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;

    // Creates the device, sets the cooperative level and makes the primary buffer.
    // 1 on success, 0 on failure.
    int32_t Init(HWND hWnd, uint32_t Level);
    // The device (no reference added), for SoundBuffer::Init.
    IDirectSound8* GetObjectA();
    // Releases the primary buffer, then the device; writes the debug text every time.
    void Release();

    IDirectSound8* directSound;
    IDirectSoundBuffer* primaryBuffer;
};
