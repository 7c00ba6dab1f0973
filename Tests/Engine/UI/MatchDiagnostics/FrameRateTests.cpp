/*
 * Checks how frame times turn into rates, stutter counts and the match's statistics. Clocks are
 * moved by hand: the frame's length is added to the current time before each update, so the tests
 * decide where a second ends. Rates from the first three seconds are left out of the tracker's
 * record and of the collected statistics.
 */
#include "Engine/UI/MatchDiagnostics/PerformanceTrackingSystem.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ZEVO::Engine::UI {
namespace {

/// Frames of equal length, with the real clock advancing as the game's.
struct Frames {
    // Units and wave stay fixed for a whole run, so a recorded second shows which run it came
    // from.
    void Run(int count, float each, int units = 0, int wave = 0)
    {
        const FPSTracker::Game game{.UnitCount = [=] { return units; }, .CurrentWaveId = [=] { return wave; }};
        for (int i = 0; i < count; ++i) {
            Now += each;
            Tracker.Update(Now, each, game);
        }
    }

    FPSTracker Tracker;
    double Now = 0;
};

TEST(FrameRate, SecondsAreCountedAfterAWarmUpAndTheSlowestIsRemembered)
{
    Frames frames;
    frames.Run(30, 1.0f / 30);
    EXPECT_EQ(frames.Tracker.FPS(), 30);
    frames.Run(2 * 30, 1.0f / 30);
    EXPECT_TRUE(frames.Tracker.FpsStats().empty()) << "three seconds of warm-up";
    EXPECT_EQ(frames.Tracker.MinFps().FPS, 0);

    // Each of these four runs lasts one second, for example 40 frames of 1/40.
    frames.Run(40, 1.0f / 40, 5, 1);
    frames.Run(35, 1.0f / 35, 6, 2);
    frames.Run(35, 1.0f / 35, 7, 3);
    frames.Run(50, 1.0f / 50, 8, 4);
    EXPECT_THAT(frames.Tracker.FpsStats(), testing::ElementsAre(std::pair(50, 1), std::pair(40, 1), std::pair(35, 2)));
    // On a tie the later second is kept: 35 came first with 6 units in wave 2, then with 7 in wave
    // 3.
    const MinFPSGameInfo slowest = frames.Tracker.MinFps();
    EXPECT_EQ(std::tuple(slowest.FPS, slowest.UnitCount, slowest.WaveCount), std::tuple(35, 7, 3));
}

TEST(FrameRate, StuttersAreLongFramesAfterThreeSeconds)
{
    struct Case {
        float Before, Frame;
        bool Warm;
        int Stutters, BigStutters;
    };
    // A frame of 0.2 counts as big only, not as both kinds. 0.1 counts after frames of 0.016 but
    // not after 0.25, and 0.05 does not count although it is three times 0.016.
    for (const Case c :
         {Case{0.016f, 0.1f, true, 1, 0}, Case{0.016f, 0.2f, true, 0, 1}, Case{0.016f, 0.1f, false, 0, 0},
          Case{0.25f, 0.1f, true, 0, 0}, Case{0.016f, 0.05f, true, 0, 0}}) {
        RecentFrameDurationTracker tracker(3);
        // Seven half-second frames make 3.5 seconds; a cold case tracks none, because Warm is part
        // of the loop condition.
        for (float tracked = 0; tracked <= 3 && c.Warm; tracked += 0.5f)
            tracker.Track(0.5f);
        for (int i = 0; i < 3; ++i)
            tracker.Track(c.Before);
        // Read after the lead-in frames, so the differences below belong to the last frame alone.
        const int stutters = tracker.StutterCount(), bigStutters = tracker.BigStutterCount();
        tracker.Track(c.Frame);
        EXPECT_EQ(tracker.StutterCount() - stutters, c.Stutters) << c.Before << " then " << c.Frame;
        EXPECT_EQ(tracker.BigStutterCount() - bigStutters, c.BigStutters) << c.Before << " then " << c.Frame;
    }
    RecentFrameDurationTracker fresh(3);
    EXPECT_TRUE(std::isnan(fresh.StutterPerMinute())) << "no time tracked is a division of 0 by 0";
}

TEST(FrameRate, TheMatchsFiguresForTheStatistics)
{
    Testing::TestGame game("{}");
    Platform::SceneTime time;
    PerformanceTrackingSystem tracking(game.Worlds.PresentationWorld(), game.Sim, time, [] { return 77; });
    // This refers to the system's own table, so the empty figures must be checked before the next
    // collection overwrites them.
    const Platform::Json& empty = tracking.CollectPerformanceStats();
    EXPECT_EQ(empty.At("FpsLength").AsInt64(), 0);
    EXPECT_EQ(empty.Find("FpsAvg"), nullptr);
    EXPECT_TRUE(std::isnan(empty.At("StutterPerMin").AsDouble()));
    EXPECT_THAT(empty.Dump(), ::testing::HasSubstr(R"("StutterPerMin":null)")) << "JSON has no NaN";
    EXPECT_EQ(empty.At("GfxDriver").AsInt64(), 77);

    time.Delta = 0.0167f;
    for (int frame = 0; frame < 400; ++frame) {
        time.UnscaledNow += time.Delta;
        tracking.Update();
    }
    const Platform::Json& stats = tracking.CollectPerformanceStats();
    EXPECT_EQ(&stats, &empty) << "one table, refilled";
    // 16.7 milliseconds is cut to 16, not rounded to 17.
    EXPECT_EQ(stats.At("DeltaTimeMin").AsInt64(), 16);
    // 59 frames of 0.0167 fall short of a second and 60 reach 1.002, hence 60.
    EXPECT_EQ(stats.At("FpsMax").AsInt64(), 60);
    EXPECT_EQ(tracking.FPS(), 60);
}

TEST(FrameRate, FpsPercentilesRunFromTheHighestRateDown)
{
    Testing::TestGame game("{}");
    Platform::SceneTime time;
    PerformanceTrackingSystem tracking(game.Worlds.PresentationWorld(), game.Sim, time);
    const auto run = [&](int seconds, int rate) {
        // Rates of 64 and 32 give frame lengths that binary floats hold exactly, so seconds end
        // without drift.
        time.Delta = 1.0f / static_cast<float>(rate);
        for (int frame = 0; frame < seconds * rate; ++frame) {
            time.UnscaledNow += time.Delta;
            tracking.Update();
        }
    };
    // Used up by the warm-up, which leaves 98 + 2 = 100 counted seconds.
    run(3, 64);
    run(98, 64);
    run(2, 32);
    const Platform::Json& stats = tracking.CollectPerformanceStats();
    EXPECT_EQ(stats.At("FpsLength").AsInt64(), 100);
    // (98 * 64 + 2 * 32) / 100 = 63.36.
    EXPECT_DOUBLE_EQ(stats.At("FpsAvg").AsDouble(), 63.36);
    // From the highest down, the first 98 seconds run at 64, so the 90th is 64 and the 99th
    // already 32.
    for (const auto& [key, value] :
         {std::pair{"FpsMin", 32}, {"FpsMax", 64}, {"Fps50", 64}, {"Fps90", 64}, {"Fps99", 32}, {"Fps999", 32}})
        EXPECT_EQ(stats.At(key).AsInt64(), value) << key;
}

} // namespace
} // namespace ZEVO::Engine::UI
