// DirectSound-style sound buffers on the mixer: a device, a primary buffer that
// stands for the output, and secondary buffers holding PCM (8 or 16 bits, mono or
// stereo, 4 kHz to 192 kHz) that play once or looped. Duplicates share the sample
// memory. Buffers do not depend on the device object that made them.
#pragma once

#include <cstddef>

#include "platform/sound/com.h"

struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
// The first 16 bytes are laid out as in a WAV file's format chunk.
static_assert(offsetof(WAVEFORMATEX, wBitsPerSample) == 14 && offsetof(WAVEFORMATEX, cbSize) == 16);

constexpr WORD WAVE_FORMAT_PCM = 1;

struct DSBUFFERDESC {
    DWORD dwSize;  // sizeof(DSBUFFERDESC)
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    WAVEFORMATEX* lpwfxFormat;
    GUID guid3DAlgorithm;
};

constexpr HRESULT DS_OK = S_OK;
constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DSERR_NOINTERFACE = E_NOINTERFACE;
constexpr HRESULT DSERR_NOAGGREGATION = CLASS_E_NOAGGREGATION;
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);

constexpr DWORD DSSCL_NORMAL = 0x1;
constexpr DWORD DSSCL_WRITEPRIMARY = 0x4;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x1;
constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x8;
constexpr DWORD DSBPLAY_LOOPING = 0x1;
constexpr DWORD DSBSTATUS_PLAYING = 0x1;
constexpr DWORD DSBSTATUS_LOOPING = 0x4;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x2;
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

constexpr IID IID_IDirectSound8 = {0x5a0b0001, 0x2c71, 0x4d1e, {0x9a, 0x10, 0, 0, 0, 0, 0, 1}};
constexpr IID IID_IDirectSoundBuffer = {0x5a0b0002, 0x2c71, 0x4d1e, {0x9a, 0x10, 0, 0, 0, 0, 0, 2}};
constexpr IID IID_IDirectSoundBuffer8 = {0x5a0b0003, 0x2c71, 0x4d1e, {0x9a, 0x10, 0, 0, 0, 0, 0, 3}};

struct IDirectSoundBuffer : IUnknown {
    // Play and write cursors, in bytes from the start of the buffer.
    virtual HRESULT GetCurrentPosition(DWORD* play, DWORD* write) = 0;
    virtual HRESULT GetStatus(DWORD* status) = 0;
    // Gives the bytes from offset on, wrapping to the start in a second region when
    // they run past the end. The memory stays the buffer's; Unlock makes it heard.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** region1, DWORD* bytes1, void** region2, DWORD* bytes2,
                         DWORD flags) = 0;
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT SetCurrentPosition(DWORD position) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT Unlock(void* region1, DWORD bytes1, void* region2, DWORD bytes2) = 0;
};

struct IDirectSoundBuffer8 : IDirectSoundBuffer {};

struct IDirectSound8 : IUnknown {
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, IUnknown* outer) = 0;
    // The duplicate shares the original's sample memory and starts stopped at 0.
    virtual HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer8** duplicate) = 0;
    virtual HRESULT SetCooperativeLevel(HWND hwnd, DWORD level) = 0;
};

// The device of the default output (device must be null). It always succeeds: with no
// audio output the buffers play silently, keeping their timing.
HRESULT DirectSoundCreate8(const GUID* device, IDirectSound8** directSound, IUnknown* outer);
