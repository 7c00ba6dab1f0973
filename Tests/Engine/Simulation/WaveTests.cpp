/*
 * Plays enemy waves in a small simulated game and checks gold, script calls, network messages,
 * spawn positions and indicators. Each test hands the fixture a piece of JSON with its waves,
 * moves time on in steps of a sixteenth of a second, and then reads the spawn system or the
 * records kept by the test game. Player commands are queued and take effect in the next step, so
 * the order of queueing, stepping and reading matters throughout. The last test uses the same
 * fixture without waves, for the units that a level places itself.
 */
#include "Engine/Data/Waves/Wave.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Input/PlayerCommands.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using testing::ElementsAre;

/// Roads 8 wide that run north. "Twin" lies half a unit beside "Road".
constexpr const char* Roads = R"({
    "Road": {"Route": [[[0,0,0], [8,0,0]], [[0,0,10], [8,0,10]], [[0,0,40], [8,0,40]]]},
    "Twin": {"Route": [[[0.5,0,0], [8.5,0,0]], [[0.5,0,40], [8.5,0,40]]]},
    "Far": {"Route": [[[50,0,0], [58,0,0]], [[50,0,40], [58,0,40]]]}})";

// The outer braces are left out so that the text can follow other wave settings, such as a bonus,
// inside one object.
constexpr const char* OneGrunt =
    R"("spawnLanes": [{"routeName": "Road", "subWaves": [{"unitType": "Grunt", "count": 1}]}])";

struct Waves : TestGame {
    // The waves are pasted inside the braces of "spawnWaves", so the text must be a list of named
    // members without braces of its own; an empty text gives a game without waves.
    explicit Waves(const std::string& waves, const std::string& entities = {})
        : TestGame({.Definitions = R"({
            "units": {"Grunt": {"components": {"health": {"maxHealth": 10}}},
                      "Bat": {"components": {"health": {"maxHealth": 30}, "unitStats": {"air": true}}}},
            "behaviors": {"Rage": {}},
            "spawnPatterns": {"Quarter": {"dispersal": {"min": 0.25, "max": 0.25}}},
            "spawn_pattern_groups": {"Trio": {"spawnGroupPattern": [{"unit": "Grunt"}, {"unit": "Grunt", "delay": 0.5, "offset": 2},
                                                           {"unit": "Bat", "delay": 1, "offset": -4}]}},
            "spawnWaves": {)" + waves +
                                   "}}",
                    .Waypoints = Roads,
                    .GameEntityList = entities})
    {
        // The indicator test reads its result straight after this step, without taking one of its
        // own.
        Step();
    }

    /// The second has a bonus of 100 and the default countdown of 30 s.
    static std::string Two()
    {
        return std::string(R"("A": {"bonusGold": 7, )") + OneGrunt + R"(}, "B": {"bonusGold": 100, )" + OneGrunt + "}";
    }

    // Goes through the player's input queue, unlike CallNextWave, which acts on the spawn system
    // directly.
    void Call()
    {
        Input().EnqueueStartWaves();
        Step();
    }

    // Starts the first wave and runs until the second one's countdown becomes current. The first
    // grunt is then on the field and stays there, which is why later counts include it.
    void ReachSecondWave()
    {
        Call();
        StepUntil([&] { return System.CurrentWaveId() == 2; });
    }

    // Enemies belong to player -1; the level entity test shows the same number for the team
    // "ENEMY".
    std::vector<Entity> Enemies() { return FindUnitsByPlayerId(Sim, -1, false); }

    // Refers into the simulation that the base class builds, and is bound after the base has been
    // constructed.
    SpawnSystem& System = *Sim.Spawn;
};

TEST(Waves, TheFirstPaysInAdvanceAndWaitsToBeCalled)
{
    Waves game(Waves::Two());
    // A full minute, twice the default countdown, shows that no timer starts the first wave.
    game.Step(60 * 16);
    EXPECT_EQ(game.System.Status(), SpawnStatus::NotStarted);
    // The 7 is the first wave's own bonus, paid before anyone has called it. It must not be paid
    // again on the call, so the gold is still 7 further down.
    EXPECT_EQ(game.Gold(), 7);
    EXPECT_TRUE(game.Enemies().empty());
    EXPECT_EQ(game.Sim.Queries->Waves().CurrentWaveId, 1);

    // Drops what was recorded while waiting, so that the indexes below count from the call.
    game.ClearRecords();
    game.ReachSecondWave();
    EXPECT_EQ(game.Enemies().size(), 1u);
    EXPECT_EQ(game.Gold(), 7);
    EXPECT_THAT(game.Scripts.Named("OnWaveCalled").at(0).Numbers, ElementsAre(30));
    EXPECT_TRUE(game.Outbox.Messages<CallWaveMessage>().empty());
    EXPECT_TRUE(game.Outbox.Messages<WaveStartMessage>().at(0).StartByCallWave);
    EXPECT_THAT(game.Host.Commands, ElementsAre("ConsumeEnergy"));

    game.StepUntil([&] { return game.System.Status() == SpawnStatus::Finished; });
    std::vector<std::string> reports;
    for (const ScriptCall& call : game.Scripts.Named("OnWaveStatusChange"))
        reports.push_back(std::to_string(int(call.Numbers[0])) + call.Texts[0]);
    // Each report joins the wave's number and its status. The final report carries 0 instead of a
    // wave number, although GetCurrentWaveId still answers 2 afterwards.
    EXPECT_THAT(reports, ElementsAre("1Spawning", "2CountDown", "2Spawning", "0Finished"));
    // The second wave started because its countdown ran out, so it is not marked as called.
    EXPECT_FALSE(game.Outbox.Messages<WaveStartMessage>().at(1).StartByCallWave);
    EXPECT_EQ(game.System.GetCurrentWaveId(), 2);
    EXPECT_TRUE(game.Sim.Queries->Waves().SpawningOrFinished);
}

TEST(Waves, TheBonusFallsAfterFourSeconds)
{
    // The full 100 holds for 4 s and then falls evenly to nothing at 30 s. At 17 s, 13 of those 26
    // s are left, which gives 100 * 13 / 26 = 50.
    for (const auto& [seconds, bonus] : {std::pair{2, 100}, {4, 100}, {17, 50}, {30, 0}}) {
        Waves game(Waves::Two());
        game.ReachSecondWave();
        // One step short, because Call takes a step itself: for 2 s that is 31 steps here and the
        // 32nd in Call.
        game.Step(seconds * 16 - 1);
        // Without this the call that started the first wave would be counted as well.
        game.ClearRecords();
        game.Call();
        EXPECT_EQ(game.Gold(), 7 + bonus) << seconds;
        // The comparison yields 1 or 0. At 30 s the countdown is over, so the command neither pays
        // nor reports a called wave.
        EXPECT_EQ(game.Scripts.Count("OnWaveCalled"), bonus > 0) << seconds;
    }
}

TEST(Waves, ACountdownCanBePausedOrMadeToWait)
{
    Waves game(Waves::Two());
    game.ReachSecondWave();
    game.System.TimerPaused = true;
    game.Step(100);
    // A paused timer stays at its full 30 s, however many steps pass.
    EXPECT_EQ(game.System.CallWaveCountdown(), 30);

    game.System.TimerPaused = false;
    game.System.DisableAutoSpawn = true;
    // 40 s outlast the countdown of 30 s. With automatic spawning off, the wave then waits in
    // NotStarted, as the first wave does, instead of spawning.
    game.Step(40 * 16);
    EXPECT_EQ(game.System.Status(), SpawnStatus::NotStarted);
    game.Call();
    // The unit appears one step after the one that handles the call.
    game.Step();
    EXPECT_EQ(game.Enemies().size(), 2u);
    // The countdown had already run out, so this late call earns no bonus on top of the first 7.
    EXPECT_EQ(game.Gold(), 7);
}

TEST(Waves, NothingIsLeftToCallOnceAScriptHasEndedThem)
{
    Waves game(Waves::Two());
    EXPECT_TRUE(game.System.CallNextWave());
    // The second direct call is refused although two waves are defined. The player's command that
    // follows then has nothing to start and raises no script event.
    EXPECT_FALSE(game.System.CallNextWave());
    game.Call();
    EXPECT_EQ(game.Scripts.Count("OnWaveCalled"), 0);
    EXPECT_EQ(game.System.Status(), SpawnStatus::Finished);
}

TEST(Waves, ScriptsAreAskedForTheWavesThatTheyAnnounced)
{
    Waves game(Waves::Two());
    // Announces two waves beyond the two defined ones, which makes the total of 4 checked below.
    // Their contents are requested later, one OnGenerateNextWave call per wave.
    game.System.AddDynamicSpawnWaves(2);
    game.Scripts.On("OnGenerateNextWave", [&](const ScriptCall& call) {
        // The handler passes back the number it was given, so that the contents are filed under
        // the wave that was asked for.
        game.System.AddDynamicSpawnWave(int(call.Numbers[0]),
                                        {.TotalGold = 60,
                                         .StartDelay = 1,
                                         .Groups = {{.RouteName = "Far", .Unit = "Bat", .Count = 2}},
                                         .Behaviors = {{"Rage", 1}}});
    });
    game.Call();
    game.StepUntil([&] { return game.System.Status() == SpawnStatus::Finished; });
    EXPECT_EQ(game.Scripts.Count("OnGenerateNextWave"), 2);
    EXPECT_EQ(game.System.TotalWaveCount(), 4);
    // Two defined waves of one grunt and two generated waves of two bats make 2 + 4 = 6.
    ASSERT_EQ(game.Enemies().size(), 6u);
    // The wave's gold is shared among its units: 60 over 2 bats is 30 each.
    EXPECT_NEAR(game.Get<UnitValueComponent>(game.Enemies().back()).Bounty.AsDouble(), 30, 1e-6);
    EXPECT_EQ(game.Buffer<PassiveBehaviorBufferElement>(game.Enemies().back()).size(), 1u);
}

TEST(Waves, AGroupSpawnsByDelayAndOffsetAndThenReleasesThoseThatYield)
{
    // "Last" is listed first but yields to "First", so it has to wait until the whole group is
    // out, and its own delay of 0.5 s starts after that.
    Waves game(R"("A": {"spawnLanes": [{"routeName": "Road", "subWaves": [
        {"name": "Last", "unitType": "Grunt", "count": 1, "initialDelay": 0.5, "yieldGroup": ["First"]},
        {"name": "First", "groupPattern": "Trio", "patternName": "Quarter", "count": 1}]}]})");
    game.Call();
    // Frames counts the steps since the previous spawn, not since the call.
    struct Spawn {
        int Frames;
        double X, Dispersal;
    };
    std::size_t count = 0;
    // Offsets are divided by the road's width of 8 and added to the pattern's 0.25: 0.25 + 2/8 =
    // 0.5 and 0.25 - 4/8 = -0.25. X is the dispersal times 8, so the bat stands at -2, beside the
    // road, without being clamped. The group's spawns fall on steps 1, 8 and 16, since delays
    // count from the start of the group; the last unit follows 9 steps later.
    for (const Spawn expected : {Spawn{1, 2, 0.25}, {7, 4, 0.5}, {8, -2, -0.25}, {9, 0, 0}}) {
        EXPECT_EQ(game.StepUntil([&] { return game.Enemies().size() > count; }), expected.Frames);
        const Entity unit = game.Enemies().at(count++);
        EXPECT_NEAR(game.Position(unit).x.AsDouble(), expected.X, 1e-3);
        EXPECT_NEAR(game.Get<WaypointsMoveComponent>(unit).Dispersal.AsDouble(), expected.Dispersal, 1e-3);
    }
}

TEST(Waves, ASpawnWithoutARouteIsSkipped)
{
    // Made before the game, so that messages logged while the game is being built are caught too.
    LogCapture log;
    Waves game(R"("A": {"spawnLanes": [{"routeName": "Nowhere", "subWaves": [{"unitType": "Grunt", "count": 1}]}]})");
    game.Call();
    game.Step();
    EXPECT_TRUE(log.Contains("its route is empty"));
    EXPECT_TRUE(log.Contains("Invalid waypoints data"));
    // A lane that cannot spawn must not hold up its wave, or the game would never reach its end.
    EXPECT_EQ(game.System.Status(), SpawnStatus::Finished);
    EXPECT_TRUE(game.Enemies().empty());
}

TEST(Waves, IndicatorsStandWhereRoutesComeIntoView)
{
    Waves game(R"("A": {"spawnLanes": [
        {"routeName": "Road", "subWaves": [{"unitType": "Grunt", "count": 1}]},
        {"routeName": "Twin", "affinity": "FIRE", "subWaves": [{"name": "B", "groupPattern": "Trio", "count": 1}]},
        {"routeName": "Far", "hideWaveIndicator": true, "subWaves": [{"name": "C", "unitType": "Grunt", "count": 1}]}]})");
    // Three lanes give one indicator: "Far" is hidden, and "Twin" starts only half a unit from
    // "Road", so the two are merged.
    ASSERT_EQ(game.System.WaveIndicators().size(), 1u);
    // A copy, because the indicators are rebuilt further down.
    const WaveIndicator merged = game.System.WaveIndicators()[0];
    // The position is the middle of "Road", (0 + 8) / 2 = 4, and not an average with "Twin". The
    // flyer and the affinity come from "Twin", so merging keeps what either lane contributes.
    EXPECT_EQ(merged.Position, FVector2(4, 0));
    EXPECT_TRUE(merged.HasFlyer);
    EXPECT_EQ(merged.Affinity, Views::SpawnLane::Types::Affinity::Fire);

    game.Host.Camera = VisibleArea{.CenterZ = 40, .Width = 40, .Height = 40};
    game.System.UpdateWaveIndicators();
    // The view reaches from z = 40 - 40/2 = 20 upwards, so the road enters it at z = 20. The
    // indicator's y holds the world's z.
    EXPECT_NEAR(game.System.WaveIndicators().at(0).Position.y.AsDouble(), 20, 0.2);
}

TEST(LevelEntities, ArePlacedForTheirOwnersAndFaultyOnesSkipped)
{
    LogCapture log;
    Waves game("", R"({"GameEntityList": [
        {"UnitName": "Grunt", "Position": [1,9,2], "Rotation": [0,0,0,2], "Team": "PLAYER"},
        {"UnitName": "Nobody", "Position": [0,0,0], "Rotation": [0,0,0,1]},
        {"UnitName": "Grunt", "Position": [5,0,0], "Rotation": [0,0,0,1], "Team": "ENEMY"},
        {"UnitName": "Grunt", "Position": [9,0,0], "Rotation": [0,0,0,1], "Team": "PLAYER", "Player": 2}]})");
    const std::vector<Entity> units = FindUnitsByName(game.Sim, "Grunt");
    std::vector<int> teams;
    for (const Entity unit : units)
        teams.push_back(game.Get<UnitComponent>(unit).TeamId);
    // Owners come out as 1 for a plain "PLAYER", -1 for "ENEMY", and the given number when
    // "Player" is set. The check is fatal because the first unit is used below.
    ASSERT_THAT(teams, ElementsAre(1, -1, 2));
    EXPECT_TRUE(game.Alive(units[0]));
    // The height of 9 in the entry is dropped and the unit stands on the ground.
    EXPECT_EQ(game.Position(units[0]), FVector(1, 0, 2));
    // Entries are counted from 0, so <1> is "Nobody", whose name has no definition. The entries
    // after it are still loaded.
    EXPECT_TRUE(log.Contains("Failed to load game entity, Skipped entry <1>"));
}

} // namespace
} // namespace ZEVO::Testing
