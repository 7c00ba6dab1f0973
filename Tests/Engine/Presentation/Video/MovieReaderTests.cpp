/*
 * Tests the search for a clip in a recording on made-up noise, with no movie file. The noise is
 * mixed into silence at known times and gains, and the search has to give both back.
 */
#include "Tests/Engine/Presentation/Video/Support/MovieReader.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ZEVO::Testing {
namespace {

using Platform::AudioClip;

/// A burst of noise, which follows no other sound.
AudioClip Burst()
{
    AudioClip clip;
    clip.SampleRate = 8000;
    // The fixed seed gives the same noise on every run; the unsigned arithmetic wraps by
    // definition.
    std::uint32_t state = 1;
    for (int i = 0; i < 400; ++i) {
        state = state * 1664525u + 1013904223u;
        // The upper 16 bits, shifted to be signed and then halved, lie between -16384 and 16383.
        clip.Samples.push_back(static_cast<std::int16_t>(static_cast<int>(state >> 16) - 32768) / 2);
    }
    return clip;
}

TEST(FindClip, FindsAClipHoweverSoftlyItPlaysAndSilenceNowhere)
{
    const AudioClip clip = Burst();
    std::vector<float> sound(3 * clip.SampleRate);
    const auto play = [&](double seconds, double gain) {
        for (std::size_t i = 0; i < clip.Samples.size(); ++i)
            sound[static_cast<std::size_t>(seconds * clip.SampleRate) + i] =
                static_cast<float>(gain * clip.Samples[i] / 32768.0);
    };
    EXPECT_TRUE(FindClip(sound, clip.SampleRate, clip, 0.5f).empty()) << "silence is no match";

    // As it stands, 60 dB and 80 dB down, with silence between.
    play(0.5, 1);
    play(1.5, 1e-3);
    // The softest burst has 1e-8 of the loud one's energy, far above the 1e-18 below which a
    // window counts as silence.
    play(2.5, 1e-4);
    const std::vector<ClipMatch> found = FindClip(sound, clip.SampleRate, clip, 0.99f);
    ASSERT_EQ(found.size(), 3u);
    const double gains[] = {1, 1e-3, 1e-4};
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].Seconds, 0.5 + static_cast<double>(i), 1e-9) << i;
        EXPECT_GT(found[i].Correlation, 0.999f) << i;
        EXPECT_NEAR(found[i].Gain, gains[i], gains[i] * 1e-3) << i;
    }

    // A clip that ends on the recording's last sample.
    std::vector<float> exact(clip.Samples.size());
    // Recording and clip are equally long, so there is a single place to try, at 0.
    for (std::size_t i = 0; i < exact.size(); ++i)
        exact[i] = static_cast<float>(clip.Samples[i] / 32768.0);
    const std::vector<ClipMatch> atEnd = FindClip(exact, clip.SampleRate, clip, 0.99f);
    ASSERT_EQ(atEnd.size(), 1u) << "a clip that fills the recording";
    EXPECT_EQ(atEnd[0].Seconds, 0);

    AudioClip silent;
    silent.Samples.assign(400, 0);
    EXPECT_TRUE(FindClip(sound, clip.SampleRate, silent, 0.5f).empty()) << "a silent clip follows nothing";
}

} // namespace
} // namespace ZEVO::Testing
