// SoundObject: creation and release of the device and the primary buffer.
#include "audio/sound_object.h"

#include "platform/core/debug_output.h"

SoundObject::SoundObject() : directSound(nullptr), primaryBuffer(nullptr) {}

SoundObject::~SoundObject() { Release(); }

int32_t SoundObject::Init(HWND hWnd, uint32_t Level) {
    // The null GUID selects the default playback device.
    if (FAILED(DirectSoundCreate8(nullptr, &directSound, nullptr))) return 0;
    // A failed step returns 0 and leaves what was already made for Release or the destructor to
    // free.
    if (FAILED(directSound->SetCooperativeLevel(hWnd, Level))) return 0;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(DSBUFFERDESC);
    // For the primary buffer, DirectSound requires a size of 0 and no format in the description.
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    desc.dwBufferBytes = 0;
    desc.lpwfxFormat = nullptr;
    if (FAILED(directSound->CreateSoundBuffer(&desc, &primaryBuffer, nullptr))) return 0;
    return 1;
}

// No reference is added, so the device stays valid only until this object's Release; SoundBuffers
// made with it must be released before then.
IDirectSound8* SoundObject::GetObjectA() { return directSound; }

void SoundObject::Release() {
    // The primary buffer is released before the device that made it.
    if (primaryBuffer) {
        primaryBuffer->Release();
        primaryBuffer = nullptr;
    }
    if (directSound) {
        directSound->Release();
        directSound = nullptr;
    }
    OutputDebugStringA("\x89\xf0\x95\xfa\x8f\x88\x97\x9d(SoundObject)\x81\x40");  // 解放処理(SoundObject)　
}
