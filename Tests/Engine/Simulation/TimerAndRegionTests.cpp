/*
 * Checks when timers fire and vanish, and how regions report, draw, load and cover. Timer tests
 * count frames at 16 to the second and compare them with the OnTimer calls of each frame. Region
 * tests move units or the region itself, step the game and read the recorded script calls, draw
 * commands and covers. Changes made through an Enqueue function need a step before their result
 * can be checked.
 */
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/RegionSystem.h"
#include "Engine/Simulation/Rules/TimerSystem.h"
#include "Tests/Engine/Simulation/Support/Arena.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The frames in which a timer fires; negative for its last run.
std::vector<int> Runs(TestGame& game, int frames)
{
    // Emptying the records before each step ties every call found to the current frame. The timer
    // is an entity, so the done flag is the first number. Frames count from 1 because 0 could not
    // carry the minus sign of a last run.
    std::vector<int> runs;
    for (int frame = 1; frame <= frames; ++frame) {
        game.ClearRecords();
        game.Step();
        for (const ScriptCall& call : game.Scripts.Named("OnTimer"))
            runs.push_back(call.Numbers[0] != 0 ? -frame : frame);
    }
    return runs;
}

TEST(Timers, FireOnTimeDropTheirOvershootAndGoAFrameAfterTheirLastRun)
{
    struct Case {
        float period;
        bool indefinite;
        int lifeCount, frames;
        std::vector<int> runs;
    };
    // Two seconds are 32 frames. A period of 0.1 is 1.6 frames, so the timer fires in frame 2 and
    // starts again from zero: 2, 4, 6. Carrying the overshoot along would give 2, 4, 5. A period
    // of zero fires in every frame, and a timer with no lives that is not indefinite is gone after
    // one step.
    for (const Case& c : {Case{2, false, 1, 32, {-32}}, Case{0.1f, false, 3, 6, {2, 4, -6}},
                          Case{0, true, 0, 3, {1, 2, 3}}, Case{1, false, 0, 0, {}}}) {
        TestGame game("{}");
        const Entity timer =
            CreateTriggerTimer(game.Sim.World, FP::FromFloat(c.period), c.indefinite, c.lifeCount, false);
        EXPECT_EQ(Runs(game, c.frames), c.runs);
        // The entity is still there at the end of the frame of its last run and disappears in the
        // next one.
        EXPECT_TRUE(game.Exists(timer));
        game.Step();
        EXPECT_EQ(game.Exists(timer), c.indefinite);
    }
}

TEST(Timers, RealTimeIgnoresTheSpeedFactor)
{
    for (const bool realTime : {false, true}) {
        TestGame game("{}");
        // At double speed a second of game time passes in 8 frames, while a second of real time
        // still takes 16.
        game.Sim.Input->Time().SetSpeedFactor(2);
        CreateTriggerTimer(game.Sim.World, 1, false, 1, realTime);
        EXPECT_THAT(Runs(game, 20), ElementsAre(realTime ? -16 : -8));
    }
}

TEST(Timers, ApplyTheirEffectOnceAPeriod)
{
    Arena game(R"("effects": {"Burn": {"damage": {"damageAmount": 10}}})");
    World& world = game.Sim.World;
    CreateTimer(world,
                {game.EffectId("Burn"), EffectCaster::OtherCaster(game.Hero, world),
                 EffectSource::UnitEffectSource(game.Hero, world), Target::FromEntity(game.Foe)},
                1, 3);
    // The runs fall in frames 16, 32 and 48, so 31 frames hold just one hit. By frame 91 five
    // periods have passed, but the count of 3 stops the damage at 70.
    game.Step(31);
    EXPECT_EQ(game.Health(game.Foe), 90);
    game.Step(60);
    EXPECT_EQ(game.Health(game.Foe), 70);
}

const char* const Walker = R"({"units": {"Walker": {"components": {"movement": {"moveSpeed": 4}}}}})";

TEST(Regions, AWalkerThatCrossesOneRaisesOneEnterAndOneLeave)
{
    TestGame game(
        {.Definitions = Walker, .Waypoints = R"({"Road": {"Route": [[[-1,0,0], [1,0,0]], [[-1,0,10], [1,0,10]]]}})"},
        {});
    // Centred on z = 5 with a length of 2, so it spans z from 4 to 6.
    const Entity region = CreateRegion(game.Sim.World, {0, 0, 5}, 8, 2);
    const Entity walker = game.Spawn("Walker");
    std::vector<FP> places;
    for (const char* event : {"OnUnitEnterRegion", "OnUnitLeaveRegion"}) {
        // The reaction reads the position inside the event, which gives the place in the frame of
        // the crossing instead of the place after all 60 frames.
        game.Scripts.On(event, [&](const ScriptCall& call) {
            EXPECT_THAT(call.Entities, ElementsAre(region, walker));
            places.push_back(game.Position(walker).z);
        });
    }
    // One half picks the middle of each waypoint segment, here x = 0, so the walker goes straight
    // along z.
    EnqueueSetUnitWaypointsAction(game.Sim, walker, game.RouteId("Road"), FP::One / 2, 0);
    game.Get<MovementComponent>(walker).MoveType = MoveType::Waypoints;
    game.Step(60);
    ASSERT_EQ(places.size(), 2u);
    // Speed 4 is 0.25 a frame, so a crossing is noticed up to 0.25 past the border: 4 to 4.25, and
    // 6 to 6.25 on leaving. The tolerance is half a step and a little more.
    EXPECT_NEAR(places[0].AsFloat(), 4.125, 0.13);
    EXPECT_NEAR(places[1].AsFloat(), 6.125, 0.13);
}

TEST(Regions, ThoseInsideAtFirstAndThoseRemovedRaiseNothingAndLeavesComeFirst)
{
    TestGame game(Walker);
    // Covers x from -3 to 3: the units at -2 and 2 start inside, and the one at 20 outside.
    const Entity region = CreateRegion(game.Sim.World, {}, 6, 6);
    const Entity newcomer = game.Spawn("Walker", 20), removed = game.Spawn("Walker", -2),
                 left = game.Spawn("Walker", 2);
    game.ClearRecords();
    EnqueueRemoveUnitAction(game.Sim, removed);
    game.Step(2);
    // One move empties the region of its old unit and takes in the new one in the same check,
    // which shows that leaves are reported before enters.
    MoveRegion(game.Sim.World, region, {20, 0, 0});
    game.Step(2);
    ASSERT_THAT(game.Scripts.Names(), ElementsAre("OnUnitRemoved", "OnUnitLeaveRegion", "OnUnitEnterRegion"));
    EXPECT_EQ(game.Scripts.Calls[1].Entities[1], left);
    EXPECT_THAT(game.Sim.Regions->GetUnitsInRegion(region), ElementsAre(newcomer));
}

TEST(Regions, ShowTheirOutlineForASecondWhileAllAreaSearchesShow)
{
    TestGame game(Walker);
    CreateRegion(game.Sim.World, {3, 0, 5}, 8, 2);
    game.Spawn("Walker");
    game.Step();
    EXPECT_THAT(game.Outbox.Draws, testing::IsEmpty());
    // The first step drew nothing, so the single draw found below must come from the step after
    // this switch.
    game.Host.Switches.DrawAllAreaSearch = true;
    game.Step();
    ASSERT_EQ(game.Outbox.Draws.size(), 1u) << "the outline alone: the region's search draws nothing";
    const DebugDrawCommand& outline = game.Outbox.Draws.front();
    EXPECT_EQ(std::tuple(outline.Type, outline.Center, outline.Width, outline.Length, outline.LifeTime),
              std::tuple(DebugDrawCommand::DrawType::DrawRectangleWireFrame, FVector(3, 0, 5), FP(8), FP(2), FP(1)));
}

TEST(Regions, LoadFromTheLevelAndTheCoverGoesWithTheLastOne)
{
    // Has to exist before the game, because the regions load in the game's constructor.
    LogCapture log;
    TestGame game({.GameEntityList = R"({"GameEntityList": [], "RegionList": [{"regionName": "Broken"},
        {"regionName": "Gate", "center": {"X": 10, "Y": 0, "Z": 5}, "sizeX": 4, "sizeY": 2}]})"},
                  {});
    // The broken entry costs only itself: the one after it still loads, as the lookup of "Gate"
    // shows.
    EXPECT_THAT(log.Errors,
                ElementsAre("Failed to load region entity, Skipped entry <0>: The member \"center\" is missing."));
    EXPECT_FALSE(game.Sim.Regions->GetRegionByName("Broken"));

    World& world = game.Sim.World;
    const Entity gate = game.Sim.Regions->GetRegionByName("Gate");
    // The gate spans x from 8 to 12 and z from 4 to 6. Its corner (12, 6) counts as inside, so the
    // borders belong to the region. The second coordinate of the point is z.
    EXPECT_TRUE(CheckPointInRegion(world, gate, {12, 6}));
    EXPECT_FALSE(CheckPointInRegion(world, gate, {FP::FromDouble(12.001), 6}));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(CheckPointInRegion(world, gate, GetRandomPointInRegion(world, gate, game.Sim.Random)));

    HideRegion(world, gate);
    game.Step();
    ASSERT_EQ(game.Outbox.Covers.size(), 1u);
    EXPECT_EQ(game.Outbox.Covers[0].Size, FVector2(4, 2));
    EnqueueRemoveRegionAction(game.Sim, gate);
    game.Step(2);
    EXPECT_TRUE(game.Outbox.Covers.empty());
}

} // namespace
} // namespace ZEVO::Testing
