/*
 * Covers the switches and records that help to diagnose a running game: debug flags, log and
 * timing lines, trace files and counts of living objects. Flags get their values from a store
 * built over a preferences object and a folder of marker files. Logging flags, the timing source
 * and the trace are shared by the whole program, so each test sets the flags it relies on, and the
 * tests of timing and tracing switch their source or recording off again.
 */
#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/ObjectTracker.h"
#include "Engine/Common/Tracing.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::Common {
namespace {

using namespace EngineUtil;
using namespace Perfetto;

TEST(DebugFlag, MarkerFileBeatsPreferenceBeatsDefault)
{
    const Testing::TempDirectory folder;
    folder.Write("enable_marked.txt", "");
    Platform::Preferences preferences;
    preferences.SetInt("EngineUtil.DebugFlag.marked", 0);
    preferences.SetInt("EngineUtil.DebugFlag.off", 0);
    // Any stored value other than 0 is meant to count as on.
    preferences.SetInt("EngineUtil.DebugFlag.disable_road", 5);

    std::vector<bool> heard;
    // Made before the store, whereas "unset" and "off" come after it; both kinds must find their
    // settings.
    DebugFlag marked("marked", false, [&](bool value) { heard.push_back(value); });
    const DebugFlagStore store(preferences, folder.Root());
    EXPECT_TRUE(marked && DebugToggles::DisableRoad && DebugFlag("unset", true));
    EXPECT_FALSE(DebugFlag("off", true) || DebugToggles::DisableProp);

    marked.SetValue(true);
    // An override changes the flag but not the preference, which keeps the 1 from `SetValue`.
    marked.Override(false);
    EXPECT_EQ(preferences.GetInt("EngineUtil.DebugFlag.marked"), 1);
    // The store's value, then `SetValue` although nothing changed, then the override. The default
    // is not announced.
    EXPECT_EQ(heard, (std::vector{true, true, false}));
}

TEST(DebugFlag, LogFlagSwitchesTheOutput)
{
    const Testing::TempDirectory folder;
    Platform::Preferences preferences;
    const DebugFlagStore store(preferences, folder.Root());

    testing::internal::CaptureStderr();
    for (const bool on : {false, true}) {
        Logging::EnableDebugLog.SetValue(on);
        Platform::Log::Info("on: {}", on);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "on: true\n");
}

TEST(DebugFlag, TimingLinesNeedBothFlags)
{
    const Testing::TempDirectory folder;
    Platform::Preferences preferences;
    const DebugFlagStore store(preferences, folder.Root());
    HostTime now{7, 10, 0.25f};
    // The source reads `now` by reference, so it has to be removed before this test returns.
    SetTimingSource([&] { return now; });
    Testing::LogCapture log;

    Logging::EnableTimingLog.SetValue(true);
    Logging::EnableDebugLog.SetValue(false);
    LogTiming("unheard");
    Logging::EnableDebugLog.SetValue(true);
    // Text without arguments is not treated as a format, so its braces survive.
    LogTiming("{braces} stay");
    // Later lines count from here: the clock goes from 10 to 11.5, and the next line shows 1.5.
    ResetTiming();
    now.SecondsSinceStart += 1.5f;
    LogTiming("Loaded {0}", 3);
    SetTimingSource({});

    EXPECT_EQ(log.Infos,
              (std::vector<std::string>{"[TIMING][7][10][+0.25] {braces} stay", "[TIMING][7][1.5][+0.25] Loaded 3"}));
}

TEST(Tracing, RecordsOnlyBetweenStartAndStop)
{
    const Testing::TempDirectory folder;
    const Platform::Path file = folder / "Profiling/run.perfetto";
    const PerfettoTrack track("Loading", "Launcher");
    {
        // Opened before recording starts, so it must be absent from the file even though it closes
        // while recording is on.
        const auto early = PerfettoSimulationMarker("TooEarly").Auto();
        StartTracing(64);
        const auto frame = PerfettoPresentationMarker("Draw").Auto(IntegerArgument{Constants::Frame, 3});
        const auto dynamic = PerfettoDynamicMarker("Lua", "Sample").Auto();
        const auto step = track.Auto("ReadLevel");
        PresentationCounter(Constants::Fps, 60);
    }
    // The scopes above have closed by now, so their ends are part of the recording.
    ASSERT_TRUE(StopTracing(file));
    EXPECT_FALSE(StopTracing(file));

    const std::string trace = Platform::ReadTextFile(file);
    for (const char* text :
         {"Presentation", "Draw", "Frame", "Lua", "Sample", "Loading", "Launcher", "ReadLevel", "FPS"})
        EXPECT_NE(trace.find(text), std::string::npos) << text;
    EXPECT_EQ(trace.find("TooEarly"), std::string::npos);
}

TEST(Tracing, PoolReusesTheTrackThatWasFreeLongest)
{
    PerfettoTracks pool("Lua", "Lua.Thread");
    {
        const TrackScope first = pool.Auto("a");
        TrackScope second = pool.Auto("b");
        // The track moves along with the scope, and the emptied `second` must not give it back a
        // second time.
        const TrackScope moved = std::move(second);
    }
    // Scopes end in reverse order, so track 2 is freed before track 1 and is handed out first.
    // `Allocate` keeps what it takes, which is why the third call makes a new track.
    for (const char* name : {"Lua.Thread-2", "Lua.Thread-1", "Lua.Thread-3"})
        EXPECT_EQ(pool.Allocate().Name(), name);
}

TEST(ObjectTracker, CountsTheLivingAndRemembersTheirTypes)
{
    const ObjectTracker kept("Kept");
    {
        const std::vector<ObjectTracker> copies(2, ObjectTracker("Gone"));
        // One kept and two copies; the temporary that they were copied from is already gone.
        EXPECT_EQ(ObjectTracker::TotalCount(), 3);
    }
    // A type stays in the list with 0 after its last object has died.
    EXPECT_EQ(ObjectTracker::Count(), (std::vector<std::pair<std::string, int>>{{"Kept", 1}, {"Gone", 0}}));
    EXPECT_EQ(ObjectTracker::Trackers(), std::vector{&kept});
}

} // namespace
} // namespace ZEVO::Engine::Common
