/*
 * Checks that data upgrades change a game data file as intended, called first from C++, then from
 * Lua, and last through the hooks that a level's player uses. Small JSON files are built in
 * memory, upgraded in place, and read back through the file's views. The Lua tests hold the same
 * file through a shared pointer, so a change made on one side is seen on the other. Several tests
 * add up upgrades on one file, so the order of their steps decides the expected numbers.
 */
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Definitions/unit.view.h"
#include "Engine/Definitions/upgrade.view.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Game/Shell/Level/GameController.h"
#include "Game/Shell/Lua/DataManagerBindings.h"
#include "Game/Shell/Lua/LuaRoutines.h"
#include "Game/Shell/Lua/NativeDataAccess.h"
#include "Game/Shell/Services/DataManager.h"
#include "Game/Shell/Services/SimulationManager.h"
#include "Platform/Lua/State.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Game/Shell/Lua/LuaStage.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

#include <thread>

namespace ZEVO::Testing {
namespace {

namespace Lua = Platform::Lua;
namespace Views = Engine::ProtoNativeWithParent;
using Engine::Common::FP;
using Tolvane::DataManager;

/// A soldier with a level and a minimap size, and one data upgrade of the given field upgrades at `level`.
std::shared_ptr<Engine::Native::NativeDataFile> UpgradedFile(int level, std::string_view fieldUpgrades)
{
    // The upgrades are pasted as raw JSON between the brackets: one object, several separated by
    // commas, or an empty string for an upgrade with no fields to change. The starting values 4,
    // "Sol" and 10 are what the expected results below are counted from.
    return MakeDataFile({R"({"units": {"Soldier": {"level": 4, "displayName": "Sol",
                                                   "miniMapConfig": {"sprite": {"size": 10}}}},
                             "dataUpgrades": {"Rank": {"level": )" +
                         std::to_string(level) + R"(, "upgrades": [)" + std::string(fieldUpgrades) + "]}}}"});
}

// Reads through the views on each call, so it sees the value after an upgrade has changed the file
// in place.
double SpriteSize(const Engine::Native::NativeDataFile& file)
{
    return file.Units().Find("Soldier").MiniMapConfig().Sprite().Size();
}

// The gain counts once per level. ADDITIVE at level 3 gives 10 + 0.5 * 3 = 11.5, and SCALED at
// level 2 multiplies by 1 + 0.1 * 2. SET ignores the level and takes the given value; with no
// value given it leaves the 10. At level 0 an additive gain adds nothing.
TEST(DataUpgrades, ChangeTheNamedFieldByItsGainAtTheUpgradesLevel)
{
    struct Case {
        int level;
        std::string upgrade;
        double size;
    };
    // Paths name fields in snake case, although the JSON above writes miniMapConfig, and a map's
    // key such as Soldier is a step of its own.
    const std::string path = R"("path": ["units", "Soldier", "mini_map_config", "sprite", "size"])";
    for (const Case& c : {
             Case{3, R"({"valueType": "ADDITIVE", "valueGainsPerLevel": 0.5, )" + path + "}", 11.5},
             // 1 + 0.2 in single precision.
             Case{2, R"({"valueType": "SCALED", "valueGainsPerLevel": 0.1, )" + path + "}",
                  10 * static_cast<double>(1.0f + 0.1f * 2)},
             Case{2, R"({"valueType": "SET", "floatValue": 2.5, )" + path + "}", 2.5},
             Case{2, R"({"valueType": "SET", )" + path + "}", 10},
             Case{0, R"({"valueType": "ADDITIVE", "valueGainsPerLevel": 0.5, )" + path + "}", 10},
         }) {
        // A new file for each case, since upgrades change the file in place and would otherwise
        // add up from case to case.
        const auto file = UpgradedFile(c.level, c.upgrade);
        DataManager::ApplyAllDataUpgrades(*file);
        EXPECT_DOUBLE_EQ(SpriteSize(*file), c.size) << c.upgrade << " at level " << c.level;
    }

    // SET also works on text, with the value taken from stringValue.
    const auto named = UpgradedFile(1, R"({"valueType": "SET", "stringValue": "Ada",
                                           "path": ["units", "Soldier", "display_name"]})");
    DataManager::ApplyAllDataUpgrades(*named);
    EXPECT_EQ(named->Units().Find("Soldier").DisplayName().ToString(), "Ada");
}

// Covers three ways for a path to fail: a field name that does not exist, a map key that is not
// there, and a path that ends at something other than a primitive field. The messages differ, so
// they are compared whole.
TEST(DataUpgrades, AnInvalidPathStopsAtItsUpgradeAndSaysWhy)
{
    struct Case {
        std::string path, error;
    };
    for (const Case& c : {
             Case{R"(["unitz", "Soldier", "level"])",
                  "Invalid tolvane data upgrade path: unitz in unitz.Soldier.level cannot be found in descriptor."},
             Case{R"(["units", "Nobody", "level"])", "Invalid tolvane data upgrade path: Nobody in units.Nobody.level"},
             Case{R"(["units", "Soldier", "dependent_units"])",
                  "Invalid tolvane data upgrade path: units.Soldier.dependent_units is not pointing at a primitive "
                  "field."},
         }) {
        // The first upgrade is valid and raises the level by 1 * 2, from 4 to 6. The second one
        // carries the bad path, so the file is left between the two.
        const auto file = UpgradedFile(
            2, R"({"valueType": "ADDITIVE", "valueGainsPerLevel": 1, "path": ["units", "Soldier", "level"]},
                  {"valueType": "ADDITIVE", "valueGainsPerLevel": 1, "path": )" +
                   c.path + "}");
        // Reaching the line after the call means that nothing was thrown, which is reported as a
        // failure. The level is checked after the catch, so the loop goes on with the next case
        // either way.
        try {
            DataManager::ApplyAllDataUpgrades(*file);
            ADD_FAILURE() << c.path;
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), c.error);
        }
        // The upgrade before the failing one stays applied.
        EXPECT_EQ(file->Units().Find("Soldier").Level(), 6);
    }
}

// Joins two helpers that need no upgrade entries: one appends a limit, the other applies a
// function to a number and returns it in the type it came in.
TEST(DataUpgrades, TowerBuildLimitsAreAppendedAndWholeNumbersRoundDown)
{
    const auto file = UpgradedFile(1, "");
    // The same card is given twice with different limits. Both entries stay, in the order added,
    // so index 1 holds the 3 and the earlier 2 is not replaced.
    DataManager::AddTowerBuildLimit(*file, 7, 2, "Archer");
    DataManager::AddTowerBuildLimit(*file, 7, 3, "Archer");
    const auto limits = file->IngameSettings().TowerBuildLimits();
    ASSERT_EQ(limits.Count(), 2);
    EXPECT_EQ(limits[1].BuildLimit(), 3);
    EXPECT_EQ(limits[1].CardName().ToString(), "Archer");

    // Integers come back as integers, rounded toward minus infinity: 7 / 2 = 3.5 gives 3, and -7 /
    // 2 = -3.5 gives -4, where a plain C++ division would give -3. Floats and doubles keep their
    // fraction. std::get throws if the result holds another type than the one asked for, so the
    // type is checked too.
    const auto halve = [](FP value) { return value / FP(2); };
    EXPECT_EQ(std::get<std::int32_t>(DataManager::OperateAsDouble(7, halve)), 3);
    EXPECT_EQ(std::get<std::int32_t>(DataManager::OperateAsDouble(-7, halve)), -4);
    EXPECT_EQ(std::get<float>(DataManager::OperateAsDouble(1.5f, halve)), 0.75f);
    EXPECT_EQ(std::get<double>(DataManager::OperateAsDouble(-7.0, halve)), -3.5);
}

// The soldier's level is the running total of this test: 4 at first, 6 after one field upgrade at
// level 2, 9 after the whole upgrade at level 3, and 12 after the background run.
TEST(DataUpgrades, TheLuaGameCodeReachesTheHelpersThroughTheHost)
{
    Lua::State state{Lua::Libraries::Standard};
    // Shared with the Lua object made from it below, so the C++ checks at the end read what Lua
    // has changed.
    const std::shared_ptr<Engine::Native::NativeDataFile> file =
        UpgradedFile(3, R"({"valueType": "ADDITIVE", "valueGainsPerLevel": 1, "path": ["units", "Soldier", "level"]})");
    state.Globals().Set("data", Tolvane::WrapNativeDataFile(file));
    state.Globals().Set("DataManager", Tolvane::MakeDataManagerObject());
    // The rows depend on their order, as they run on one state and one file. The failed call that
    // passes a unit in place of an upgrade must leave the level at 6, or the 9 after it would be
    // wrong. Lua tells the integer -7 from the float -7.0, hence the different results.
    ExpectLua(state,
              {
                  {"DataManager.OperateAsDouble(7, function(x) return x / 2 end)", "3"},
                  {"math.type(DataManager.OperateAsDouble(-7, function(x) return x / 2 end))", "integer"},
                  {"DataManager.OperateAsDouble(-7.0, function(x) return x / 2 end)", "-3.5"},
                  {"DataManager.OperateAsDouble('7', function(x) return x end)", "error: Unhandled type: string"},
                  {"DataManager.GetFromDictionary(data.Units, 'Soldier').level", "4"},
                  {"DataManager.GetFromDictionary({a = 1}, 'a')", "1"},
                  {"#DataManager.ToList(data.Units)", "1"},
                  {"DataManager.ApplyOneDataFieldUpgradeToNativeData(2, "
                   "data.DataUpgrades:Get('Rank').upgrades[1], data)",
                   ""},
                  {"data.Units:Get('Soldier').level", "6"},
                  {"DataManager.ApplyOneDataFieldUpgradeToNativeData(2, data.Units:Get('Soldier'), data)", "error: "},
                  {"DataManager.ApplyAllDataUpgrades(data)", ""},
                  {"data.Units:Get('Soldier').level", "9"},
                  {"DataManager.AddTowerBuildLimit(data, 3, 1, 'Mage')", ""},
                  {"DataManager.ApplyAllDataUpgrades({})", "error: A NativeDataFile was expected, not a table."},
              });
    EXPECT_EQ(file->IngameSettings().TowerBuildLimits()[0].CardId(), 3);

    // In the background the file is upgraded on a pool thread while the routine waits frame by frame.
    const Lua::Value routine = state.Run("return DataManager.ApplyAllDataUpgradesInBackground(data)");
    // Start hands the routine to the callback instead of running it. It has to be kept here and
    // stepped by hand, since no scene does so in this test.
    std::vector<Platform::Routine> running;
    Tolvane::LuaRoutine::Start(Tolvane::LuaRoutine::Of(routine),
                               [&](Platform::Routine started) { running.push_back(std::move(started)); });
    ASSERT_EQ(running.size(), 1U);
    // Step returns true while there is work left. The limit of 10000 frames, with a sleep of a
    // millisecond in each, gives the pool thread at least ten seconds and keeps a stuck routine
    // from hanging the test.
    for (int frame = 0; running[0].Step() && frame < 10000; ++frame)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Tells a finished routine from a loop that ran out of frames, before the level is read on
    // this thread.
    EXPECT_TRUE(Tolvane::LuaRoutine::Of(routine)->IsDone());
    EXPECT_EQ(file->Units().Find("Soldier").Level(), 12);
}

// The file has no field upgrades, so the changes of level seen here come from the Lua functions
// alone.
TEST(DataUpgrades, TheLevelPlayersHooksHandTheLoadedDataToTheLuaGameCode)
{
    const std::shared_ptr<Engine::Native::NativeDataFile> file = UpgradedFile(1, "");
    Platform::Routine nothing = Tolvane::SimulationManager::ApplyUpgradeInPreload(*file);
    EXPECT_FALSE(nothing.Step()) << "without the Lua host there is nothing to wait for";

    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    host.Initialize();
    host.LuaEnv().Run(R"(
        local manager = {}
        function manager:ApplyUpgradeToHost(data) data.Units:Get('Soldier').level = 9 end
        function manager:ApplyUpgradeInPreload(data)
            return Host.Routine(function() coroutine.yield(0.1) data.Units:Get('Soldier').level = 11 end)
        end
        SimulationManager = {GetInstance = function() return manager end})");

    // This hook is synchronous: the new level can be read as soon as it returns.
    Tolvane::SimulationManager::ApplyUpgradeToHost(*file);
    EXPECT_EQ(file->Units().Find("Soldier").Level(), 9);

    Platform::Routine preload = Tolvane::SimulationManager::ApplyUpgradeInPreload(*file);
    // Frames of 0.02 seconds need five to cover the wait of 0.1. The limit of 100 ends the loop if
    // the Lua routine never finishes, and the level check then fails.
    int frames = 0;
    for (; preload.Step() && frames < 100; ++frames)
        stage.RunFrames(1, 0.02);
    EXPECT_EQ(file->Units().Find("Soldier").Level(), 11);
    EXPECT_GE(frames, 5) << "the routine waits for the Lua routine's tenth of a second";
}

// Runs the same steps with NoTolvane on and off. With it on, the hook returns no modules although
// the Lua manager offers one; with it off, the Lua list comes through.
TEST(DataUpgrades, TheCardHooksAskTheLevelsOwnSourceAtEachCall)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    host.Initialize();
    host.LuaEnv().Run(R"(
        local manager = {}
        function manager:GetCardModules() return {'Cards'} end
        SimulationManager = {GetInstance = function() return manager end})");
    for (const bool project : {true, false}) {
        Engine::Player::LevelSource source;
        source.NoTolvane = project;
        // Set before the player exists, because the player takes the overriding source when it
        // starts.
        Engine::Player::PlayerServices::Of(stage.Scene).OverridingLevelSource = source;
        // The controller starts before the player has taken its source. The player takes it as it starts to load,
        // a level that is not there.
        Platform::SceneObject& level = stage.Scene.Create("Level");
        level.Add<Tolvane::GameController>();
        auto& player = level.Add<Engine::Player::ZEVOPlayer>();
        stage.RunFrames();
        // Makes sure that the player has the source of this round before the hook is asked, so
        // that the answer is not judged against the wrong one.
        ASSERT_EQ(player.Source().NoTolvane, project);
        ASSERT_TRUE(player.OnBeforeLoad);
        EXPECT_EQ(player.OnBeforeLoad(), project ? std::vector<std::string>() : std::vector<std::string>{"Cards"});
        // Removed at once, so the next round does not run beside this level's controller and
        // player.
        level.DestroyNow();
    }
}

} // namespace
} // namespace ZEVO::Testing
