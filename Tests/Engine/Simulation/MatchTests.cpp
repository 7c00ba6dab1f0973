/*
 * Plays whole matches on a small siege level, to victory, to defeat, and once more from a
 * recording. Siege lays out the level with or without defenders, and Play gives it the same orders
 * at the same points while collecting a hash for every frame. The recording test depends on that
 * list: the replayed game has to produce the same hashes from the recorded commands alone, without
 * calling Play.
 */
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Tests/Engine/Simulation/Support/Battlefield.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

// The type goes into the JSON unescaped, so it must be a plain name. Placed("Tower", -2, 1) gives
// the position [-2,0,1].
std::string Placed(const std::string& unitType, int x, int z)
{
    return R"({"UnitName": ")" + unitType + R"(", "Team": "PLAYER", "Rotation": [0,0,0,1], "Position": [)" +
           std::to_string(x) + ",0," + std::to_string(z) + "]}";
}

/// Two waves come down the road to the ship.
TestLevel Siege(bool defended, int seed = 7)
{
    // The fragment ends with a comma since further members follow it in the level's data.
    TestLevel level = BattleLevel(R"(
        "spawnPatterns": {"Loose": {"interval": {"min": 2, "max": 4}, "dispersal": {"min": 0.1, "max": 0.9}}},
        "spawnWaves": {
            "A": {"totalGold": 30, "spawnLanes": [{"routeName": "Road", "subWaves": [
                {"unitType": "Creep", "patternName": "Loose", "count": 3}]}]},
            "B": {"totalGold": 40, "bonusGold": 100, "spawnLanes": [{"routeName": "Road", "subWaves": [
                {"name": "Raiders", "unitType": "Raider", "patternName": "Loose", "count": 2},
                {"unitType": "Creep", "patternName": "Loose", "count": 2, "yieldGroup": ["Raiders"]}]}]}},)");
    // The ship is there in both variants and comes first, so each defender can simply add a comma
    // before itself.
    std::string units = Placed("Ship", 0, 12);
    if (defended) {
        for (const std::string& defender : {Placed("Tower", 2, 0), Placed("Tower", -2, 1), Placed("Tower", 2, 2),
                                            Placed("Coil", -2, 3), Placed("Hero", 5, 5), Placed("Sheep", 9, 9)})
            units += "," + defender;
    }
    level.GameEntityList = R"({"GameEntityList": [)" + units + "]}";
    level.RandomSeed = seed;
    return level;
}

/// Plays to the end as a player who sends the hero to the road and calls both waves. Gives every frame's hash.
std::vector<std::int32_t> Play(TestGame& game)
{
    std::vector<std::int32_t> hashes;
    game.StepUntil(
        [&] {
            // The condition also runs before the first step, so the list starts with the hash of
            // the untouched level. Orders given here take effect in a later frame than the hash
            // just stored.
            hashes.push_back(game.Hash());
            // The undefended level has no hero, and then no move is sent.
            const Entity hero = FindUnitByName(game.Sim, "Hero");
            if (game.Frame() == 5 && !hero.IsNull())
                game.Input().EnqueueCommandMoveToLocationAction(hero, {0, 0, 3});
            // Frame 20 calls the first wave, and a countdown of 20 calls the next one early, which
            // earns part of its bonus.
            if (game.Frame() == 20 || game.Sim.Spawn->CallWaveCountdown() == 20)
                game.Input().EnqueueStartWaves();
            return game.Sim.EndGame->GameEnded();
        },
        4000);
    return hashes;
}

TEST(WholeMatch, IsWonWhenTheLastEnemyIsGone)
{
    LogCapture log;
    TestGame game(Siege(true));
    Play(game);
    EXPECT_EQ(game.Sim.EndGame->GetEndStatusForPlayer(1), EndStatus::Victory);
    // Both waves' bounty, and the bonus for a call that lands 10 1/16 s into the countdown.
    EXPECT_NEAR(game.Gold().AsDouble(), 30 + 40 + 100 * (20 - 1 / 16.0) / 26, 0.01);
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

TEST(WholeMatch, IsLostOnceTheDeadShipIsRemoved)
{
    TestGame game(Siege(false));
    int deathFrame = 0;
    // Each death overwrites the frame, so the last one counts. Defeat comes 9 frames after it, not
    // with the death itself.
    game.Scripts.On("OnUnitDied", [&](const ScriptCall&) { deathFrame = game.Frame(); });
    Play(game);
    EXPECT_EQ(game.Sim.EndGame->GetEndStatusForPlayer(1), EndStatus::Defeat);
    EXPECT_EQ(game.Frame() - deathFrame, 9);
}

TEST(WholeMatch, ItsRecordingGivesEveryFramesHashAgain)
{
    TempDirectory folder;
    TestGame played(Siege(true));
    // The proxy is set before the first step, so that the recording has the match from its first
    // frame.
    played.Sim.Input->SetInputProxy(std::make_unique<LocalInputProxy>(
        LocalInputOptions{.Recording = true, .MapData = ReplayMapData(), .ReplayPath = folder / "match.zip"}));
    const std::vector<std::int32_t> hashes = Play(played);
    played.Sim.Input->Proxy().SaveReplay();

    // The record's map data is left at its defaults, so the seed comes from the level. Seed 8 must
    // give other hashes, which shows that the comparison can fail.
    for (const int seed : {7, 8}) {
        TestGame replayed(Siege(true, seed));
        replayed.Sim.Input->SetInputProxy(std::make_unique<ReplayInputProxy>(*ReplayFile::Load(folder / "match.zip")));
        std::vector<std::int32_t> again{replayed.Hash()};
        // Stepping to the same number of hashes, and not to the end of the game, keeps the lists
        // comparable when the other seed leads to a different match.
        while (again.size() < hashes.size()) {
            replayed.Step();
            again.push_back(replayed.Hash());
        }
        EXPECT_EQ(again == hashes, seed == 7);
    }
}

} // namespace
} // namespace ZEVO::Testing
