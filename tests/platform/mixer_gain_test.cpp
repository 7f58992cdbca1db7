// The player's volumes in the mix: each channel's sources scaled by its gain, full
// volume exactly as before, mute silent.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/options.h"
#include "platform/sound/mixer.h"

namespace {

using platform::options::Channel;

// A source that adds one fixed level to every sample. It adds itself to the mix when built and
// takes itself out when destroyed, so it is heard only while it exists.
class Constant final : public platform::sound::Source {
public:
    Constant(Channel channel, float level) : channel_(channel), level_(level) { platform::sound::AddSource(this); }
    ~Constant() override { platform::sound::RemoveSource(this); }
    void Mix(float* out, size_t frames) override {
        // It adds rather than writes, so the levels of all sources sum in the output.
        for (size_t i = 0; i < frames * platform::sound::kMixChannels; ++i) out[i] += level_;
    }
    Channel VolumeChannel() const override { return channel_; }

private:
    Channel channel_;
    float level_;
};

// Renders 4 frames, checks that every sample came out the same, and returns that one value.
float Mixed() {
    std::vector<float> out(4 * platform::sound::kMixChannels);
    platform::sound::Render(out.data(), 4);
    for (float sample : out) EXPECT_EQ(sample, out[0]);
    return out[0];
}

struct GainCase {
    int music;
    int effects;
    bool mute;
    float expected;  // music at 0.3 plus effects at 0.5
};

// Volumes and mute are global options. Putting them back to full and unmuted keeps one case from
// changing the next.
class MixerGain : public ::testing::TestWithParam<GainCase> {
protected:
    void TearDown() override {
        platform::options::SetVolume(Channel::Music, 100);
        platform::options::SetVolume(Channel::Effects, 100);
        platform::options::SetMute(false);
    }
};

// The square of the volume is the gain. At music 50, 0.3 * 0.5² = 0.075, and with effects at full
// this makes 0.575. At effects 20, 0.5 * 0.2² = 0.02.
TEST_P(MixerGain, EachChannelIsScaledByTheSquareOfItsVolume) {
    const GainCase c = GetParam();
    Constant music(Channel::Music, 0.3f), effects(Channel::Effects, 0.5f);
    platform::options::SetVolume(Channel::Music, c.music);
    platform::options::SetVolume(Channel::Effects, c.effects);
    platform::options::SetMute(c.mute);
    EXPECT_FLOAT_EQ(Mixed(), c.expected);
}

// The last case shows 250 acting as full volume and -5 as none, which leaves only the music's 0.3.
INSTANTIATE_TEST_SUITE_P(Cases, MixerGain,
                         ::testing::Values(GainCase{100, 100, false, 0.8f}, GainCase{50, 100, false, 0.575f},
                                           GainCase{100, 0, false, 0.3f}, GainCase{0, 20, false, 0.02f},
                                           GainCase{100, 100, true, 0.0f}, GainCase{250, -5, false, 0.3f}));

}  // namespace
