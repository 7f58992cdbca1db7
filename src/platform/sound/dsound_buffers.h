// The layer's sound buffer objects: secondary buffers over shared sample memory, and
// the primary buffer, which only stands for the output.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/sound/clip.h"
#include "platform/sound/dsound.h"
#include "platform/sound/mixer.h"
#include "platform/sound/pcm.h"

namespace platform::sound {

// Sample memory shared by a buffer and its duplicates: the bytes the game locks and
// writes, and their mixer-format copy, made again at each Unlock.
struct SampleMemory {
    PcmFormat format;
    std::vector<uint8_t> bytes;
    MixSamples mixed;  // guarded by the mixer lock
};

class SecondaryBuffer final : public IDirectSoundBuffer8, public Source {
public:
    explicit SecondaryBuffer(std::shared_ptr<SampleMemory> memory);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override;
    HRESULT GetStatus(DWORD* status) override;
    HRESULT Lock(DWORD offset, DWORD bytes, void** region1, DWORD* bytes1, void** region2, DWORD* bytes2,
                 DWORD flags) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT SetCurrentPosition(DWORD position) override;
    HRESULT Stop() override;
    HRESULT Unlock(void* region1, DWORD bytes1, void* region2, DWORD bytes2) override;

    void Mix(float* out, size_t frames) override;
    options::Channel VolumeChannel() const override { return options::Channel::Effects; }
    const std::shared_ptr<SampleMemory>& Memory() const { return memory_; }

private:
    ~SecondaryBuffer() override;
    bool Inside(const void* region, DWORD bytes) const;

    std::atomic<ULONG> references_{1};
    std::shared_ptr<SampleMemory> memory_;
    Clip clip_;  // guarded by the mixer lock
};

class PrimaryBuffer final : public IDirectSoundBuffer {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override;
    HRESULT GetStatus(DWORD* status) override;
    HRESULT Lock(DWORD offset, DWORD bytes, void** region1, DWORD* bytes1, void** region2, DWORD* bytes2,
                 DWORD flags) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT SetCurrentPosition(DWORD position) override;
    HRESULT Stop() override;
    HRESULT Unlock(void* region1, DWORD bytes1, void* region2, DWORD bytes2) override;

private:
    ~PrimaryBuffer() override = default;
    std::atomic<ULONG> references_{1};
};

}  // namespace platform::sound
