/*
 * Drives GameController through restarts, level changes and multiplayer matches in a scene with no
 * level player, where it edits the pending LevelSource and reloads the scene. A reload takes
 * effect in the frames after the call and creates a new controller. What must survive it lives in
 * the scene's PlayerServices or in static members of GameController. The last tests check the list
 * of script engines shared with a level player, and the lines that LuaOverlayPage writes about Lua
 * states.
 */
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Game/Shell/Kernel/ShellScenes.h"
#include "Game/Shell/Level/GameController.h"
#include "Game/Shell/Level/LuaOverlayPage.h"
#include "Platform/Lua/State.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;
using Engine::Player::PlayerServices;

/// A level scene without the game's Lua code: its controller acts on the pending level and reloads the scene.
struct LevelWithoutLua {
    LevelWithoutLua()
    {
        // The scene runs this builder at each load, so Builds counts the loads and Controller
        // refers to the newest controller. The lambda captures this, so the fixture must stay
        // where it was constructed.
        Game.Scene.AddService<ShellScenes>(Game.Scene).Register("Level", [this](Scene& scene) {
            ++Builds;
            Controller = scene.Create("GameController").Add<GameController>();
        });
        Game.Scene.Load("Level");
        Game.RunFrames(2);
    }

    Testing::TestScene Game;
    Handle<GameController> Controller;
    int Builds = 0;
};

TEST(GameController, RestartWithoutLuaTellsTheEditorAndReloadsTheLevel)
{
    LevelWithoutLua level;
    ASSERT_EQ(level.Builds, 1);
    level.Controller->Restart({});
    level.Game.RunFrames(2);
    EXPECT_EQ(level.Builds, 2) << "without an editor the scene reloads all the same";

    int told = 0;
    PlayerServices::Of(level.Game.Scene).OnRestartEditor = [&] {
        ++told;
        EXPECT_EQ(level.Builds, 2) << "before the reload";
    };
    level.Controller->Restart({});
    level.Game.RunFrames(2);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(level.Builds, 3);
    // The callback refers to told, which is destroyed before level, so it is removed while both
    // still exist.
    PlayerServices::Of(level.Game.Scene).OnRestartEditor = nullptr;
    EXPECT_TRUE(level.Controller->GetScriptingEngineList().empty()) << "no level player, no engines";
}

TEST(GameController, WithoutLuaAMultiplayerDetourComesBackToTheLevelItLeft)
{
    LevelWithoutLua level;
    // Taken once and read after several reloads, so PlayerServices has to outlast a scene load.
    std::optional<Engine::Player::LevelSource>& source = PlayerServices::Of(level.Game.Scene).OverridingLevelSource;
    // Nothing to act on without a pending level.
    source.reset();
    level.Controller->PlayLevel("Camp", "Duel", "Duel");
    level.Controller->EnterMultiplayerLevel("Duel", "room-7");
    level.Game.RunFrames(2);
    EXPECT_EQ(level.Builds, 1);
    EXPECT_FALSE(source);

    source.emplace();
    source->Level = "Camp";
    level.Controller->EnterMultiplayerLevel("Duel", "room-7");
    level.Game.RunFrames(2);
    EXPECT_EQ(level.Builds, 2);
    EXPECT_EQ(source->Level, "Duel");
    level.Controller->ExitMultiplayerLevel("won");
    level.Game.RunFrames(2);
    EXPECT_EQ(source->Level, "Camp");
    EXPECT_EQ(source->DataContext.Dump(), R"({"MultiplayerData":"room-7","MultiplayerResult":"won"})");
    // Static, so the name outlives the controller that stored it when Duel was loaded.
    EXPECT_EQ(GameController::MultiplayerPreviousLevel, "Camp") << "kept until a match ends";

    // The end of the match goes back once more, and then forgets where it came from; a quit then ends the program.
    level.Controller->OnVictory({}, false);
    level.Game.RunFrames(2);
    // Four builds: the first load, Duel, the return through ExitMultiplayerLevel and the return
    // through OnVictory.
    EXPECT_EQ(level.Builds, 4);
    // The second return carries no result; "won" belonged to the exit before it.
    EXPECT_EQ(source->DataContext.Dump(), R"({"MultiplayerData":"room-7"})");
    EXPECT_EQ(GameController::MultiplayerPreviousLevel, "");
    EXPECT_EQ(GameController::MultiplayerGameData, "");
    EXPECT_FALSE(level.Game.Scene.IsQuitRequested());
    level.Controller->Quit({});
    EXPECT_TRUE(level.Game.Scene.IsQuitRequested());
}

TEST(GameController, WithoutLuaPlayingAnotherLevelLoadsItFromDiskWithoutTheDebugSave)
{
    LevelWithoutLua level;
    std::optional<Engine::Player::LevelSource>& source = PlayerServices::Of(level.Game.Scene).OverridingLevelSource;
    source.emplace();
    source->Level = "Camp";
    source->ModifiedSaveData = "{}";
    source->ModifiedMapSaveData = {{"Camp", "{}"}};
    level.Controller->PlayLevelWithData("Camp", "Levels/Bridge", "Bridge", "wave 2", {"Ship"});
    level.Game.RunFrames(2);
    EXPECT_EQ(level.Builds, 2);
    EXPECT_EQ(source->Level, "Levels/Bridge");
    EXPECT_EQ(source->LevelName, "Bridge");
    EXPECT_EQ(source->BaseLevelEntry, "Camp");
    EXPECT_TRUE(source->LoadLevelFromDisk);
    // Both were set while Camp was the pending level; left in place, they would go along to
    // Bridge.
    EXPECT_TRUE(source->ModifiedSaveData.empty());
    EXPECT_TRUE(source->ModifiedMapSaveData.empty());
    EXPECT_EQ(source->DataContext.Dump(), R"({"PlayLevelData":"wave 2","PlayLevelUsedUnits":["Ship"]})");
}

TEST(GameController, GivesTheLevelPlayerItsScriptEngines)
{
    Testing::TestScene game;
    SceneObject& level = game.Scene.Create("Level");
    auto& player = level.Add<Engine::Player::ZEVOPlayer>();
    player.CreateWorldOnStart = false;
    auto& controller = level.Add<GameController>();
    game.RunFrames();
    ASSERT_NE(player.ScriptingEngineProvider, nullptr);
    // Addresses are compared: both must return the same list, not equal copies.
    EXPECT_EQ(&controller.GetScriptingEngineList(), &player.ScriptingEngineProvider->GetScriptingEngineList());
}

TEST(LuaOverlayPage, CountsNothingWithoutAPlayerAndNumbersEachState)
{
    const Lua::State first(Lua::Libraries::Standard), second(Lua::Libraries::Sandboxed);
    // The global Kept holds the thousand tables, so garbage collection cannot free them and this
    // state stays larger than the first.
    second.Run("Kept = {} for i = 1, 1000 do Kept[i] = {} end");
    const std::vector<const Lua::State*> states{&first, &second};
    const std::vector<std::string> lines = LuaOverlayPage::Lines(nullptr, states);
    // Three counters, then three lines for each state: 3 + 2 * 3 = 9, so the second state begins
    // at index 6.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 3),
                testing::ElementsAre("TriggerEntities: 0", "SimpleTriggers: 0", "UiCallbacks: 0"));
    EXPECT_EQ(lines[3], fmt::format("lua[0] Memory   : {}", first.MemoryKilobytes()));
    EXPECT_EQ(lines[6], fmt::format("lua[1] Memory   : {}", second.MemoryKilobytes()));
    EXPECT_GT(second.MemoryKilobytes(), first.MemoryKilobytes());
    EXPECT_THAT(lines[7], testing::StartsWith("lua[1] Objects  : "));
}

} // namespace
} // namespace ZEVO::Tolvane
