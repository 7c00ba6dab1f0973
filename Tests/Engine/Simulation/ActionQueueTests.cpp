/*
 * Drives the queue of actions and the group of systems of a simulated game from outside and checks
 * what comes out, mostly as the texts of recorded script calls. A test queues actions or player
 * input, steps the game, which drains the queue, and compares the calls in order. The first tests
 * cover the limit on a drain, the actions it discards and the two scripting sides. The others look
 * at the frame's random draws, at which systems a world holds and when they want to run, and at
 * the shared settings and players.
 */
#include "Engine/Simulation/Actions/ActionSystem.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Actions/FrameContext.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Fills the queue with harmless actions. Each one that is executed makes one OnGenerateNextWave
// call, so counting those calls tells how far a drain got.
void QueueEvents(TestGame& game, int count)
{
    for (int i = 0; i < count; ++i)
        EnqueueGenerateNextWave(game.Sim, i);
}

// Keeps the order of the group, so a comparison with ElementsAre checks the order of the systems
// as well as their presence.
std::vector<std::string> NamesOf(const Platform::SystemGroup& group)
{
    std::vector<std::string> names;
    for (const Platform::System* system : group.Members())
        names.push_back(system->Name());
    return names;
}

TEST(ActionQueue, WhatHandlersQueueRunsInTheSameDrainAndWhatTheUpdateQueuesInTheNext)
{
    TestGame game("{}");
    // Update comes after the drain of its frame, so the end of the game that it queues shows up
    // one step later.
    game.Scripts.On("Update", [&](const ScriptCall&) { EnqueueGameEndEvent(game.Sim, true); });
    EnqueueAddGold(game.Sim, 1, 20);
    EnqueueSetGold(game.Sim, 1, 5);
    EnqueueAddGold(game.Sim, 7, 1);
    EnqueueWaveStatusChange(game.Sim, 2, SpawnStatus::CountDown);
    game.Step();
    // The gold calls are queued by the handlers of the first two actions, behind the wave status
    // that was already waiting, and therefore come last. Gold goes from 0 to 20 and is then set to
    // 5, a change of -15. Player 7 produces no call.
    EXPECT_THAT(game.Scripts.Texts(),
                ElementsAre("OnWaveStatusChange(2, CountDown)", "OnGoldChanged(1, 20)", "OnGoldChanged(1, -15)"));
    // Once for the step, although the gold changed twice.
    EXPECT_EQ(game.Host.BindingUpdates, 1);

    game.ClearRecords();
    game.Step();
    EXPECT_THAT(game.Scripts.Texts(), ElementsAre("OnGameEnd(1)"));
}

TEST(ActionQueue, TheGuardAllowsAThousandActionsOrTenTimesTheLongestDrain)
{
    struct Case {
        int earlier;
        bool disabled;
        int executed;
    };
    // The limit is the larger of 1000 and ten times the longest earlier drain: 300 actions before
    // allow 3000 now. With the limit switched off, all 3500 run.
    for (const Case c : {Case{0, false, 1000}, Case{300, false, 3000}, Case{0, true, 3500}}) {
        TestGame game("{}");
        game.Sim.Actions->DisableActionLimitPerFrame = c.disabled;
        QueueEvents(game, c.earlier);
        game.Step();
        // Drops the calls of the earlier drain, so that the count below covers the second one
        // alone.
        game.ClearRecords();

        LogCapture log;
        QueueEvents(game, 3500);
        game.Step();
        EXPECT_EQ(game.Scripts.Count("OnGenerateNextWave"), c.executed);
        // This count covers both steps. A drain that is cut off skips the Update of its frame,
        // which leaves the one from the first step.
        EXPECT_EQ(game.Scripts.Updates, c.disabled ? 2 : 1);
        EXPECT_EQ(log.Contains("Actions executed exceed per-frame limit"), !c.disabled);
        // What lies beyond the limit is thrown away and not kept for the next frame.
        EXPECT_THAT(game.Sim.Actions->Pending(), IsEmpty());
    }
}

TEST(ActionQueue, DrainsCutOffInEveryFrameAreReportedTenTimesThenOnceThatTheOthersAreNot)
{
    TestGame game("{}");
    LogCapture log;
    for (int frame = 0; frame < 30; ++frame) {
        // The limit stays at 1000 in all 30 frames, so a drain that was cut off does not count as
        // a longest one; otherwise the second frame would be allowed 10000 and run all its 1500.
        QueueEvents(game, 1500);
        game.Step();
    }
    EXPECT_EQ(game.Scripts.Count("OnGenerateNextWave"), 30 * 1000);
    EXPECT_EQ(std::ranges::count_if(log.Errors,
                                    [](const std::string& line) {
                                        return line.find("Actions executed exceed per-frame limit (1000 >= 1000)") !=
                                               std::string::npos;
                                    }),
              10);
    // Ten reports and this single notice cover the 30 frames; the remaining ones are cut off
    // silently.
    EXPECT_EQ(std::ranges::count(log.Errors, "More than 10 frames' actions were cut off; the others are not reported."),
              1);
}

TEST(ActionQueue, TheTextsOfDiscardedActionsGoWithThem)
{
    TestGame game("{}");
    LogCapture log;
    for (const char* text : {"lost", "kept"}) {
        // In the first round 1000 actions use up the limit, so the four with texts behind them are
        // discarded. The second round queues nothing in front, and its texts get through.
        QueueEvents(game, game.Frame() == 0 ? 1000 : 0);
        game.ClearRecords();
        game.Input().EnqueueTextCommand(text, 1);
        game.Input().EnqueueSimulationCommandEvent(1, text);
        game.Input().EnqueueRunTriggerCallback(4, std::string(text));
        game.Input().EnqueueKeyMappedEvent(std::array{MappedKeyEvent{text, KeyEventType::Up}}, 1);
        game.Step();
    }
    // A text left behind by the first round would appear here as "lost" in place of "kept".
    EXPECT_THAT(game.Scripts.Texts(), ElementsAre("OnTextCommand(kept, 1)", "OnSimulationCommand(1, kept)",
                                                  "RunTriggerCallback(4, kept)", "OnKeyMappedEvent(kept, 1, 1)"));
}

TEST(ActionQueue, AnActionWithoutAHandlerThrowsAndLeavesTheRestForTheNextFrame)
{
    TestGame game("{}");
    // Queued directly, because this type has no handler to run it.
    EnqueueAction(game.Sim, {.Type = ActionType::SpawnUnit});
    EnqueueGenerateNextWave(game.Sim, 3);
    EXPECT_THAT([&] { game.Step(); },
                testing::ThrowsMessage<std::invalid_argument>(HasSubstr("Unhandled action type: SpawnUnit")));
    EXPECT_THAT(game.Scripts.Calls, IsEmpty());
    // The action that threw has already left the queue. If it had stayed, this step would throw
    // again and never reach the wave.
    game.Step();
    EXPECT_THAT(game.Scripts.Texts(), ElementsAre("OnGenerateNextWave(3)"));
}

TEST(ActionQueue, GameEventsReachBothSidesAndInputsOnlyTheSimulation)
{
    // Declared before the game, which is given its address, so that it is destroyed after the
    // game.
    RecordingScripts presentation;
    TestGame game(R"({"units": {"Hero": {}}})");
    const Entity hero = game.Spawn("Hero");
    game.Step();
    // Removes the calls that spawning the hero and the first step have left.
    game.ClearRecords();

    LogCapture log;
    // From here on both sides are recorded, and each gets its own Initialize call.
    game.Sim.Actions->SetScriptingSystem(&game.Scripts, &presentation);
    EnqueueGameEndEvent(game.Sim, false);
    EnqueuePresentationCommandEvent(game.Sim, 1, "mine");
    EnqueuePresentationCommandEvent(game.Sim, 2, "theirs");
    PlayerCommands& input = game.Input();
    // The hero has no ability 99. That ends in a log entry and not in a script call.
    input.EnqueueActivateAbilityEvent(hero, 99);
    input.EnqueueJoystickEvent(2, 0.5f, -1, 1);
    input.EnqueueJoystickButtonUpEvent(3, 1);
    input.EnqueueSwipeTouchDownEvent(3, 2, 1);
    input.EnqueueMouseButtonDownEvent(1, {}, {4, 0, 5}, 1);
    // A newer text replaces one that waits, so the second action finds none.
    input.EnqueueTextCommand("one", 1);
    input.EnqueueTextCommand("two", 1);
    game.Step();

    EXPECT_THAT(game.Scripts.Texts(), ElementsAre("Initialize()", "OnGameEnd(0)", "OnJoystick(2, 0.5, -1, 1)",
                                                  "OnJoystickButton(3, 1, 1)", "OnSwipeTouchDown(3, 2, 1)",
                                                  "OnMouseButton(1, 0, #0, (4 0 5), 1)", "OnTextCommand(two, 1)"));
    // The command was queued after the end of the game but arrives before it, so it does not wait
    // for its turn in the queue. The one for player 2 is not passed on, and neither is any of the
    // input.
    EXPECT_THAT(presentation.Texts(), ElementsAre("EnqueuePresentationCommand(mine)", "Initialize()", "OnGameEnd(0)"));
    EXPECT_EQ(presentation.Updates, 0);
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("unknown ability 99")));
}

TEST(FrameContext, TakesADrawForItsRandomStateAndOneForItsEvaluator)
{
    TestGame game(TestLevel{.RandomSeed = 42});
    // A second generator with the same seed predicts the game's draws. SeededFrom takes one per
    // frame from it, and the Next below stands for the evaluator's.
    FRandom expected(42);
    for (int frame = 0; frame < 2; ++frame) {
        game.Sim.Frame->Begin(game.Sim);
        EXPECT_EQ(game.Sim.Frame->Random.State, XorShift::SeededFrom(expected).State);
        expected.Next();
    }
    // After two frames both generators must be at the same place. One draw too many or too few in
    // Begin would make these values differ.
    EXPECT_EQ(game.Sim.Random.Next(), expected.Next());
}

TEST(GameWorld, TheCheckPointStandsBeforeTheCleanUpAndOnlyWhereItIsNeeded)
{
    EXPECT_FALSE(TestGame("{}").Sim.CheckPoint);

    // Prepare changes the shared data before the world is created from it, which is when the check
    // point system is added or left out.
    TestGame match({}, {.Prepare = [](Data::SharedData& data) { data.IsMultiplayer = true; }});
    const std::vector<std::string> names = NamesOf(match.Worlds.GetSimulationSystemGroup());
    // Only the end of the list is compared, so systems added further ahead do not disturb this
    // test.
    EXPECT_THAT(std::vector(names.end() - 3, names.end()),
                ElementsAre("EndGameCheckPointSystem", "SimpleEntityCleanupSystem", "EndSimulationEcbSystem"));
}

// Asks the systems without running them, and keeps the order of the group.
std::vector<std::string> WantingAnUpdate(const Platform::SystemGroup& group)
{
    std::vector<std::string> names;
    for (const Platform::System* system : group.Members()) {
        if (system->WantsUpdate())
            names.push_back(system->Name());
    }
    return names;
}

TEST(GameWorld, ASystemWithQueriesWaitsForAnEntityThatOneOfThemMatches)
{
    TestGame game({.Definitions = R"({"units": {"Troll": {}}})"});
    Platform::SystemGroup& group = game.Worlds.GetSimulationSystemGroup();
    // Those without queries, those that always update, and the two that draw from the game's generator every frame.
    EXPECT_THAT(WantingAnUpdate(group),
                ElementsAre("SharedDataSystem", "InputSystem", "SpawnSystem", "EffectSystem", "EffectSystemBarrier",
                            "ActionSystem", "ActionSystemBarrier", "UpgradeSystem", "BehaviorSystemBarrier",
                            "SimpleMovementTargetingSystem", "SimpleLocalAvoidanceSystem", "CollisionStateManageSystem",
                            "SimpleHealthSystem", "EndGameSystem", "EndSimulationEcbSystem"));

    game.Spawn("Troll");
    // No step is needed in between: the queries match as soon as the unit exists.
    const std::vector<std::string> wanting = WantingAnUpdate(group);
    for (const char* name :
         {"WeaponSystem", "AbilitySystem", "PassiveBehaviorSystem", "InterpolationInitializationSystem",
          "BehaviorSystem", "RegenerationSystem", "PathfindingSystem", "MoveSystem", "TurningSystem", "MoverSystem",
          "GridPartitionSystem", "MiniMapSystem", "TagSystem", "TowerBuildLimitSystem"})
        EXPECT_THAT(wanting, Contains(name)) << "with a unit";
    // The counterpart of the list above: an ordinary unit has nothing for these to work on, so
    // they stay idle.
    for (const char* name : {"SimpleDamageCleanupSystem", "HitSystem", "TimerSystem", "RegionSystem", "ForceSystem",
                             "SimpleMoveSystem", "CollisionSystem", "SimpleLootSystem", "SimpleEntityCleanupSystem"})
        EXPECT_THAT(wanting, Not(Contains(name))) << "with an ordinary unit alone";
}

TEST(GameWorld, TheSimpleWorldPlacesUnitsAndRunsNoRules)
{
    TestGame game({.Definitions = R"({"units": {"Troll": {"references": {"tagList": [{"name": "Big", "count": 1}]},
                      "components": {"health": {"maxHealth": 9, "startHealth": 1, "regeneration": 16}}}}})"},
                  {.Kind = WorldKind::Simple});
    EXPECT_THAT(NamesOf(game.Worlds.GetSimulationSystemGroup()),
                ElementsAre("ActionSystem", "SharedDataSystem", "InputSystem", "ActionSystemBarrier",
                            "GridPartitionSystem", "InterpolationInitializationSystem", "EndSimulationEcbSystem"));
    const Entity troll = game.Spawn("Troll");
    // The troll starts at 1 of 9 health with regeneration 16. In a world without the regeneration
    // system it is still at 1 after three steps.
    game.Step(3);
    EXPECT_EQ(game.Health(troll), 1);
}

TEST(GameWorld, AFailureHalfWayThroughCreationLetsGoOfTheLevel)
{
    std::shared_ptr<Data::SharedData> data = LoadSharedData("{}");
    // Three bytes that are no usable path data make the creation fail when some systems already
    // exist.
    data->PathFindingData = {1, 2, 3};
    // Set so that its removal can be observed: it is gone afterwards only if a system that had
    // been made was also destroyed.
    data->IsAdsReady = [] { return true; };
    EXPECT_THROW(GameWorld("Broken", data), std::runtime_error);
    // The test's own pointer is the only one left, so the failed world keeps no share in the
    // level.
    EXPECT_EQ(data.use_count(), 1);
    EXPECT_FALSE(data->IsAdsReady) << "the systems that were made before the failure are destroyed";
}

TEST(SharedDataSystem, HandsTheProjectsSettingsOn)
{
    TestGame plain("{}");
    EXPECT_FALSE(plain.Host.Canvas);
    EXPECT_TRUE(plain.Host.Graphics.UseLegacyShadow);
    EXPECT_FLOAT_EQ(plain.Host.Graphics.SimpleShadowColor[0], 0.2f);

    TestGame game({.ProjectSettings = R"({"canvas": {"referenceWidth": 800}, "graphics": {"useLegacyLighting": false},
                                          "game": {"simulationFrameRate": "FPS_32"}})"},
                  {});
    // The width comes from the settings and the height, which they leave out, is the default of
    // 750. Without a canvas section the host gets no canvas at all.
    EXPECT_EQ(game.Host.Canvas, std::pair(800, 750));
    // The shadow follows the setting for the lighting, which is the only one given here.
    EXPECT_FALSE(game.Host.Graphics.UseLegacyShadow);
    // At 32 frames a second, 32 steps make exactly one second of game time.
    game.Step(32);
    EXPECT_EQ(ClockOf(game.Sim).GameTime, 1);
}

TEST(SharedDataSystem, OnlyTheSimulationsLookUpAddsAPlayer)
{
    TestGame game({}, {.Prepare = [](Data::SharedData& data) { data.PlayerCount = 2; }});
    SharedDataSystem& players = *game.Sim.Shared;
    EXPECT_EQ(players.GetPlayerTeamId(2), 2);
    EXPECT_EQ(players.GetPlayerTeamId(-1), -1);

    // The order matters: these three must fail while player 5 is unknown. GetPlayerInfo then adds
    // the player with a team equal to the id, after which the same SetPlayerTeamId succeeds.
    EXPECT_FALSE(players.FindPlayerInfo(5));
    EXPECT_FALSE(players.AddPlayerGold(5, 1));
    EXPECT_FALSE(players.SetPlayerTeamId(5, 1));
    EXPECT_EQ(players.GetPlayerInfo(5).Team, 5);
    EXPECT_TRUE(players.SetPlayerTeamId(5, 1));
}

} // namespace
} // namespace ZEVO::Testing
