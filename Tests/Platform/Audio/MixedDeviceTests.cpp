#include "Platform/Audio/AudioDevice.h"
#include "Platform/Core/Clock.h"

#include <gmock/gmock.h>

#include <cmath>
#include <condition_variable>
#include <cstdlib>

namespace ZEVO::Testing {
namespace {

using namespace Platform;

// A machine without a sound card still gets a system output: the sound library's null output, which plays in real
// time like any other. Set before the library first starts; a choice made outside stands.
const bool NullOutputUnlessChosen = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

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

TEST(MixedAudioDevice, ListenersGetTheMixThatGoesToTheOutput)
{
    ASSERT_TRUE(NullOutputUnlessChosen);
    ManualClock clock;
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(clock);
    auto* const mix = dynamic_cast<MixedAudioDevice*>(device.get());
    ASSERT_NE(mix, nullptr) << "the system's output is reached through the mixer";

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
