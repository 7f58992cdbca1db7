// SoundBuffer: the WAV reader, the making of the voices and their play, stop and
// status. A malformed file gives 0 without reading past what the file holds, and the
// sample array is never larger than the file; a file that cannot be used is reported
// once on stderr, with the reason.
#include "audio/sound_buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/core/debug_output.h"
#include "platform/core/file_io.h"
#include "platform/core/report.h"

namespace {

// A short read, at end of file or on an error, is a failure, so every reader stops at truncated
// input.
bool ReadExact(std::FILE* fp, void* to, size_t bytes) { return std::fread(to, 1, bytes, fp) == bytes; }

// Four raw bytes compared exactly and case-sensitively; "fmt " includes its trailing space.
bool ReadId(std::FILE* fp, const char* expected) {
    char id[4];
    return ReadExact(fp, id, 4) && std::memcmp(id, expected, 4) == 0;
}

bool ReadU32(std::FILE* fp, uint32_t& value) {
    uint8_t b[4];
    if (!ReadExact(fp, b, 4)) return false;
    // Assembled from little-endian bytes, so the value does not depend on the host's byte order:
    // bytes 10 00 00 00 give 16.
    value = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    return true;
}

// Skips a chunk body of the given size and its pad byte when the size is odd.
bool SkipBody(std::FILE* fp, uint64_t size) {
    // RIFF pads an odd body to an even length: a size of 17 skips 18 bytes. The uint64_t sum
    // cannot overflow for a uint32_t size; a seek past the end leaves the next read to fail.
    return std::fseek(fp, static_cast<long>(size + (size & 1)), SEEK_CUR) == 0;
}

// Measures from the current position to the end, then seeks back; it gives 0 when the position
// cannot be found, so LoadData then reports no samples.
uint64_t BytesLeft(std::FILE* fp) {
    const long at = std::ftell(fp);
    if (at < 0 || std::fseek(fp, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(fp);
    std::fseek(fp, at, SEEK_SET);
    return end > at ? static_cast<uint64_t>(end - at) : 0;
}

}  // namespace

SoundBuffer::SoundBuffer() : directSound(nullptr), buffers(nullptr), bufferSize(0) {}

SoundBuffer::~SoundBuffer() { Release(); }

void SoundBuffer::Init(IDirectSound8* DirectSound, uint32_t BufferSize) {
    directSound = DirectSound;
    bufferSize = BufferSize;
    // The () zeroes the table, so every voice starts null, and Pray, Stop, IsPlaying and Release
    // skip the voices never filled.
    buffers = new IDirectSoundBuffer8*[BufferSize]();
}

int32_t SoundBuffer::Load(const char* FileName) {
    WAVEFORMATEX waveFormat{};
    uint32_t dataSize = 0;
    uint8_t* data = nullptr;
    // LoadData reports its own failures, so a failure there is not reported again here.
    if (!LoadData(FileName, waveFormat, dataSize, data)) return 0;
    if (!CopyData(waveFormat, dataSize, data)) {
        // Without a device or a voice table, CopyData fails however good the file is, so the file
        // is blamed only when these are in place.
        if (directSound && buffers && bufferSize != 0) platform::ReportFileOnce(FileName, "sound format not playable");
        delete[] data;  // CopyData frees the samples only when it succeeds
        return 0;
    }
    // The duplicates' results are not checked; with a bufferSize of 1 there is nothing to
    // duplicate.
    for (uint32_t i = 1; i < bufferSize; ++i) directSound->DuplicateSoundBuffer(buffers[0], &buffers[i]);
    return 1;
}

int32_t SoundBuffer::LoadData(const char* FileName, WAVEFORMATEX& WaveFormat, uint32_t& DataSize, uint8_t*& Data) {
    std::string why;
    std::FILE* fp = platform::OpenRegularFile(FileName, &why);
    if (!fp) {
        platform::ReportFileOnce(FileName, why);
        return 0;
    }
    // Each failure after the open closes the file, reports the reason once and makes LoadData
    // return 0.
    auto fail = [fp, FileName](const char* why) {
        std::fclose(fp);
        platform::ReportFileOnce(FileName, why);
        return 0;
    };
    uint32_t riffSize = 0;
    if (!ReadId(fp, "RIFF") || !ReadU32(fp, riffSize)) return fail("not a RIFF/WAVE file");
    if (!ReadId(fp, "WAVE")) return fail("not a RIFF/WAVE file");
    // The format chunk must come directly after WAVE; any other chunk before it is rejected.
    if (!ReadId(fp, "fmt ")) return fail("no format chunk first");
    uint32_t formatSize = 0;
    if (!ReadU32(fp, formatSize) || formatSize < 16) return fail("format chunk too short");
    // Only the 16 bytes of the PCM header are read, in the file's field order. cbSize is zeroed,
    // and the rest of a longer chunk is skipped: formatSize 18 skips 2 bytes.
    if (!ReadExact(fp, &WaveFormat, 16)) return fail("format chunk too short");
    WaveFormat.cbSize = 0;
    if (!SkipBody(fp, formatSize - 16u)) return fail("format chunk too short");
    // Chunks between the format and the data are skipped together with their pad bytes; the loop
    // ends at "data", or fails when a read or a skip hits the end of the file.
    for (;;) {
        char id[4];
        if (!ReadExact(fp, id, 4)) return fail("no data chunk");
        if (std::memcmp(id, "data", 4) == 0) break;
        uint32_t chunkSize = 0;
        if (!ReadU32(fp, chunkSize) || !SkipBody(fp, chunkSize)) return fail("no data chunk");
    }
    uint32_t declared = 0;
    if (!ReadU32(fp, declared)) return fail("no data chunk");
    // The declared size is clamped to what the file still holds, so the array is never larger than
    // the file. A declared 1000 with 600 bytes left gives 600.
    DataSize = static_cast<uint32_t>(std::min<uint64_t>(declared, BytesLeft(fp)));
    if (DataSize == 0) return fail("no samples");
    // nothrow turns an allocation that cannot be made into a reported failure rather than an
    // exception.
    Data = new (std::nothrow) uint8_t[DataSize];
    if (!Data) return fail("out of memory");
    if (!ReadExact(fp, Data, DataSize)) {
        delete[] Data;
        Data = nullptr;
        return fail("read error");
    }
    std::fclose(fp);
    return 1;
}

int32_t SoundBuffer::CopyData(WAVEFORMATEX& WaveFormat, uint32_t DataSize, uint8_t*& Data) {
    // Init must have run first with a device and at least one voice.
    if (!directSound || !buffers || bufferSize == 0) return 0;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_LOCSOFTWARE;
    desc.dwBufferBytes = DataSize;
    desc.lpwfxFormat = &WaveFormat;
    IDirectSoundBuffer* temporary = nullptr;
    if (FAILED(directSound->CreateSoundBuffer(&desc, &temporary, nullptr))) return 0;
    // Voice 0 keeps its own reference from QueryInterface, so the temporary interface is released
    // whether or not the query succeeded.
    const HRESULT query = temporary->QueryInterface(IID_IDirectSoundBuffer8, reinterpret_cast<void**>(&buffers[0]));
    temporary->Release();
    if (FAILED(query)) return 0;
    void* region1 = nullptr;
    void* region2 = nullptr;
    DWORD bytes1 = 0;
    DWORD bytes2 = 0;
    // Lock may return the range in two parts; bytes1 plus bytes2 cover the locked DataSize bytes.
    if (buffers[0]->Lock(0, DataSize, &region1, &bytes1, &region2, &bytes2, 0) != DS_OK) {
        buffers[0]->Release();
        buffers[0] = nullptr;
        return 0;
    }
    std::memcpy(region1, Data, bytes1);
    if (bytes2 != 0) std::memcpy(region2, Data + bytes1, bytes2);
    buffers[0]->Unlock(region1, bytes1, region2, bytes2);
    // Data is freed only here, on success; on every earlier return the caller still owns it, which
    // Load relies on.
    delete[] Data;
    Data = nullptr;
    return 1;
}

void SoundBuffer::Pray(int32_t Loop) {
    if (!buffers) return;
    for (uint32_t i = 0; i < bufferSize; ++i) {
        if (!buffers[i]) continue;
        DWORD status = 0;
        buffers[i]->GetStatus(&status);
        // Status is compared exactly, and a looping voice also has DSBSTATUS_LOOPING set, so it
        // counts as free and may be restarted.
        if (status == DSBSTATUS_PLAYING) continue;
        buffers[i]->SetCurrentPosition(0);
        buffers[i]->Play(0, 0, static_cast<DWORD>(Loop));
        // At most one voice starts per call; when every filled voice is playing once, the call
        // does nothing.
        return;
    }
}

void SoundBuffer::Stop() {
    if (!buffers) return;
    for (uint32_t i = 0; i < bufferSize; ++i) {
        if (!buffers[i]) continue;
        buffers[i]->Stop();
        buffers[i]->SetCurrentPosition(0);
    }
}

int32_t SoundBuffer::IsPlaying() {
    if (!buffers) return 0;
    for (uint32_t i = 0; i < bufferSize; ++i) {
        if (!buffers[i]) continue;
        DWORD status = 0;
        buffers[i]->GetStatus(&status);
        // The same exact comparison as in Pray, so a looping voice is not reported as playing.
        if (status == DSBSTATUS_PLAYING) return 1;
    }
    return 0;
}

void SoundBuffer::Release() {
    if (buffers) {
        for (uint32_t i = 0; i < bufferSize; ++i) {
            if (buffers[i]) {
                buffers[i]->Release();
                buffers[i] = nullptr;
            }
        }
        // Setting buffers to null lets a second Release, such as the destructor's after an
        // explicit call, do nothing more than forget the device and write the text.
        delete[] buffers;
        buffers = nullptr;
    }
    // The device is only forgotten here, not released; SoundObject releases it.
    directSound = nullptr;
    OutputDebugStringA("\x89\xf0\x95\xfa\x8f\x88\x97\x9d(SoundBuffer)\x81\x40");  // 解放処理(SoundBuffer)　
}
