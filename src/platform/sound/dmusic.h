// DirectMusic-style music on the mixer: a loader that makes segments from standard
// MIDI files, and a performance that plays a segment (with repeats) on a FluidSynth
// synthesiser, stops it and tells whether it plays. Created with CoCreateInstance.
#pragma once

#include "platform/sound/com.h"

using WCHAR = char16_t;  // file names are UTF-16
using MUSIC_TIME = int32_t;
using REFERENCE_TIME = int64_t;

struct IDirectMusic;
struct IDirectSound;
struct IDirectMusicSegmentState;
struct DMUS_AUDIOPARAMS;

constexpr DWORD DMUS_APATH_SHARED_STEREOPLUSREVERB = 1;
constexpr DWORD DMUS_AUDIOF_ALL = 0x3F;
constexpr DWORD DMUS_SEG_REPEAT_INFINITE = 0xFFFFFFFF;

constexpr CLSID CLSID_DirectMusicLoader = {0x5a0b0101, 0x2c71, 0x4d1e, {0x9a, 0x11, 0, 0, 0, 0, 0, 1}};
constexpr CLSID CLSID_DirectMusicPerformance = {0x5a0b0102, 0x2c71, 0x4d1e, {0x9a, 0x11, 0, 0, 0, 0, 0, 2}};
constexpr CLSID CLSID_DirectMusicSegment = {0x5a0b0103, 0x2c71, 0x4d1e, {0x9a, 0x11, 0, 0, 0, 0, 0, 3}};
constexpr IID IID_IDirectMusicLoader8 = {0x5a0b0111, 0x2c71, 0x4d1e, {0x9a, 0x11, 0, 0, 0, 0, 1, 1}};
constexpr IID IID_IDirectMusicPerformance8 = {0x5a0b0112, 0x2c71, 0x4d1e, {0x9a, 0x11, 0, 0, 0, 0, 1, 2}};
constexpr IID IID_IDirectMusicSegment8 = {0x5a0b0113, 0x2c71, 0x4d1e, {0x9a, 0x11, 0, 0, 0, 0, 1, 3}};

struct IDirectMusicSegment : IUnknown {
    // How many times the segment plays again after its first play.
    virtual HRESULT SetRepeats(DWORD repeats) = 0;
};

struct IDirectMusicSegment8 : IDirectMusicSegment {
    // Makes the segment's instruments ready in the performance's synthesiser.
    virtual HRESULT Download(IUnknown* performance) = 0;
};

struct IDirectMusicLoader8 : IUnknown {
    // Loads a segment (class CLSID_DirectMusicSegment) from a standard MIDI file.
    virtual HRESULT LoadObjectFromFile(REFGUID classId, REFIID iid, const WCHAR* filePath, void** object) = 0;
};

struct IDirectMusicPerformance8 : IUnknown {
    // Starts the synthesiser; DirectMusic and DirectSound objects are made inside and
    // not handed out (directMusic and directSound must be null).
    virtual HRESULT InitAudio(IDirectMusic** directMusic, IDirectSound** directSound, HWND hwnd, DWORD pathType,
                              DWORD channelCount, DWORD flags, DMUS_AUDIOPARAMS* params) = 0;
    // Plays the segment from its start, replacing what plays.
    virtual HRESULT PlaySegment(IDirectMusicSegment* segment, DWORD flags, REFERENCE_TIME startTime,
                                IDirectMusicSegmentState** state) = 0;
    // Stops the segment (any segment when null).
    virtual HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME time,
                         DWORD flags) = 0;
    // S_OK while the segment plays, S_FALSE when not.
    virtual HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) = 0;
    // Stops and ends the synthesiser; the performance can do nothing more.
    virtual HRESULT CloseDown() = 0;
};
