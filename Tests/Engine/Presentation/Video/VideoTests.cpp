#include "Engine/Presentation/Video/PlainFileName.h"
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Presentation/Video/VideoManager.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Host.h"
#include "Tests/Engine/Presentation/Video/Support/MovieReader.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

#include <condition_variable>
#include <cstdlib>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using Engine::Presentation::SnapshotsCapturer;
using Engine::Presentation::VideoManager;
using testing::MatchesRegex;

/// A drawn scene that plays a steady tone through a loopback device.
class Recording : public testing::Test, public TestStage {
protected:
    Recording() : TestStage(Backend::Gl, 322, 181)
    {
        Scene.Provide<AudioDevice>(*m_device);
        AddMainCamera({0, 2, -4}, {0, 0, 0}).BackgroundColor = {0.1f, 0.6f, 0.2f, 1};
        auto tone = std::make_shared<AudioClip>();
        tone->SampleRate = LoopbackAudioDevice::SampleRate;
        for (int i = 0; i < tone->SampleRate; ++i)
            tone->Samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 0.05)));
        AudioSource& source = Scene.Create("Speaker").Add<AudioSource>();
        source.SetClip(tone);
        source.SetLoop(true);
        source.Play();
        Video.Folder = ScratchFolder() / "movies";
        RunFrames();
    }

    /// Real time passes with the frames, as the recorder reads it.
    void Play(int frames) { RunFrames(frames, 1.0 / VideoManager::FrameRate); }

    std::unique_ptr<LoopbackAudioDevice> m_device = OpenLoopbackAudioDevice();
    VideoManager& Video = Scene.Create("Player").Add<VideoManager>();
    LogCapture Log;
};

TEST_F(Recording, AMovieOfTheScreenAndItsSoundDecodes)
{
    ASSERT_TRUE(Video.StartRecording("match"));
    Play(30);
    Video.StopRecording();

    EXPECT_EQ(VideoManager::LastSavedFile(), Video.Folder / "match.mp4");
    const MovieContent movie = ReadMovie(VideoManager::LastSavedFile());
    EXPECT_GE(movie.VideoFrames, 29);
    EXPECT_EQ(movie.Width, 322) << "rounded down to even";
    EXPECT_EQ(movie.Height, 180);
    EXPECT_GT(movie.SoundPackets, 0);
    EXPECT_GT(movie.Loudest(), 0.1f) << "the tone is heard";
}

// The sound library's null output stands in for a sound card, so that the way through a system output is the one
// tested on any machine. Set before the library first starts; a choice made outside stands.
const bool NullOutputUnlessChosen = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

TEST(DesktopRecording, HoldsTheArchersAttackSoundAsTheOutputGetsIt)
{
    ASSERT_TRUE(NullOutputUnlessChosen);
    TestStage stage(Backend::Gl);
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(stage.Clock);
    auto* const mix = dynamic_cast<MixListeners*>(device.get());
    ASSERT_NE(mix, nullptr) << "the desktop's sound goes through the mixer";
    stage.Scene.Provide<AudioDevice>(*device);
    stage.AddMainCamera({0, 2, -4}, {0, 0, 0});
    auto& video = stage.Scene.Create("Player").Add<VideoManager>();
    video.Folder = stage.ScratchFolder() / "movies";
    const std::shared_ptr<AudioClip> bow = DecodeAudio(ReadFile(ContentDirectory() / "Assets/Sounds/Bow.wav"));
    float peak = 0;
    for (const std::int16_t sample : bow->Samples)
        peak = std::max(peak, std::abs(sample / 32768.0f));
    stage.RunFrames();

    // Counts what the output is handed from before the recording starts, to know when the whole attack has gone out
    // and how long the output has played meanwhile.
    std::mutex mutex;
    std::condition_variable arrived;
    std::size_t frames = 0;
    const int counter = mix->AddListener([&](std::span<const float> block) {
        const std::scoped_lock lock(mutex);
        frames += block.size() / 2;
        arrived.notify_all();
    });
    const auto counted = [&] {
        const std::scoped_lock lock(mutex);
        return frames;
    };
    ASSERT_TRUE(video.StartRecording("attack"));
    // The output plays on in real time however long the test takes to get here. The attack is in the block mixed
    // after this; the recording heard less before it than was counted.
    const std::size_t before = counted();
    stage.Scene.Create("Archer").Add<AudioSource>().PlayOneShot(bow);
    stage.RunFrames();
    {
        const auto wanted = before + static_cast<std::size_t>((bow->Length() + 0.2f) * LoopbackAudioDevice::SampleRate);
        std::unique_lock lock(mutex);
        arrived.wait(lock, [&] { return frames >= wanted; });
    }
    mix->RemoveListener(counter);
    // The scene's clock stands still until it is told; it is moved on by as long as the output has played, so that
    // the recording lasts as long as a real one would have, the attack inside it.
    stage.Clock.Advance(static_cast<double>(counted()) / LoopbackAudioDevice::SampleRate);
    stage.RunFrames();
    video.StopRecording();

    const MovieContent movie = ReadMovie(VideoManager::LastSavedFile());
    EXPECT_GT(movie.SoundPackets, 0);
    EXPECT_GT(movie.Loudest(), peak / 2) << "the bow is heard; its loudest sample is " << peak;
}

/// A desktop's mix that the test makes, of a steady tone, ahead of the clock as a real one is, or behind it.
class TestMix final : public MixedAudioDevice {
public:
    std::unique_ptr<Voice> Play(const std::shared_ptr<const AudioClip>&, VoiceSettings) override { return nullptr; }

    /// Mixes on to `seconds` of the clock.
    void MixUntil(double seconds)
    {
        std::vector<float> block;
        for (; m_made < static_cast<std::int64_t>(seconds * LoopbackAudioDevice::SampleRate); ++m_made)
            block.insert(block.end(), 2, 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(m_made))));
        Publish(block);
    }

private:
    std::int64_t m_made = 0;
};

TEST(SlowRecording, ThePicturesAndTheSoundEndTogetherHoweverFewFramesAreDrawn)
{
    constexpr double OnePicture = 1.0 / VideoManager::FrameRate;
    struct Sound {
        const char* Name;
        bool Mixed;
        /// How far the mix is ahead of the clock; behind it when negative, as when its thread was held up.
        double MixLead;
    };
    for (const double frameSeconds : {OnePicture, 0.5, 2.0}) {
        for (const Sound sound :
             {Sound{"mixed ahead", true, 0.1}, Sound{"mixed late", true, -0.2}, Sound{"loopback", false, 0}}) {
            SCOPED_TRACE(testing::Message() << frameSeconds << " s a frame, " << sound.Name);
            TestStage stage(Backend::Gl);
            TestMix mix;
            const std::unique_ptr<LoopbackAudioDevice> loopback = OpenLoopbackAudioDevice();
            stage.Scene.Provide<AudioDevice>(sound.Mixed ? static_cast<AudioDevice&>(mix) : *loopback);
            stage.AddMainCamera({0, 2, -4}, {0, 0, 0});
            auto& video = stage.Scene.Create("Player").Add<VideoManager>();
            video.Folder = stage.ScratchFolder() / "movies";
            stage.RunFrames();

            // A script starts and stops a recording partway into a frame.
            stage.Clock.Advance(frameSeconds / 3);
            ASSERT_TRUE(video.StartRecording("slow"));
            const double start = stage.Clock.Seconds();
            for (int frame = 0; frame < 4; ++frame) {
                mix.MixUntil(stage.Clock.Seconds() + frameSeconds + sound.MixLead);
                stage.RunFrames(1, frameSeconds);
            }
            stage.Clock.Advance(frameSeconds * 0.6);
            mix.MixUntil(stage.Clock.Seconds() + sound.MixLead);
            video.StopRecording();
            const double length = stage.Clock.Seconds() - start;

            const MovieContent movie = ReadMovie(VideoManager::LastSavedFile());
            ASSERT_EQ(movie.SampleRate, LoopbackAudioDevice::SampleRate);
            EXPECT_NEAR(movie.LastPictureAt + OnePicture, length, OnePicture)
                << "the last of " << movie.VideoFrames << " pictures is held to the end";
            EXPECT_NEAR(static_cast<double>(movie.Sound.size()) / movie.SampleRate, length, OnePicture)
                << "what was mixed ahead is not yet heard, and what is missing is silence";
            if (sound.Mixed && length + sound.MixLead > 0.1) {
                EXPECT_GT(movie.Loudest(), 0.25f) << "the mix is heard";
            }
        }
    }
}

TEST_F(Recording, KeepsOnlyTheLastRecording)
{
    ASSERT_TRUE(Video.StartRecording("first"));
    Play(3);
    Video.StopRecording();
    const Path first = VideoManager::LastSavedFile();
    ASSERT_TRUE(std::filesystem::exists(first));

    ASSERT_TRUE(Video.StartRecording("second"));
    EXPECT_FALSE(std::filesystem::exists(first)) << "deleted before capturing";
    Play(3);
    Video.CancelRecording();
    EXPECT_FALSE(std::filesystem::exists(Video.Folder / "second.mp4"));
    for (const auto& use : {+[](VideoManager& video) { video.ViewRecording(); },
                            +[](VideoManager& video) { video.ShareRecording("Look"); }}) {
        try {
            use(Video);
            ADD_FAILURE() << "a recording that was cancelled is not there";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "No video recording exists.");
        }
    }
}

TEST_F(Recording, ANameMustBeAPlainFileName)
{
    ASSERT_TRUE(Video.StartRecording("kept"));
    Play(2);
    Video.StopRecording();
    try {
        Video.StartRecording("");
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "StartRecording requires a filename parameter.");
    }
    for (const char* name : {"../escape", "a/b", "..", "c:\\x", "tab\tname"})
        EXPECT_THROW(Video.StartRecording(name), std::invalid_argument) << name;
    EXPECT_TRUE(std::filesystem::exists(VideoManager::LastSavedFile())) << "a refused name deletes nothing";

    std::string shared;
    Video.ShareSheet = [&](const std::string& message, const Path& movie) { shared = message + " " + movie.string(); };
    Video.ShareRecording("Look");
    EXPECT_EQ(shared, "Look " + (Video.Folder / "kept.mp4").string());
}

/// Keeps what the program asks the system to open.
struct OpenedUrls final : Host {
    void OpenUrl(const std::string& url) override { Urls.push_back(url); }
    std::vector<std::string> Urls;
};

TEST_F(Recording, IsOpenedByAnAddressInWhichTheScriptsNameMeansNothingElse)
{
    OpenedUrls host;
    Scene.Provide<Host>(host);
    // An opener would cut the path at "#" or "?" and take "%2f" for a folder separator.
    const std::string name = "clip #1?x=%2e%2e%2fsecret";
    ASSERT_TRUE(Video.StartRecording(name));
    Play(2);
    Video.StopRecording();
    ASSERT_TRUE(std::filesystem::exists(Video.Folder / (name + ".mp4")));
    Video.ViewRecording();
    ASSERT_EQ(host.Urls.size(), 1u);
    const std::string& url = host.Urls[0];
    EXPECT_TRUE(url.starts_with("file:///")) << url;
    EXPECT_TRUE(url.ends_with("/movies/clip%20%231%3Fx%3D%252e%252e%252fsecret.mp4")) << url;
    EXPECT_EQ(url.find_first_of("# ?"), std::string::npos) << url;
}

class Screenshots : public testing::Test, public TestStage {
protected:
    Screenshots() : TestStage(Backend::Gl, 64, 36)
    {
        AddMainCamera({0, 2, -4}, {0, 0, 0}).BackgroundColor = {0.8f, 0.1f, 0.1f, 1};
        Capturer.Folder = ScratchFolder() / "shots";
    }

    /// Starts the capturer with the player's setting.
    void Start(int spotLight)
    {
        Scene.Service<Preferences>().SetInt("settings_spot_light", spotLight);
        RunFrames();
    }

    SnapshotsCapturer& Capturer = Scene.Create("Hud").Add<SnapshotsCapturer>();
};

TEST_F(Screenshots, KeepsFourAtMostAndNeverReusesAKey)
{
    Start(1);
    std::vector<int> keys;
    for (int i = 0; i < 5; ++i)
        keys.push_back(Capturer.Record(0));
    EXPECT_THAT(keys, testing::ElementsAre(0, 1, 2, 3, -1));
    RunFrames();
    ASSERT_EQ(Capturer.GetSnapshots().size(), 4u);
    EXPECT_EQ(Capturer.GetSnapshots()[0]->Width(), 64);

    EXPECT_TRUE(Capturer.Delete(1));
    EXPECT_FALSE(Capturer.Delete(1));
    EXPECT_EQ(Capturer.Record(0), 4);
}

TEST_F(Screenshots, ADeletedOrPausedShotIsNeverTaken)
{
    Start(1);
    const int deleted = Capturer.Record(0.5f);
    EXPECT_TRUE(Capturer.Delete(deleted));
    SceneObject& menu = Scene.Create("PauseMenu");
    Capturer.PauseMenu = menu;
    const int paused = Capturer.Record(0);
    RunFrames(40);
    EXPECT_FALSE(Capturer.Screenshots.contains(paused)) << "dropped, and its place freed";
    EXPECT_TRUE(Capturer.GetSnapshots().empty());
}

TEST_F(Screenshots, WithoutThePlayersSettingNoneIsKept)
{
    for (const int setting : {0, 2}) {
        Scene.Service<Preferences>().SetInt("settings_spot_light", setting);
        SnapshotsCapturer& fresh = Scene.Create("Hud").Add<SnapshotsCapturer>();
        RunFrames();
        EXPECT_EQ(fresh.Record(0), -1) << setting;
    }
}

TEST_F(Screenshots, AFileIsEnlargedAndNamedByTheTime)
{
    Start(0);
    Capturer.RecordAndDumpToFile("default", 0, 2);
    RunFrames();
    const std::vector<Path> files(std::filesystem::directory_iterator(Capturer.Folder), {});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(files[0].filename().string(),
                MatchesRegex(R"(default_[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}\.[0-9]{2}\.[0-9]{2}\.[0-9]{7}Z_X2\.png)"));
    const Image picture = DecodeImage(ReadFile(files[0]));
    EXPECT_EQ(picture.Width, 128);
    EXPECT_THAT(picture.At(100, 50), ColorNear({0.8f, 0.1f, 0.1f, 1}));

    const auto utc = std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + std::chrono::hours{5} +
                     std::chrono::minutes{6} + std::chrono::seconds{7} + std::chrono::microseconds{89};
    EXPECT_EQ(SnapshotsCapturer::FileNameOf("shot", utc, 3), "shot_2026-03-04T05.06.07.0000890Z_X3.png");
    EXPECT_THROW(Capturer.RecordAndDumpToFile("../shot", 0, 1), std::invalid_argument);
}

} // namespace
} // namespace ZEVO::Testing
