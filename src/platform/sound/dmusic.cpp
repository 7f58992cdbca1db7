// The DirectMusic-style loader, segment and performance.
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "platform/core/file_io.h"
#include "platform/core/report.h"
#include "platform/sound/dmusic.h"
#include "platform/sound/dmusic_classes.h"
#include "platform/sound/midi_tune.h"
#include "platform/sound/mixer.h"

namespace platform::sound {
namespace {

// Larger MIDI files are not read (16 MiB).
constexpr size_t kMaxMidiBytes = 16u * 1024 * 1024;

template <class Interface>
class Object : public Interface {
public:
    // The count starts at 1, the reference held by whoever made the object with new.
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        // Destructors are private or protected, so the last Release is the only way an object is
        // freed.
        if (left == 0) delete this;
        return left;
    }

protected:
    // Hands out this object when iid is IUnknown or one of the given ids.
    HRESULT Answer(REFIID iid, void** object, std::initializer_list<IID> ids) {
        if (!object) return E_POINTER;
        *object = nullptr;
        bool known = iid == IID_IUnknown;
        for (const IID& id : ids) known = known || iid == id;
        if (!known) return E_NOINTERFACE;
        // The reference added here belongs to the caller that receives *object.
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }

private:
    std::atomic<ULONG> references_{1};
};

// Converts a null-terminated UTF-16 path to UTF-8; a high surrogate followed by a low one becomes
// one code point, any other surrogate is encoded alone as three bytes.
std::string Utf8(const WCHAR* text) {
    std::string out;
    for (; *text; ++text) {
        uint32_t c = *text;
        if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000) {
            // For the pair 0xD801, 0xDC37: 0x10000 + (1 << 10) + 0x37 = 0x10437, which takes the
            // four-byte form below.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
            ++text;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class Segment final : public Object<IDirectMusicSegment8> {
public:
    explicit Segment(std::string smf) : smf_(std::move(smf)) {}
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return Answer(iid, object, {IID_IDirectMusicSegment8});
    }
    HRESULT SetRepeats(DWORD repeats) override {
        repeats_ = repeats;
        return S_OK;
    }
    HRESULT Download(IUnknown* performance) override;

    const std::string& Smf() const { return smf_; }
    // The infinite marker becomes -1; other counts are capped at 0x7fffffff so the cast to int
    // cannot turn negative.
    int Repeats() const { return repeats_ == DMUS_SEG_REPEAT_INFINITE ? -1 : static_cast<int>(std::min<DWORD>(repeats_, 0x7fffffff)); }

private:
    std::string smf_;
    DWORD repeats_ = 0;
};

class Performance final : public Object<IDirectMusicPerformance8>, public Source {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return Answer(iid, object, {IID_IDirectMusicPerformance8});
    }

    HRESULT InitAudio(IDirectMusic** directMusic, IDirectSound** directSound, HWND, DWORD, DWORD, DWORD,
                      DMUS_AUDIOPARAMS*) override {
        // Only the form with both out pointers null is accepted.
        if (directMusic || directSound) return E_INVALIDARG;
        // A performance is set up once; after CloseDown it never can be again.
        if (tune_ || closed_) return E_FAIL;
        tune_ = std::make_unique<MidiTune>();
        // From here the mixer may call Mix, which needs tune_, so CloseDown unregisters before
        // freeing it.
        AddSource(this);
        return S_OK;
    }

    HRESULT PlaySegment(IDirectMusicSegment* segment, DWORD, REFERENCE_TIME, IDirectMusicSegmentState** state) override {
        if (state) *state = nullptr;
        auto* ours = dynamic_cast<Segment*>(segment);
        if (!ours) return E_POINTER;
        if (!tune_) return E_FAIL;
        // AddRef comes before the old segment's Release, so playing the same segment again never
        // drops it to zero.
        ours->AddRef();
        // Held so the mixer's Mix never sees the tune halfway through loading or starting.
        std::lock_guard lock(MixerMutex());
        if (playing_) playing_->Release();
        playing_ = ours;
        tune_->Load(ours->Smf());
        tune_->Start(0, ours->Repeats());
        return S_OK;
    }

    HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState*, MUSIC_TIME, DWORD) override {
        if (!tune_) return E_FAIL;
        std::lock_guard lock(MixerMutex());
        // A null segment stops whatever plays; a segment that is not the last one played leaves
        // the tune alone but still succeeds.
        if (!segment || segment == playing_) tune_->Stop();
        return S_OK;
    }

    HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState*) override {
        if (!tune_) return E_FAIL;
        std::lock_guard lock(MixerMutex());
        return tune_->Playing() && (!segment || segment == playing_) ? S_OK : S_FALSE;
    }

    HRESULT CloseDown() override {
        // Set first, so even a performance never set up cannot start after this.
        closed_ = true;
        if (!tune_) return S_OK;
        // Unregisters from the mixer before the tune it mixes is freed.
        RemoveSource(this);
        tune_.reset();
        if (playing_) playing_->Release();
        playing_ = nullptr;
        return S_OK;
    }

    bool Ready() const { return tune_ != nullptr; }

    void Mix(float* out, size_t frames) override { tune_->Mix(out, frames); }
    options::Channel VolumeChannel() const override { return options::Channel::Music; }

private:
    // Reached only through the last Release; closes down when the caller did not.
    ~Performance() override { CloseDown(); }

    std::unique_ptr<MidiTune> tune_;
    Segment* playing_ = nullptr;  // the last segment played, referenced
    bool closed_ = false;
};

HRESULT Segment::Download(IUnknown* performance) {
    auto* target = dynamic_cast<Performance*>(performance);
    // Succeeds only for a performance of this layer that InitAudio has set up.
    return target && target->Ready() ? S_OK : E_INVALIDARG;
}

class Loader final : public Object<IDirectMusicLoader8> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return Answer(iid, object, {IID_IDirectMusicLoader8});
    }

    HRESULT LoadObjectFromFile(REFGUID classId, REFIID iid, const WCHAR* filePath, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!filePath || !(classId == CLSID_DirectMusicSegment)) return E_INVALIDARG;
        const std::string path = Utf8(filePath);
        std::string why;
        auto bytes = ReadFileBytes(path, kMaxMidiBytes, &why);
        // A file that was read but is not MIDI gets its own reason for the report.
        if (bytes && !IsMidiFile(*bytes)) why = "not a standard MIDI file";
        if (!bytes || !IsMidiFile(*bytes)) {
            ReportFileOnce(path, why);
            return E_FAIL;
        }
        auto* segment = new Segment(std::move(*bytes));
        // The new segment holds one reference; QueryInterface adds the caller's, and the Release
        // below drops the first, so a failed query deletes the segment.
        const HRESULT result = segment->QueryInterface(iid, object);
        segment->Release();
        return result;
    }

private:
    ~Loader() override = default;
};

}  // namespace

HRESULT CreateDirectMusicObject(REFCLSID clsid, REFIID iid, void** object) {
    IUnknown* created = nullptr;
    if (clsid == CLSID_DirectMusicLoader) {
        created = new Loader();
    } else if (clsid == CLSID_DirectMusicPerformance) {
        created = new Performance();
    } else {
        // Only the loader and the performance can be created.
        return REGDB_E_CLASSNOTREG;
    }
    // Same ownership as in LoadObjectFromFile: on success the caller holds the only reference, on
    // failure the object is freed.
    const HRESULT result = created->QueryInterface(iid, object);
    created->Release();
    return result;
}

}  // namespace platform::sound
