// The DirectSound-style device: cooperative level, creation of the primary and of
// secondary buffers (checking the description and the PCM format), duplicates.
#include <algorithm>
#include <new>

#include "platform/sound/dsound_buffers.h"

namespace platform::sound {
namespace {

// A Device makes buffers. A primary buffer needs a zero size and no format. A secondary buffer
// needs a PCM format that passes the checks in Refused and a size within DSBSIZE_MIN and
// DSBSIZE_MAX. Its memory is filled with silence and converted for the mixer before the buffer is
// handed out. DuplicateSoundBuffer gives a new SecondaryBuffer over the original's SampleMemory.
// DirectSoundCreate8 accepts only the default device and no aggregation.
PcmFormat PcmOf(const WAVEFORMATEX& format) {
    // Rates above kMaxRate are clamped to kMaxRate + 1 before the narrowing cast, so a huge DWORD
    // rate stays out of range and IsPlayable still refuses it.
    return PcmFormat{format.nChannels, format.wBitsPerSample, static_cast<int>(std::min<DWORD>(format.nSamplesPerSec, kMaxRate + 1))};
}

bool Refused(const WAVEFORMATEX& format) {
    const PcmFormat pcm = PcmOf(format);
    // The block alignment must equal the frame size: 16-bit stereo needs 4.
    return format.wFormatTag != WAVE_FORMAT_PCM || !IsPlayable(pcm) || format.nBlockAlign != BytesPerFrame(pcm);
}

class Device final : public IDirectSound8 {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDirectSound8) {
            AddRef();
            *object = static_cast<IDirectSound8*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // Any level from 1 through 4 is accepted, including values with no named constant.
    HRESULT SetCooperativeLevel(HWND, DWORD level) override {
        return level >= DSSCL_NORMAL && level <= DSSCL_WRITEPRIMARY ? DS_OK : DSERR_INVALIDPARAM;
    }

    HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, IUnknown* outer) override {
        if (!buffer) return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (outer) return DSERR_NOAGGREGATION;
        if (!desc || desc->dwSize != sizeof(DSBUFFERDESC)) return DSERR_INVALIDPARAM;
        if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
            if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
            *buffer = new PrimaryBuffer();
            return DS_OK;
        }
        if (!desc->lpwfxFormat || desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX) {
            return DSERR_INVALIDPARAM;
        }
        if (Refused(*desc->lpwfxFormat)) return DSERR_BADFORMAT;
        auto memory = std::make_shared<SampleMemory>();
        memory->format = PcmOf(*desc->lpwfxFormat);
        // The size is checked against the mixer-frame limit before any allocation.
        if (MixFramesFor(desc->dwBufferBytes / BytesPerFrame(memory->format), memory->format.rate) > kMaxMixFrames) {
            return DSERR_OUTOFMEMORY;
        }
        try {
            // Silence is 0x80 for unsigned 8-bit samples and 0 for signed 16-bit samples.
            memory->bytes.assign(desc->dwBufferBytes, memory->format.bitsPerSample == 8 ? 0x80 : 0x00);
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFMEMORY;
        }
        // The mixer copy is made now, so a Play before the first Unlock plays silence rather than
        // nothing.
        memory->mixed = ConvertToMix(memory->bytes.data(), memory->bytes.size(), memory->format);
        *buffer = new SecondaryBuffer(std::move(memory));
        return DS_OK;
    }

    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer8** duplicate) override {
        if (!duplicate) return DSERR_INVALIDPARAM;
        *duplicate = nullptr;
        // Only secondary buffers made here can be duplicated; a primary buffer fails the cast and
        // gets DSERR_INVALIDCALL.
        auto* source = dynamic_cast<SecondaryBuffer*>(original);
        if (!source) return DSERR_INVALIDCALL;
        *duplicate = new SecondaryBuffer(source->Memory());
        return DS_OK;
    }

private:
    ~Device() override = default;
    std::atomic<ULONG> references_{1};
};

}  // namespace
}  // namespace platform::sound

// The out pointer is cleared before the other checks, so every failure leaves it null.
HRESULT DirectSoundCreate8(const GUID* device, IDirectSound8** directSound, IUnknown* outer) {
    if (!directSound) return DSERR_INVALIDPARAM;
    *directSound = nullptr;
    if (device) return DSERR_INVALIDPARAM;
    if (outer) return DSERR_NOAGGREGATION;
    *directSound = new platform::sound::Device();
    return DS_OK;
}
