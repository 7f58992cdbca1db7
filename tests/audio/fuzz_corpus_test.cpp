// Replays the WAV fuzzing corpus through the fuzz target's body: nothing may crash,
// and the files named ok_* load while the others do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "wav_input.h"

namespace {

TEST(WavFuzzCorpus, ReplaysEveryFile) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZUBARINO_WAV_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool good = entry.path().filename().string().starts_with("ok_");
        EXPECT_EQ(LoadWavInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), good ? 1 : 0)
            << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0) << "the corpus folder is empty";
}

}  // namespace
