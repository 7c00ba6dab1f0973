/*
 * Plays small matches to settle when a game ends and for whom, what its end statistics hold, how
 * tower limits count and when mini map dots change. Apart from the distribution test, which calls
 * a free function on plain numbers, the tests build a Match, queue actions or edit components, and
 * then step the game so that the rule systems see the change. Results are read from those systems,
 * from the recorded script calls, from the outbox or from the captured log.
 */
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Input/PlayerCommands.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/Rules/MiniMapSystem.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Rules/TowerBuildLimitSystem.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using Platform::Json;
using testing::ElementsAre;

/// One wave of one grunt.
struct Match : TestGame {
    // Card 5 is limited twice, and the later entry, with limit 1 and the name Keep, is the one
    // that counts. Tower and Guard share that card, but only Tower is a STRUCTURE. The maximum
    // health of 200 and 40 is the base of the percentages expected below, so changing either
    // shifts those numbers.
    explicit Match(const TestGameSetup& setup = {})
        : TestGame({.Definitions = R"({
            "units": {"Grunt": {"components": {"health": {"maxHealth": 10}}},
                      "Ship": {"components": {"health": {"maxHealth": 200}, "behavior": {"behaviorType": "TD_SHIP"}}},
                      "Tower": {"cardId": 5, "miniMapConfig": {"showOnMiniMap": true, "circle": {"radius": 2}},
                                "components": {"unit": {"unitType": "STRUCTURE"}, "health": {"maxHealth": 40}}},
                      "Guard": {"cardId": 5}},
            "ingameSettings": {"towerBuildLimits": [{"cardId": 5, "buildLimit": 9},
                                                    {"cardId": 5, "buildLimit": 1, "cardName": "Keep"}]},
            "spawnWaves": {"A": {"spawnLanes": [{"routeName": "Road", "subWaves": [{"unitType": "Grunt", "count": 1}]}]}}})",
                    .Waypoints = R"({"Road": {"Route": [[[0,0,0], [8,0,0]], [[0,0,40], [8,0,40]]]}})"},
                   setup)
    {}

    /// Gives the grunt.
    Entity FinishWaves()
    {
        Step();
        Input().EnqueueStartWaves();
        // Spawning counts as finished while the grunt still stands, which lets a test decide when
        // the last enemy goes.
        StepUntil([&] { return Sim.Spawn->Status() == SpawnStatus::Finished; });
        // The grunt belongs to player -1. If nothing spawned, at(0) throws here instead of handing
        // an unusable entity to the test.
        return FindUnitsByPlayerId(Sim, -1, false).at(0);
    }

    // The removal is only queued at first and the step carries it out, together with whatever a
    // test queued before calling this.
    void Remove(Entity unit)
    {
        EnqueueRemoveUnitAction(Sim, unit, true);
        Step();
    }

    // Stats is bound through End, so End must stay declared before it.
    EndGameSystem& End = *Sim.EndGame;
    EndGameStatistics& Stats = End.Statistics;
};

// Marking the grunt dead is not enough: it holds up the victory until it is removed. No ship was
// spawned, so the ship's percentage stays 0.
TEST(EndGame, VictoryWaitsForTheWavesAndTheLastEnemysRemoval)
{
    Match game;
    const Entity grunt = game.FinishWaves();
    game.Get<UnitStatsComponent>(grunt).MarkDeath(true);
    game.Step();
    EXPECT_FALSE(game.End.GameEnded());

    game.Remove(grunt);
    ASSERT_TRUE(game.End.GameEnded());
    EXPECT_EQ(game.End.PlayerEndResults().at(1).Status, EndStatus::Victory);
    EXPECT_EQ(game.Stats.ShipHealthPercentage, 0);
}

TEST(EndGame, LosingTheShipOutweighsAVictoryInTheSameFrame)
{
    Match game;
    const Entity ship = game.Spawn("Ship");
    // FinishWaves steps the game as the argument is evaluated, but the grunt's removal stays
    // queued until Remove steps. Both removals therefore fall into one frame, where victory and
    // defeat are due at once.
    EnqueueRemoveUnitAction(game.Sim, game.FinishWaves(), true);
    game.Remove(ship);
    ASSERT_TRUE(game.End.GameEnded());
    EXPECT_EQ(game.End.GetEndStatusForPlayer(1), EndStatus::Defeat);
}

TEST(EndGame, DeclaredResultsEndTheGameInTheirFrameAndAreFinal)
{
    Match game;
    // Player 1 is given a victory and then a defeat within one frame, and the later declaration
    // stands.
    game.Scripts.On("Update", [&](const ScriptCall&) {
        game.End.EnqueueVictory();
        game.End.EnqueueDefeatForPlayer(1, "late");
        game.End.EnqueueVictoryForPlayer(2);
    });
    game.Step();
    EXPECT_TRUE(game.End.GameEnded());
    // The game has ended by now, so this victory leaves player 1's defeat and its data as they
    // were.
    game.End.EnqueueVictory();
    EXPECT_EQ(game.End.GetEndStatusForPlayer(1), EndStatus::Defeat);
    EXPECT_EQ(game.End.PlayerEndResults().at(1).Data, "late");

    LogCapture log;
    EXPECT_EQ(game.End.GetEndStatusForPlayer(2), EndStatus::Victory);
    // An unknown player gets Victory as the fallback along with the logged error, whereas player 2
    // has a declared result and logs nothing.
    EXPECT_EQ(game.End.GetEndStatusForPlayer(3), EndStatus::Victory);
    EXPECT_THAT(log.Errors, ElementsAre("Failed to get end status for player. Unknown player ID: 3."));
}

TEST(EndGame, WithoutDetectionTheScriptsAreToldOnce)
{
    Match game;
    game.End.DisableGameEndDetection();
    const Entity ship = game.Spawn("Ship");
    // Removing the grunt meets the condition for a victory and removing the ship that for a
    // defeat. The scripts still hear of an end once, and no result is stored.
    game.Remove(game.FinishWaves());
    game.Remove(ship);
    game.Step(3);
    ASSERT_EQ(game.Scripts.Count("OnGameEnd"), 1);
    EXPECT_THAT(game.Scripts.Named("OnGameEnd")[0].Numbers, ElementsAre(1));
    EXPECT_TRUE(game.End.PlayerEndResults().empty());

    // The ship is still gone when detection returns, so the next step stores the defeat although
    // no enemy is left either.
    game.End.EnableGameEndDetection();
    game.Step();
    EXPECT_EQ(game.End.PlayerEndResults().at(1).Status, EndStatus::Defeat);
}

TEST(EndGame, TheDevelopersSwitchesEndItEvenWithoutDetection)
{
    for (const bool win : {true, false}) {
        Match game;
        game.End.DisableGameEndDetection();
        // LoseFlag is set in both rounds, so the first round also shows that WinFlag takes
        // precedence.
        game.Host.Switches = {.WinFlag = win, .LoseFlag = true};
        game.Step();
        EXPECT_EQ(game.End.PlayerEndResults().at(1).Status, win ? EndStatus::Victory : EndStatus::Defeat);
    }
}

TEST(EndGameStats, FollowTheGameUntilItEnds)
{
    Match game;
    const Entity ship = game.Spawn("Ship"), hurt = game.Spawn("Tower", FP(5) / 4, FP(-1) / 32),
                 lost = game.Spawn("Tower");
    // Left averages its units: 30 of 40 is 75% and the untouched tower 100%, which gives 87.5, cut
    // to 87. Once the second tower is gone it counts as 0, so 75 / 2 = 37.5 becomes 37. A null
    // unit counts as 100.
    game.Stats.RecordUnitHpPercentage("Left", hurt);
    game.Stats.RecordUnitHpPercentage("Left", lost);
    game.Stats.RecordUnitHpPercentage("Nobody", {});
    game.Stats.RecordUnitsTotalHp("Total", {"Tower", "Ship"});
    game.Stats.RecordUnitHps("Towers", {"Tower"});
    game.Sim.Shared->SetPlayerGold(1, 30);
    // Spending 10.5 of 30 leaves 19.5. Both amounts are reported without their fraction, as 19 and
    // 10.
    game.Sim.Shared->AddPlayerGold(1, FP(-21) / 2);
    game.Get<UnitHealthComponent>(ship).CurHealth = 99;
    game.Get<UnitHealthComponent>(hurt).CurHealth = 30;
    game.Step();
    EXPECT_EQ(game.End.GetEndGameStats().At("Left"), 87);

    // The game ends in the step that removes the lost tower. The hurt one goes a step later and so
    // keeps its 30 health in the statistics: Total is 99 + 30 = 129. A value recorded by hand
    // after the end is still added.
    game.End.EnqueueVictory();
    game.Remove(lost);
    game.Remove(hurt);
    game.Stats.RecordBooleanValue("Late", true);
    const Json& stats = game.End.GetEndGameStats();
    EXPECT_EQ(game.Stats.ShipHealthPercentage, 49);
    EXPECT_EQ(stats.At("Engine Ship Stats - Current HP"), 99.0);
    EXPECT_EQ(stats.At("Left"), 37);
    EXPECT_EQ(stats.At("Nobody"), 100);
    EXPECT_EQ(stats.At("Total"), 129.0);
    EXPECT_EQ(stats.At("Towers"),
              Json::Parse(R"-([{"Name": "Tower", "CurHealth": 30.0, "MaxHealth": 40.0, "Location": "(1.2, 0)"}])-"));
    EXPECT_EQ(stats.At("Player Gold Stats: Current"), 19);
    EXPECT_EQ(stats.At("Player Gold Stats: Total Spent"), 10);
    EXPECT_TRUE(stats.Find("Late") && stats.Find("Mana Consumed"));
}

TEST(EndGameStats, AnOverwrittenShipAndATakenNameStay)
{
    Match game;
    const Entity ship = game.Spawn("Ship");
    game.Get<UnitHealthComponent>(ship).CurHealth = 20;
    game.Step();
    // The overwrite of 150 reads as 100 at the end, and the ship's own 20 of 200 no longer counts.
    game.Stats.OverwriteShipHp(150);
    EXPECT_FALSE(game.Stats.RecordShipHp());

    LogCapture log;
    game.Stats.RecordUnitsTotalHp("Hull", {"Ship"});
    // The first collector keeps the name, so Hull remains the total of 20 and does not turn into a
    // percentage.
    game.Stats.RecordUnitHpPercentage("Hull", ship);
    EXPECT_THAT(log.Errors, ElementsAre("The stats name Hull is already used for TotalHpCollector"));
    EXPECT_EQ(game.End.GetEndGameStats().At("Hull"), 20.0);
    EXPECT_EQ(game.Stats.ShipHealthPercentage, 100);
}

TEST(EndGameStats, DistributionsGiveTheFirstValueToReachEachPercentile)
{
    Json stats;
    CollectDistributionStats("None", {}, stats);
    // Each pair is a value and how often it occurred, 1000 samples in all. The running counts are
    // 500, 900, 998 and 1000, so 50% is reached at 10, 90% at 20, 99% (990) at 30 and 99.9% (999)
    // at 40. The average is 16020 / 1000. An empty list yields its length alone.
    CollectDistributionStats("Fps", {{10, 500}, {20, 400}, {30, 98}, {40, 2}}, stats);
    EXPECT_EQ(stats, Json::Parse(R"({"NoneLength": 0, "FpsLength": 1000, "FpsAvg": 16.02, "FpsMin": 10, "FpsMax": 40,
                                     "Fps999": 40, "Fps99": 30, "Fps90": 20, "Fps50": 10})"));
}

TEST(TowerLimits, CountACardsStructuresInEveryFrame)
{
    Match game;
    TowerBuildLimitSystem& system = *game.Sim.TowerLimits;
    // The limit becomes 1 + 2 = 3. Two towers use it and the Guard does not, so one is left.
    system.IncreaseTowerBuildLimit(2);
    const Entity tower = game.Spawn("Tower");
    game.Spawn("Tower");
    game.Spawn("Guard");
    game.Step();
    const auto& limit = system.Limits().at(5);
    EXPECT_EQ(limit.Name, "Keep");
    EXPECT_EQ(limit.Available(), 1);

    // A limit of 2 with two towers standing is used up at once, without a step. The later change
    // by -2 brings it to 0, and a limit of 0 does not limit.
    system.IncreaseTowerBuildLimit(-1);
    EXPECT_TRUE(limit.Limited());
    game.Remove(tower);
    EXPECT_FALSE(limit.Limited());
    system.IncreaseTowerBuildLimit(-2);
    EXPECT_FALSE(limit.Limited());

    Match alone({.Options = {.NoTolvane = true}});
    alone.Step();
    EXPECT_TRUE(alone.Sim.TowerLimits->Limits().empty());
}

TEST(MiniMap, IsOffUntilEnabledAndThenDotsFollowTheLiving)
{
    Match game;
    const Entity dying = game.Spawn("Tower", 3, 4), leaving = game.Spawn("Tower");
    game.Spawn("Grunt");
    game.Step();
    EXPECT_FALSE(game.Sim.World.Has<MiniMapComponent>(dying));

    game.Sim.MiniMap->Enabled = true;
    game.Step();
    // This tower is only marked dead while the other is really removed, yet both end with a
    // Remove. The grunt has no mini map settings and never gets a dot.
    game.Get<UnitStatsComponent>(dying).MarkDeath(true);
    game.Remove(leaving);
    game.Step();
    std::vector<MiniMapDot::Change> changes;
    for (const MiniMapDot& dot : game.Outbox.MiniMapDots)
        changes.push_back(dot.Type);
    using enum MiniMapDot::Change;
    ASSERT_THAT(changes, ElementsAre(Create, Create, Move, Move, Remove, Remove));
    EXPECT_EQ(game.Outbox.MiniMapDots[0].Position, FVector2(3, 4));
}

} // namespace
} // namespace ZEVO::Testing
