#include "Platform/Audio/AudioSource.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ZEVO::Testing {
namespace {

using namespace Platform;

constexpr int Rate = LoopbackAudioDevice::SampleRate;

/// A clip that holds one level, so that a mix can be read from any sample.
std::shared_ptr<AudioClip> Level(float level, float seconds)
{
    auto clip = std::make_shared<AudioClip>();
    clip->Samples.assign(static_cast<std::size_t>(seconds * Rate), static_cast<std::int16_t>(level * 32768));
    return clip;
}

struct Rig {
    explicit Rig(bool withDevice = true)
    {
        if (withDevice)
            Test.Scene.Provide<AudioDevice>(*Device);
    }

    /// Plays on, and gives the last sample.
    float Listen(float seconds)
    {
        Test.RunFrames(1, seconds);
        return Device->Render(static_cast<int>(seconds * Rate)).back();
    }

    std::unique_ptr<LoopbackAudioDevice> Device = OpenLoopbackAudioDevice();
    TestScene Test;
    AudioSource& Source = Test.Scene.Create("Sound").Add<AudioSource>();
};

TEST(AudioSource, AVolumeAboveOneAmplifies)
{
    Rig rig;
    rig.Source.SetClip(Level(0.25f, 1));
    rig.Source.Play();
    EXPECT_NEAR(rig.Listen(0.1f), 0.25f, 1e-3f);
    rig.Source.SetVolume(2);
    EXPECT_NEAR(rig.Listen(0.1f), 0.5f, 1e-3f);
}

TEST(AudioSource, OneShotsOverlapCountAsPlayingAndEndWithTheSource)
{
    Rig rig;
    rig.Source.PlayOneShot(Level(0.25f, 0.25f));
    rig.Listen(0.1f);
    rig.Source.PlayOneShot(Level(0.25f, 1), 0.5f);
    EXPECT_NEAR(rig.Listen(0.1f), 0.375f, 1e-3f);
    EXPECT_NEAR(rig.Listen(0.1f), 0.125f, 1e-3f);
    EXPECT_TRUE(rig.Source.IsPlaying());
    rig.Source.Stop();
    EXPECT_FALSE(rig.Source.IsPlaying());
    EXPECT_NEAR(rig.Listen(0.1f), 0, 1e-3f);

    rig.Source.PlayOneShot(Level(0.25f, 1));
    rig.Source.Object().SetActive(false);
    EXPECT_NEAR(rig.Listen(0.1f), 0, 1e-3f);
}

TEST(AudioSource, LoopsPausesAndSeeksAlikeWithAndWithoutADevice)
{
    for (const bool withDevice : {true, false}) {
        SCOPED_TRACE(withDevice);
        Rig rig(withDevice);
        AudioSource& source = rig.Source;
        source.SetClip(Level(0.25f, 1));
        source.SetLoop(true);
        source.SetPosition(0.5f);
        source.Play();
        rig.Listen(0.75f);
        EXPECT_NEAR(source.Position(), 0.25f, 0.01f);

        source.Pause();
        EXPECT_NEAR(rig.Listen(0.5f), 0, 1e-3f);
        EXPECT_FALSE(source.IsPlaying());
        source.Play();
        rig.Listen(0.1f);
        EXPECT_NEAR(source.Position(), 0.35f, 0.01f);

        source.SetLoop(false);
        source.SetPosition(0.8f);
        rig.Listen(0.1f);
        EXPECT_TRUE(source.IsPlaying());
        rig.Listen(0.2f);
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST(AudioClip, LoadsEachFormatAndRefusesACutFile)
{
    AudioClip tone;
    for (int i = 0; i < Rate; ++i)
        tone.Samples.push_back(static_cast<std::int16_t>(16000 * std::sin(i * 0.06)));
    TestContent content;
    AddAudioAssetTypes(content.Assets);
    using Case = std::pair<std::string, AudioFormat>;
    for (const auto& [name, format] :
         {Case{"tone.wav", AudioFormat::Wav}, Case{"tone.ogg", AudioFormat::Ogg}, Case{"tone.mp3", AudioFormat::Mp3}}) {
        const Bytes file = EncodeAudio(tone, format);
        content.WriteAsset(name, file);
        const auto clip = content.Assets.Require<AudioClip>(name);
        EXPECT_NEAR(clip->Length(), 1, 0.06f) << name;
        EXPECT_NEAR(std::ranges::max(clip->Samples), 16000, 1500) << name;

        LogCapture log;
        content.WriteAsset("cut-" + name, ByteSpan(file).first(file.size() * 3 / 4));
        EXPECT_EQ(content.Assets.Load<AudioClip>("cut-" + name), nullptr) << name;
        EXPECT_THAT(log.Errors, testing::ElementsAre(testing::HasSubstr("cut-" + name)));
    }
}

} // namespace
} // namespace ZEVO::Testing
