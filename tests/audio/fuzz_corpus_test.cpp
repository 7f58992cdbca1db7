// Replays the fuzzing corpora of the sound readers through the fuzz targets' bodies:
// nothing may crash, and the files named ok_* load (for the MCI command texts: every
// command succeeds; for MIDI and MP3: the file is heard) while the others do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "mci_script.h"
#include "midi_input.h"
#include "mp3_input.h"
#include "support/headless_fixture.h"
#include "wav_input.h"

namespace {

using Body = int (*)(const uint8_t* data, size_t size);

void ReplayCorpus(const std::string& name, Body body) {
    const std::filesystem::path folder = std::filesystem::path(ZUBARINO_FUZZ_CORPUS) / name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool good = entry.path().filename().string().starts_with("ok_");
        EXPECT_EQ(body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), good ? 1 : 0) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0) << "the corpus folder is empty";
}

TEST(WavFuzzCorpus, ReplaysEveryFile) { ReplayCorpus("wav", LoadWavInput); }

// The MCI player needs the platform layer running.
class PlayerFuzzCorpus : public HeadlessTest {};

TEST_F(PlayerFuzzCorpus, ReplaysEveryMciCommandText) { ReplayCorpus("mci", RunMciScript); }

// A tune of its own for each file, so that no file hears the release of the last.
TEST_F(PlayerFuzzCorpus, ReplaysEveryMidiFile) {
    ReplayCorpus("midi", [](const uint8_t* data, size_t size) {
        platform::sound::MidiTune tune;
        return PlayMidiInput(tune, data, size);
    });
}

TEST_F(PlayerFuzzCorpus, ReplaysEveryMp3File) { ReplayCorpus("mp3", PlayMp3Input); }

}  // namespace
