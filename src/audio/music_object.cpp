// MusicObject: COM set-up, loading, playing and releasing of one segment.
#include "audio/music_object.h"

#include "platform/core/debug_output.h"

// The count starts at 0 so that Release undoes no CoInitialize that Init has not made.
MusicObject::MusicObject() : loader(nullptr), performance(nullptr), segment(nullptr), comInitialisations(0) {}

MusicObject::~MusicObject() { Release(); }

int32_t MusicObject::Init() {
    // SUCCEEDED also accepts S_FALSE (COM already initialised on this thread), which needs its own
    // CoUninitialize as well, so it is counted too.
    if (SUCCEEDED(CoInitialize(nullptr))) ++comInitialisations;
    // A failed step returns 0 without releasing what was already made; the objects stay until
    // Release or the destructor.
    if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                                reinterpret_cast<void**>(&loader)))) {
        return 0;
    }
    if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                                reinterpret_cast<void**>(&performance)))) {
        return 0;
    }
    if (FAILED(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                                      DMUS_AUDIOF_ALL, nullptr))) {
        return 0;
    }
    return 1;
}

int32_t MusicObject::Load(const WCHAR* FileName) {
    // A missing loader fails like a failed load; the || stops before LoadObjectFromFile is called
    // through a null loader.
    if (!loader || FAILED(loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, FileName,
                                                     reinterpret_cast<void**>(&segment)))) {
        // After this failure the loader, the performance and COM are all gone, so Init must run
        // again before another Load.
        if (performance) performance->CloseDown();
        Release();
        return 0;
    }
    // The result of Download is not examined.
    segment->Download(performance);
    return 1;
}

void MusicObject::Pray(int32_t Repeats) {
    // Pray, Stop and IsPraying do nothing, or give 0, until a Load has succeeded and again after
    // Release.
    if (!segment || !performance) return;
    // SetRepeats counts the plays after the first: Repeats 2 plays the segment three times.
    segment->SetRepeats(static_cast<DWORD>(Repeats));
    performance->PlaySegment(segment, 0, 0, nullptr);
}

void MusicObject::Stop() {
    if (!segment || !performance) return;
    performance->Stop(segment, nullptr, 0, 0);
}

int32_t MusicObject::IsPraying() {
    if (!segment || !performance) return 0;
    // IsPlaying gives S_FALSE when the segment is not playing, so only S_OK counts as playing.
    return performance->IsPlaying(segment, nullptr) == S_OK ? 1 : 0;
}

void MusicObject::Release() {
    if (loader) {
        loader->Release();
        loader = nullptr;
    }
    if (performance) {
        performance->Release();
        performance = nullptr;
    }
    if (segment) {
        segment->Release();
        segment = nullptr;
    }
    // Counting down means that Load's Release after a failure, followed by the destructor's
    // Release, calls CoUninitialize no more often than Init called CoInitialize.
    for (; comInitialisations > 0; --comInitialisations) CoUninitialize();
    OutputDebugStringA("\x89\xf0\x95\xfa\x8f\x88\x97\x9d(MusicObject)\x81\x40");  // 解放処理(MusicObject)　
}
