// One music file (a MIDI file) played through DirectMusic, created through COM. The
// game itself plays its music through Music; this player belongs to the library.
#pragma once

#include <cstdint>

#include "platform/sound/dmusic.h"

class MusicObject {
public:
    MusicObject();
    ~MusicObject();
    MusicObject(const MusicObject&) = delete;
    MusicObject& operator=(const MusicObject&) = delete;

    // Initialises COM and creates the loader and the performance. 1 or 0.
    int32_t Init();
    // Loads the segment and downloads it to the performance. 1 or 0; after a failure
    // the whole object has been released.
    int32_t Load(const WCHAR* FileName);
    // Plays from the start, then Repeats more times.
    void Pray(int32_t Repeats);
    void Stop();
    // 1 while the segment plays, else 0.
    int32_t IsPraying();
    // Releases the loader, the performance and the segment, undoes the COM
    // initialisations of Init and writes the debug text every time.
    void Release();

    IDirectMusicLoader8* loader;
    IDirectMusicPerformance8* performance;
    IDirectMusicSegment8* segment;
    // CoInitialize calls of Init that Release has not undone yet: COM initialisation
    // stays paired however often Release runs.
    int32_t comInitialisations;
};
