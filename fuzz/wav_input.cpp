// Feeds bytes to the WAV readers through an in-memory file.
#include "wav_input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "audio/sound_buffer.h"
#include "audio/sound_object.h"
#include "platform/sound/wav_file.h"

int LoadWavInput(const uint8_t* data, size_t size) {
    // The memory file and the device are made once per process and shared by every input; each
    // call rewrites the same file rather than opening a new one.
    static const int fd = memfd_create("wav-input", 0);
    static SoundObject device;
    if (fd < 0) std::abort();
    // The device is created on the first call, and again on later calls for as long as creation
    // has failed; the result of Init is not checked.
    if (!device.directSound) device.Init(nullptr, DSSCL_NORMAL);

    if (auto wav = platform::sound::ParseWav(data, size, nullptr)) {
        platform::sound::ConvertToMix(wav->samples, wav->sampleBytes, wav->format);
    }

    // Truncating first drops any bytes left over from a longer earlier input, so the file holds
    // exactly this input.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    SoundBuffer sound;
    sound.Init(device.GetObjectA(), 2);
    // Load opens its file by name, and /proc/self/fd/N names the memory file.
    return sound.Load(("/proc/self/fd/" + std::to_string(fd)).c_str());
}
