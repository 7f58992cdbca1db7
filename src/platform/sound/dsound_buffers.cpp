// Secondary buffers: lock and unlock of the shared bytes, play, stop, position and
// status over the mixer; the primary buffer refuses everything but its status.
#include "platform/sound/dsound_buffers.h"

#include <algorithm>

namespace platform::sound {

// Each SecondaryBuffer registers itself with the mixer as a source when built and unregisters when
// destroyed. It shares one SampleMemory with any duplicates. Lock hands out pointers straight into
// the shared bytes. Unlock rebuilds the mixer-format copy from the whole byte vector, so written
// samples are heard only after Unlock, and by every buffer sharing that memory. Play, Stop,
// position and status read or change the buffer's own Clip under the mixer lock. PrimaryBuffer
// reports that it always plays and loops, accepts Play and Stop without effect, and refuses cursor
// and lock calls.
SecondaryBuffer::SecondaryBuffer(std::shared_ptr<SampleMemory> memory) : memory_(std::move(memory)) {
    AddSource(this);
}

// The destructor is private, so it runs only from Release when the count reaches zero.
SecondaryBuffer::~SecondaryBuffer() { RemoveSource(this); }

HRESULT SecondaryBuffer::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDirectSoundBuffer || iid == IID_IDirectSoundBuffer8) {
        AddRef();
        *object = static_cast<IDirectSoundBuffer8*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG SecondaryBuffer::AddRef() { return ++references_; }

// The count starts at 1 for the creator, so the first Release of a fresh buffer deletes it.
ULONG SecondaryBuffer::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

// The clip position counts mixer frames; it is wrapped into the sample length and converted back
// to source frames, then bytes (16-bit stereo: source frame 100 gives 400). Both cursors get the
// same value, and a zero length gives 0 instead of dividing by zero.
HRESULT SecondaryBuffer::GetCurrentPosition(DWORD* play, DWORD* write) {
    std::lock_guard lock(MixerMutex());
    const auto length = static_cast<size_t>(memory_->mixed->frames);
    const size_t at = length == 0 ? 0 : clip_.position % length;
    const auto bytes = static_cast<DWORD>(SourceFramesFor(at, memory_->format.rate) * BytesPerFrame(memory_->format));
    if (play) *play = bytes;
    if (write) *write = bytes;
    return DS_OK;
}

HRESULT SecondaryBuffer::GetStatus(DWORD* status) {
    if (!status) return DSERR_INVALIDPARAM;
    std::lock_guard lock(MixerMutex());
    *status = 0;
    if (clip_.playing) *status = DSBSTATUS_PLAYING | (clip_.looping ? DSBSTATUS_LOOPING : 0);
    return DS_OK;
}

// Example: size 1000, offset 900, bytes 300 gives 100 bytes at offset 900 and 200 wrapped bytes
// from the start; since bytes may not exceed size, the wrap never passes offset again.
HRESULT SecondaryBuffer::Lock(DWORD offset, DWORD bytes, void** region1, DWORD* bytes1, void** region2,
                              DWORD* bytes2, DWORD flags) {
    const size_t size = memory_->bytes.size();
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = static_cast<DWORD>(size);
    if (!region1 || !bytes1 || offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
    const size_t first = std::min<size_t>(bytes, size - offset);
    *region1 = memory_->bytes.data() + offset;
    *bytes1 = static_cast<DWORD>(first);
    if (region2) *region2 = first < bytes ? memory_->bytes.data() : nullptr;
    if (bytes2) *bytes2 = static_cast<DWORD>(bytes - first);
    // The output parameters are already written when this refusal is returned.
    if (first < bytes && (!region2 || !bytes2)) return DSERR_INVALIDPARAM;
    return DS_OK;
}

// A null region is accepted only with zero bytes; checking bytes against size first keeps size
// minus bytes from underflowing.
bool SecondaryBuffer::Inside(const void* region, DWORD bytes) const {
    if (!region) return bytes == 0;
    const auto* p = static_cast<const uint8_t*>(region);
    const uint8_t* begin = memory_->bytes.data();
    return p >= begin && bytes <= memory_->bytes.size() && static_cast<size_t>(p - begin) <= memory_->bytes.size() - bytes;
}

HRESULT SecondaryBuffer::Unlock(void* region1, DWORD bytes1, void* region2, DWORD bytes2) {
    if (!Inside(region1, bytes1) || !Inside(region2, bytes2)) return DSERR_INVALIDPARAM;
    // Conversion runs outside the mixer lock so the mixer is not held up; only the swap of the
    // converted copy is locked.
    MixSamples mixed = ConvertToMix(memory_->bytes.data(), memory_->bytes.size(), memory_->format);
    std::lock_guard lock(MixerMutex());
    memory_->mixed = std::move(mixed);
    return DS_OK;
}

// A finished or out-of-range position restarts at 0; calling Play while playing keeps the position
// and only updates looping.
HRESULT SecondaryBuffer::Play(DWORD, DWORD, DWORD flags) {
    std::lock_guard lock(MixerMutex());
    if (clip_.position >= memory_->mixed->frames) clip_.position = 0;
    clip_.playing = true;
    clip_.looping = (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
}

HRESULT SecondaryBuffer::SetCurrentPosition(DWORD position) {
    if (position >= memory_->bytes.size()) return DSERR_INVALIDPARAM;
    std::lock_guard lock(MixerMutex());
    // The byte offset is cut to whole frames before conversion: 16-bit stereo, position 10 gives
    // source frame 2.
    clip_.position = static_cast<size_t>(MixFramesFor(position / BytesPerFrame(memory_->format), memory_->format.rate));
    return DS_OK;
}

HRESULT SecondaryBuffer::Stop() {
    std::lock_guard lock(MixerMutex());
    // The position is kept, so a later Play resumes from here.
    clip_.playing = false;
    return DS_OK;
}

void SecondaryBuffer::Mix(float* out, size_t frames) {
    if (clip_.playing) clip_.Mix(out, frames, *memory_->mixed);
}

HRESULT PrimaryBuffer::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDirectSoundBuffer) {
        AddRef();
        *object = static_cast<IDirectSoundBuffer*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG PrimaryBuffer::AddRef() { return ++references_; }

ULONG PrimaryBuffer::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT PrimaryBuffer::GetCurrentPosition(DWORD*, DWORD*) { return DSERR_INVALIDCALL; }

HRESULT PrimaryBuffer::GetStatus(DWORD* status) {
    if (!status) return DSERR_INVALIDPARAM;
    *status = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;  // the output runs all the time
    return DS_OK;
}

HRESULT PrimaryBuffer::Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) { return DSERR_INVALIDCALL; }
// Play and Stop succeed without changing anything, matching a status that always reports playing.
HRESULT PrimaryBuffer::Play(DWORD, DWORD, DWORD) { return DS_OK; }
HRESULT PrimaryBuffer::SetCurrentPosition(DWORD) { return DSERR_INVALIDCALL; }
HRESULT PrimaryBuffer::Stop() { return DS_OK; }
HRESULT PrimaryBuffer::Unlock(void*, DWORD, void*, DWORD) { return DSERR_INVALIDCALL; }

}  // namespace platform::sound
