// One sound effect in one or more identical DirectSound buffers (its voices), so the
// same effect can sound several times at once. Reads the WAV file itself.
#pragma once

#include <cstdint>

#include "platform/sound/dsound.h"

class SoundBuffer {
public:
    SoundBuffer();
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Borrows the device and makes a table of BufferSize (at least 1) empty voices.
    void Init(IDirectSound8* DirectSound, uint32_t BufferSize);
    // Loads the WAV file into voice 0 and duplicates it into the others. 1 or 0.
    int32_t Load(const char* FileName);
    // Reads a WAV file: its format, the size of its samples and a new array holding
    // them, which the caller owns. 1 or 0.
    int32_t LoadData(const char* FileName, WAVEFORMATEX& WaveFormat, uint32_t& DataSize, uint8_t*& Data);
    // Makes voice 0 of that format and size, copies the samples in and frees Data. 1 or 0.
    int32_t CopyData(WAVEFORMATEX& WaveFormat, uint32_t DataSize, uint8_t*& Data);
    // Starts the first voice that is not playing exactly once (DSBSTATUS_PLAYING), from
    // its beginning; Loop is 0 or DSBPLAY_LOOPING.
    void Pray(int32_t Loop);
    // Stops every voice and rewinds it.
    void Stop();
    // 1 when some voice plays once (a looping voice does not count), else 0.
    int32_t IsPlaying();
    // Releases every voice and the table; the device stays the SoundObject's.
    void Release();

    IDirectSound8* directSound;
    IDirectSoundBuffer8** buffers;
    uint32_t bufferSize;
};
