/*
 * Checks how a local game turns rendered frames and player commands into simulated frames and
 * actions. Commands are queued through PlayerCommands, applied by a later tick and read back as
 * text from the rig's Calls. Time requests go to TimeScaleManager, which folds them into a pace
 * and a speed factor when updated. The fixture joins a rig to a log capture, while the tests of
 * the time manager alone need neither.
 */
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Tests/Engine/Simulation/Input/InputRig.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <glm/vec3.hpp>
#include <gmock/gmock.h>

#include <cmath>

namespace ZEVO::Engine::Simulation {
namespace {

using ::testing::ElementsAre;

class LocalGame : public ::testing::Test {
protected:
    // Declared first so that it also captures what the rig logs while being built. The references
    // below are taken from game and must follow it.
    Testing::LogCapture log;
    InputRig game{std::make_unique<LocalInputProxy>()};
    const FrameClock& clock = game.Input.Clock();
    TimeScaleManager& time = game.Input.Time();
    PlayerCommands& commands = game.Input.Commands();
};

TEST_F(LocalGame, SixteenFramesMakeASecondWhateverAnotherGameDoes)
{
    InputRig other(std::make_unique<LocalInputProxy>(), {.SimulationFrameRate = 32});
    // A speed factor of 0 stops only the scaled time: after 8 frames at 32 a second, GameTime is
    // 1/4 while ScaledGameTime is still 0.
    other.Input.Time().SetSpeedFactor(0);
    game.Tick();
    // One frame lasts 62.5 ms, and the fraction is cut off.
    EXPECT_EQ(clock.GetTimeInMilliseconds(), 62);
    other.Tick(8);
    game.Tick(15);

    EXPECT_EQ(clock.GameTime, 1);
    EXPECT_EQ(clock.FormatScaledGameTimeForLog(), "[1.0000]");
    EXPECT_EQ(game.Input.FixedDeltaTime(), 0.0625f);
    EXPECT_EQ(other.Input.Clock().GameTime, FP::One / 4);
    EXPECT_EQ(other.Input.Clock().ScaledGameTime, 0);
}

TEST_F(LocalGame, TakesAtMostOneFrameForEachRenderedFrame)
{
    game.Tick();
    // No new rendered frame was announced since the tick, so this update takes no frame.
    game.Input.Update();
    // A second check point in one frame would throw, so this shows that deterministic systems sit the tick out.
    game.CheckPoint.Update();
    EXPECT_FALSE(clock.NewFrame);
    EXPECT_EQ(clock.FrameCount, 1);
}

TEST_F(LocalGame, APauseTakesEffectOneFrameLateAndAStepLetsOneThrough)
{
    game.Input.SetFastForward(true);
    game.Tick();
    // Fast forward doubles the pace, which halves the wait of 0.0625 s to the next frame.
    EXPECT_EQ(clock.NextDeltaTime, 0.03125f);
    EXPECT_THAT(game.Calls, ElementsAre("0 fast-forward true"));

    time.DebugPause();
    // The frame after the pause request still runs, at the old scale of 2. Only the tick after it
    // is held.
    EXPECT_TRUE(game.Tick());
    EXPECT_EQ(clock.AnimationTimeScale, 2);
    EXPECT_EQ(clock.NextDeltaTime, 0.0625f);
    EXPECT_FALSE(game.Tick());

    // Of these five ticks just one gets through, taking FrameCount from 2 to 3.
    time.SetDebugToggles(false, true);
    game.Tick(5);
    EXPECT_EQ(clock.FrameCount, 3);

    time.SetDebugToggles(true, true);
    // Resuming is late by one tick as well: the first is still held and the second runs.
    EXPECT_FALSE(game.Tick());
    EXPECT_TRUE(game.Tick());
}

TEST(TimeScaleManager, FoldsRequestsIntoAPaceAndASpeedFactor)
{
    using Time = TimeScaleManager;
    struct Case {
        void (*request)(Time&);
        float timeScale, speedFactor;
    };
    // A simulation time scale is split into a pace from 0.25 to 4 and a factor for the rest: 8
    // gives 4 * 2 and 0.1 gives 0.25 * 0.4. A requested frequency is capped at 4 too, but the
    // debug speed-up and the override may exceed it. System pauses are counted, so two need two
    // resumes, and a resume given first cancels the next pause.
    const Case cases[] = {
        {[](Time& t) { t.SetFastForward(true), t.SetUpdateFrequency(3); }, 3, 1},
        {[](Time& t) { t.SetFastForward(true), t.SetSimulationTimeScale(8), t.ClearUpdateFrequency(); }, 2, 2},
        {[](Time& t) { t.SetUpdateFrequency(10); }, 4, 1},
        {[](Time& t) { t.SetSimulationTimeScale(0.1f); }, 0.25f, 0.4f},
        {[](Time& t) { t.SetSimulationTimeScale(8); }, 4, 2},
        {[](Time& t) { t.SetSimulationTimeScale(8), t.ClearSimulationTimeScale(); }, 1, 1},
        {[](Time& t) { t.SetSimulationTimeScale(NAN); }, 0.25f, 0},
        {[](Time& t) { t.SetSpeedFactor(-1); }, 1, 0},
        {[](Time& t) { t.SetUpdateFrequency(4), t.DebugSpeedUp(), t.DebugSpeedUp(); }, 8, 1},
        {[](Time& t) { t.OverrideUpdateFrequency(12); }, 12, 1},
        {[](Time& t) { t.OverrideUpdateFrequency(12), t.SystemPause(), t.SystemPause(), t.SystemResume(); }, 0, 1},
        {[](Time& t) { t.SystemResume(), t.SystemPause(); }, 1, 1},
    };
    for (const Case& c : cases) {
        // Names a failing case by its position in the table, counted from 0.
        SCOPED_TRACE(&c - cases);
        Time time;
        c.request(time);
        time.Update();
        EXPECT_EQ(time.TimeScale(), c.timeScale);
        EXPECT_EQ(time.GetSpeedFactor(), c.speedFactor);
    }
}

TEST(TimeScaleManager, KeepsTheSimulationTimeScaleAsGiven)
{
    TimeScaleManager time;
    EXPECT_EQ(time.GetSimulationTimeScale(), 1);
    // The pace would be held at 0.25, but the getter returns the 0.1 that was asked for, before
    // and after Update.
    time.SetSimulationTimeScale(0.1f);
    EXPECT_EQ(time.GetSimulationTimeScale(), 0.1f);
    // Neither the frequency nor clearing the scale touches the value given.
    time.SetUpdateFrequency(3);
    time.ClearSimulationTimeScale();
    time.Update();
    EXPECT_EQ(time.GetSimulationTimeScale(), 0.1f);
}

TEST_F(LocalGame, ThrottlesSticksWavesAndUiActionsToOneAFrame)
{
    // Given before the first frame, the wave start and the stick event are dropped: no line for
    // frame 1 appears.
    commands.EnqueueStartWaves();
    commands.EnqueueJoystickEvent(9, 0, 0, 1);
    game.Tick();
    // The first of each kind wins, so everything with id 2 is dropped, not postponed.
    for (const int id : {1, 2}) {
        commands.EnqueueUiAction(id);
        commands.EnqueueStartWaves();
        commands.EnqueueJoystickEvent(id, 0, 0, 1);
    }
    // A release lifts the limit on sticks, which lets event 4 into the same frame.
    commands.EnqueueJoystickReleaseEvent(3, 1);
    commands.EnqueueJoystickEvent(4, 0, 0, 1);
    game.Tick();
    // A swipe uses up the frame's stick event, so event 6 is dropped.
    commands.EnqueueJoystickSwipeEvent(5, 0, 0, 1);
    commands.EnqueueJoystickEvent(6, 0, 0, 1);
    game.Tick(2);

    EXPECT_THAT(game.Calls, ElementsAre("2 ui 1", "2 waves", "2 stick 0 0 1 1", "2 stick-release 3 1",
                                        "2 stick 0 0 4 1", "3 stick-swipe 0 0 5 1"));
}

TEST_F(LocalGame, AnIndexNamesWhateverHoldsItWhenTheFrameApplies)
{
    const Entity notAUnit = game.World.Create();
    // Something that is not a unit becomes a null entity in both commands, but only the selection
    // logs an error.
    commands.EnqueueTouchUpEvent(notAUnit, {}, 1);
    EXPECT_TRUE(log.Errors.empty());
    commands.EnqueueSelectUnitAction(notAUnit);
    EXPECT_TRUE(log.Contains("The input event has an invalid entity."));
    commands.EnqueueDeselectUnitAction(game.Unit);
    // The new entity takes over index 1 as generation 2. The queued command kept just the index,
    // so it names the newcomer.
    game.World.Destroy(game.Unit);
    game.World.Create();
    game.Tick();

    EXPECT_THAT(game.Calls, ElementsAre("1 touch-up Entity.Null (0.0, 0.0, 0.0) 1", "1 select Entity.Null",
                                        "1 deselect Entity(1:2)"));
}

TEST_F(LocalGame, TracksTheMouseOnlyWhenAskedAndOverTheGround)
{
    // This ray would hit the ground, but tracking is still off, so it leaves neither a call nor a
    // log line.
    commands.TryEnqueueMouseTrackingEvent({0, 5, 0}, {0, -1, 0});
    game.Input.Settings().EnabledMouseTracking = true;
    // The three rays fail by pointing up, by running parallel to the ground and by starting only
    // 0.05 above it. The log shows the direction normalized, (0, 2, 0) as (0, 1, 0).
    commands.TryEnqueueMouseTrackingEvent({0, 5, 0}, {0, 2, 0});
    commands.TryEnqueueMouseTrackingEvent({0, 5, 0}, {1, 0, 0});
    commands.TryEnqueueMouseTrackingEvent({0, 0.05f, 0}, {0, -1, 0});
    game.Tick();

    EXPECT_TRUE(game.Calls.empty());
    // The check point names the unit's unhashed types as info lines too.
    std::vector<std::string> rays;
    std::ranges::copy_if(log.Infos, std::back_inserter(rays),
                         [](const std::string& line) { return line.starts_with("failed to ray plane"); });
    ASSERT_EQ(rays.size(), 3u);
    EXPECT_EQ(rays[0], "failed to ray plane (0.0, 5.0, 0.0), (0.0, 1.0, 0.0)");
}

TEST_F(LocalGame, RefusesACheckPointOutOfStepAndSavesNothingUnasked)
{
    game.Tick(3);
    // Three ticks recorded frames 0 to 2, so a further check point without a new frame finds 3
    // records where it expects 2.
    EXPECT_THAT([&] { game.CheckPoint.Update(); },
                ::testing::ThrowsMessage<std::logic_error>(
                    "CheckPoint frame mismatch: current frame 2 but we have recorded 3 frames."));

    log.Clear();
    // A local game has nothing to wait for, so Finish is done at once, and asking for a replay
    // logs an error without throwing.
    EXPECT_TRUE(game.Input.Proxy().Finish().IsDone());
    game.Input.Proxy().SaveReplay();
    EXPECT_THAT(log.Errors, ElementsAre("Saving replay is not supported."));
}

} // namespace
} // namespace ZEVO::Engine::Simulation
