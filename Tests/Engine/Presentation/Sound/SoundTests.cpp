/*
 * Plays sounds and music into a loopback device and reads the mix as a number, so that volumes,
 * fades and limits can be checked without a speaker. A studio loads two constant-level clips,
 * measures the softer one, and from then on gives each level as a multiple of it. Time passes only
 * while a test listens, so the lengths of those calls decide how far a fade or a clip has come.
 */
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using Engine::Presentation::SoundManager;

constexpr int Rate = LoopbackAudioDevice::SampleRate;

/// The sounds "Soft" and "Loud" each hold one level for half a second, so that a mix can be read from any sample.
struct Studio {
    Studio()
    {
        AddAudioAssetTypes(Test.Assets);
        Test.Scene.Provide<AudioDevice>(*Device);
        Engine::Assets::NameMap addresses;
        for (const auto& [name, level] : {std::pair<std::string, std::int16_t>("Soft", 1024), {"Loud", 4096}}) {
            AudioClip clip;
            clip.Samples.assign(Rate / 2, level);
            addresses.Set(name, "Assets/" + name + ".wav");
            Test.WriteAsset(*addresses.Find(name), EncodeAudio(clip));
        }
        // "Lost" has an address but no file, and "Unknown" has no address at all. Both stand
        // before "Loud" in the load list, so "Loud" is there only if loading carries on past them.
        addresses.Set("Lost", "Assets/Lost.wav");
        Sounds.Init(addresses);
        Sounds.StartRoutine(Sounds.AsyncLoadAssets({"Soft", "Unknown", "Lost", "Loud"}, Clips));
        Test.RunFrames(3);

        Sounds.TryPlaySoundByNameOrPath(Clips, "Soft", 1);
        // m_soft is still 1 here, so this first reading is the raw sample, which becomes the unit
        // for later ones. The wait after it outlasts the half-second clip, so each test starts in
        // silence.
        m_soft = Listen();
        Listen(0.6f);
    }

    /// Plays on, and gives the level at the end: 1 for "Soft", 4 for "Loud".
    float Listen(float seconds = 0.1f)
    {
        // The frames run before the device renders, so the last sample carries the volumes that
        // the fades have reached by then.
        Test.RunFrames(10, seconds / 10);
        return Device->Render(static_cast<int>(seconds * Rate)).back() / m_soft;
    }

    void Switch(const char* preference, int value) { Test.Scene.Service<Preferences>().SetInt(preference, value); }

    LogCapture Log;
    std::unique_ptr<LoopbackAudioDevice> Device = OpenLoopbackAudioDevice();
    SoundManager::ClipTable Clips;
    // The scene uses the device by reference, so it is declared after it and destroyed before it.
    // The player in turn is made from the scene and must follow it.
    TestScene Test;
    SoundManager& Sounds = Test.Scene.Create("Player").Add<SoundManager>();

private:
    float m_soft = 1;
};

TEST(Sounds, ElevenOfAKindAreHeardInAFrameEachSofterThanTheLast)
{
    Studio studio;
    for (int i = 0; i < 30; ++i)
        studio.Sounds.TryPlaySoundByNameOrPath(studio.Clips, "Assets/Soft.wav", 0);
    // Each sound has 0.8 of the volume of the last, so eleven add up to 1 + 0.8 + ... + 0.8^10,
    // about 4.57. A twelfth would bring about 4.66, outside the tolerance.
    const double eleven = (1 - std::pow(0.8, 11)) / 0.2;
    EXPECT_NEAR(studio.Listen(), eleven, 0.02);
    // A later frame starts the count again, so this one adds a full 1 while the eleven still
    // sound.
    studio.Sounds.TryPlaySoundByNameOrPath(studio.Clips, "Soft", 1);
    EXPECT_NEAR(studio.Listen(), eleven + 1, 0.02);
}

TEST(Sounds, WhatIsMissingIsLoggedAndWhatIsSwitchedOffIsSilent)
{
    Studio studio;
    EXPECT_TRUE(studio.Log.Contains("Loading sound clip Assets/Lost.wav returns null"));
    EXPECT_EQ(studio.Sounds.Create(*studio.Sounds.GetSoundId("Lost"), 1), SoundManager::NoInstance);
    EXPECT_FALSE(studio.Sounds.PlayMusic(studio.Clips, "Unknown", false, false));
    EXPECT_TRUE(studio.Log.Contains(R"(with ZEVO.Sound("Unknown").)"));
    EXPECT_FALSE(studio.Sounds.IsPlayMusicCalled());

    studio.Switch("PlaySound", 0);
    studio.Switch("PlayMusic", 0);
    // Both calls succeed though nothing is heard. After the resume the level is 4 and not 5: the
    // music comes back, the sound does not.
    EXPECT_TRUE(studio.Sounds.TryPlaySoundByNameOrPath(studio.Clips, "Soft", 1));
    EXPECT_TRUE(studio.Sounds.PlayMusic(studio.Clips, "Loud", false, true));
    EXPECT_NEAR(studio.Listen(), 0, 0.01);
    studio.Sounds.Resume();
    EXPECT_NEAR(studio.Listen(), 4, 0.02);
}

TEST(Sounds, MissingSoundsAreLoggedOnlySoOften)
{
    Studio studio;
    // Setting up the studio logs missing sounds of its own, which would spoil the counts below.
    studio.Log.Clear();
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(studio.Sounds.TryPlaySoundByNameOrPath(studio.Clips, "Missing" + std::to_string(i % 3), 1));
        EXPECT_FALSE(studio.Sounds.PlayMusic(studio.Clips, "Unknown", false, false));
    }
    EXPECT_EQ(studio.Log.Errors.size(), SoundManager::ReportedMissingSounds);
    EXPECT_EQ(studio.Log.Warnings.size(), 1u);
    EXPECT_TRUE(studio.Log.Contains("the others are not reported"));
    EXPECT_TRUE(studio.Sounds.TryPlaySoundByNameOrPath(studio.Clips, "Soft", 1)) << "what is there still plays";
}

TEST(Sounds, AnInstanceLoopsUntilItIsRemovedAndLeavesItsSourceForTheNext)
{
    Studio studio;
    const int sound = *studio.Sounds.GetSoundId("Loud");
    const int instance = studio.Sounds.Create(sound, 1);
    studio.Sounds.PlayClip(instance, SoundManager::LoopClipId);
    studio.Sounds.UpdateVolume(instance, 2);
    // 0.8 s is longer than the clip, so only a loop still sounds: 4 * 2 = 8.
    EXPECT_NEAR(studio.Listen(0.8f), 8, 0.05);

    studio.Sounds.Remove(instance);
    const int next = studio.Sounds.Create(sound, 1);
    // The id is new, but the player still has one child: the source is used again, the number is
    // not.
    EXPECT_EQ(next, instance + 1);
    EXPECT_EQ(studio.Sounds.Object().Children().size(), 1u);
    studio.Listen(0.8f);
    EXPECT_FALSE(studio.Sounds.IsPlaying(next));
}

TEST(Music, FadesAcrossReturnsToWhatWasPushedAndDucks)
{
    Studio studio;
    studio.Sounds.PlayMusic(studio.Clips, "Assets/Soft.wav", false, false);
    studio.Sounds.PlayMusic(studio.Clips, "Assets/Loud.wav", true, true);
    // Halfway through the fade both pieces sound at half volume: 0.5 * 1 + 0.5 * 4 = 2.5. The
    // tolerance is wide because the fade moves in frames of 0.05 s.
    EXPECT_NEAR(studio.Listen(0.5f), 2.5, 0.2);
    EXPECT_NEAR(studio.Listen(0.7f), 4, 0.02);

    EXPECT_TRUE(studio.Sounds.StopMusic(true));
    studio.Sounds.LowerMusicVolume();
    // The stop has gone back to "Soft", at level 1, and the ducking takes it to 0.15.
    EXPECT_NEAR(studio.Listen(1.2f), 0.15, 0.01);

    // A stop in the middle of a transition silences both pieces.
    studio.Sounds.PlayMusic(studio.Clips, "Assets/Loud.wav", false, true);
    EXPECT_FALSE(studio.Sounds.StopMusic(true));
    EXPECT_NEAR(studio.Listen(1.2f), 0, 0.01);
}

TEST(Music, AVolumeAboveOneIsAmplifiedAndTheDuckingKeepsTheAmplification)
{
    Studio studio;
    studio.Sounds.PlayMusic(studio.Clips, "Assets/Soft.wav", false, false);
    studio.Sounds.SetMusicVolume(2);
    EXPECT_NEAR(studio.Listen(), 2, 0.02);
    // The fades move the source's own volume, from 1 to 0.15 and back, under the amplification of 2.
    studio.Sounds.LowerMusicVolume();
    EXPECT_NEAR(studio.Listen(1.2f), 0.3, 0.01);
    studio.Sounds.ResumeMusicVolume();
    EXPECT_NEAR(studio.Listen(1.2f), 2, 0.02);
    studio.Sounds.SetMusicVolume(0.5f);
    // The new volume replaces the amplification: the level is 0.5, not 2 * 0.5 = 1.
    EXPECT_NEAR(studio.Listen(), 0.5, 0.01);
}

} // namespace
} // namespace ZEVO::Testing
