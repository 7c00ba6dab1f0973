#include "Platform/Audio/AudioDevice.h"
#include "Platform/Core/Clock.h"

#include <gmock/gmock.h>

#include <cmath>
#include <condition_variable>
#include <cstdlib>

namespace ZEVO::Testing {
namespace {

using namespace Platform;

// The sound library's file output, which opens nowhere without a file named in its settings: every machine is one
// without a sound card. Set before the library first starts; a choice made outside stands. The way through an output
// that plays is the movie recorder's test.
const bool NoOutputUnlessChosen = setenv("ALSOFT_DRIVERS", "wave", 0) == 0;

/// Collects what a mix hands on, and tells when enough has come.
struct Collector {
    void Add(std::span<const float> block)
    {
        const std::scoped_lock lock(Mutex);
        Samples.insert(Samples.end(), block.begin(), block.end());
        Arrived.notify_all();
    }

    /// The last left and right samples once the mix holds `level`; the wait only guards against a device that never
    /// plays.
    std::pair<float, float> WhenLevelArrives(float level)
    {
        std::unique_lock lock(Mutex);
        Arrived.wait_for(lock, std::chrono::seconds(20),
                         [&] { return Samples.size() >= 2 && std::abs(Samples.back() - level) < 1e-3f; });
        return Samples.size() >= 2 ? std::pair(Samples[Samples.size() - 2], Samples.back()) : std::pair(0.0f, 0.0f);
    }

    std::mutex Mutex;
    std::condition_variable Arrived;
    std::vector<float> Samples;
};

TEST(MixedAudioDevice, ListenersGetTheMixWhenThereIsNoOutput)
{
    ASSERT_TRUE(NoOutputUnlessChosen);
    ManualClock clock;
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(clock);
    auto* const mix = dynamic_cast<MixedAudioDevice*>(device.get());
    ASSERT_NE(mix, nullptr) << "the game is mixed all the same";

    auto level = std::make_shared<AudioClip>();
    level->SampleRate = LoopbackAudioDevice::SampleRate;
    level->Samples.assign(LoopbackAudioDevice::SampleRate, 8192);
    Collector heard;
    const int listener = mix->AddListener([&](std::span<const float> block) { heard.Add(block); });
    const std::unique_ptr<Voice> voice = device->Play(level, {.Loop = true});
    ASSERT_NE(voice, nullptr);

    // The clip's level, 8192 / 32768, in both channels.
    const auto [left, right] = heard.WhenLevelArrives(0.25f);
    mix->RemoveListener(listener);
    EXPECT_NEAR(left, 0.25f, 1e-3f);
    EXPECT_NEAR(right, 0.25f, 1e-3f);
}

} // namespace
} // namespace ZEVO::Testing
