#include "Engine/Player/Loading/HostHooks.h"
#include "Game/Shell/Level/GameController.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Tests/Game/Shell/Lua/LuaStage.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

using Platform::SceneObject;

/// Inactive objects too, below the active root.
SceneObject* At(Platform::Scene& scene, std::string_view path)
{
    const std::size_t slash = path.find('/');
    SceneObject* root = scene.Find(path.substr(0, slash));
    return root && slash != path.npos ? root->Find(path.substr(slash + 1)) : root;
}

std::string LabelText(Platform::Scene& scene, std::string_view path)
{
    SceneObject* object = At(scene, path);
    const Platform::Label* label = object ? object->Get<Platform::Label>() : nullptr;
    return label ? label->Text : "(missing " + std::string(path) + ")";
}

bool IsShown(Platform::Scene& scene, std::string_view path)
{
    SceneObject* object = At(scene, path);
    if (!object)
        ADD_FAILURE() << "missing " << path;
    return object && object->IsActiveSelf();
}

void Click(Platform::Scene& scene, std::string_view path)
{
    SceneObject* object = At(scene, path);
    ASSERT_NE(object, nullptr) << path;
    object->Get<Platform::Button>()->OnClick();
}

/// Starts the game code as the launcher does, and runs until the home screen is up.
void Launch(LuaStage& stage, Tolvane::LuaManager& host)
{
    host.Initialize();
    Platform::Routine init = host.InitLua({});
    for (int frame = 0; frame < 10 && init.Step(); ++frame)
        stage.RunFrames();
    ASSERT_TRUE(init.IsDone());
    bool handedOver = false;
    const auto entry = host.StartLuaEntry([] { return Platform::Lua::Value(); },
                                          [&](const Platform::Lua::Value&) { handedOver = true; });
    stage.RunFrames(6);
    ASSERT_TRUE(entry->IsDone()) << entry->Error();
    EXPECT_TRUE(handedOver);
}

TEST(HomeRoundTrip, ListsLevelsStartsOneShowsItsResultAndKeepsSaveData)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    Launch(stage, host);
    ASSERT_EQ(stage.Scene.LoadedName(), "Home");

    EXPECT_EQ(LabelText(stage.Scene, "Home/Title"), "ZEVO");
    SceneObject* list = At(stage.Scene, "Home/LevelPanel/LevelList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 2u);
    EXPECT_EQ(LabelText(stage.Scene, "Home/LevelPanel/LevelList/LevelEntry/Play/Text"), "Sample");

    Click(stage.Scene, "Home/LevelPanel/LevelList/LevelEntry/Play");
    stage.RunFrames(2);
    EXPECT_EQ(stage.Environment.PlayedLevels, std::vector<std::string>{"Sample"});
    EXPECT_EQ(stage.Scene.LoadedName(), "Level");

    // What the level's scripts committed, then the end of the match as the HUD reports it to the level's game
    // controller, which hands it to the game's Lua scene.
    host.LuaEnv().Run("DataManager:GetInstance():SetMapSaveData('Sample', '{\"waves\":3}')");
    stage.Scene.Create("GameController").Add<Tolvane::GameController>().OnVictory({.ShipHp = 80}, false);
    stage.RunFrames(3);
    ASSERT_EQ(stage.Scene.LoadedName(), "Home");
    EXPECT_TRUE(IsShown(stage.Scene, "Home/ResultPanel"));
    EXPECT_FALSE(IsShown(stage.Scene, "Home/LevelPanel"));
    EXPECT_EQ(LabelText(stage.Scene, "Home/ResultPanel/Result"), "Victory");
    EXPECT_EQ(LabelText(stage.Scene, "Home/ResultPanel/Level"), "Sample");
    EXPECT_EQ(LabelText(stage.Scene, "Home/LevelPanel/LevelList/LevelEntry/State"), "Won");

    Click(stage.Scene, "Home/ResultPanel/Back");
    stage.RunFrames();
    EXPECT_TRUE(IsShown(stage.Scene, "Home/LevelPanel"));
    EXPECT_FALSE(IsShown(stage.Scene, "Home/ResultPanel"));

    // A new VM, as after a restart, reads the save back.
    Tolvane::LuaManager& restarted = stage.StartHost();
    Launch(stage, restarted);
    EXPECT_EQ(restarted.LuaEnv().Run("return DataManager:GetInstance():GetMapSaveData('Sample')").AsString(),
              "{\"waves\":3}");
    EXPECT_TRUE(restarted.LuaEnv().Run("return DataManager:GetInstance():IsCompleted('Sample')").AsBool());
    EXPECT_FALSE(IsShown(stage.Scene, "Home/ResultPanel")) << "a result is shown once";
}

TEST(HomeRoundTrip, TheLevelSceneAnswersForTheGamesServiceAccount)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    Launch(stage, host);
    Click(stage.Scene, "Home/LevelPanel/LevelList/LevelEntry/Play");
    stage.RunFrames(2);
    ASSERT_EQ(stage.Scene.LoadedName(), "Level");
    host.LuaEnv().Run("local scene = SceneManager:GetInstance().current_scene\n"
                      "connected = scene:OnCommand('IsGoogleConnected', {})\n"
                      "scene:OnCommand('ConnectGoogle', {function(status) answer = status end})\n"
                      "other = scene:OnCommand('IsAppleConnected', {})");
    stage.RunFrames(3);
    ExpectLua(host.LuaEnv(), {{"connected, answer, other", "false,Unavailable,nil"}});
}

/// A level scene's player that loads nothing, with the game controller that ties it to the game's Lua code, and the
/// services that the level's scripts get from it.
struct LevelSaves {
    LevelSaves(LuaStage& stage, const std::string& levelName)
    {
        Engine::Player::LevelSource source;
        source.Level = levelName;
        Engine::Player::PlayerServices::Of(stage.Scene).OverridingLevelSource = source;
        Platform::SceneObject& level = stage.Scene.Create("Level");
        auto& player = level.Add<Engine::Player::ZEVOPlayer>();
        player.CreateWorldOnStart = false;
        level.Add<Tolvane::GameController>();
        stage.RunFrames();
        Engine::Player::ConnectHostServices(Services, player);
    }

    Engine::Data::HostServices Services;
};

TEST(HomeRoundTrip, ALevelsCommittedSaveSurvivesARestartOfTheProcess)
{
    const TempDirectory data;
    {
        LuaStage first(data.Root());
        Launch(first, first.StartHost());
        LevelSaves level(first, "Sample");
        EXPECT_EQ(level.Services.MapSaveData, Platform::Json(Platform::Json::Object()));
        // What `ZEVO.Save.Set` and `ZEVO.Save.Commit` do in the level.
        level.Services.MapSaveData["waves"] = Platform::Json(3);
        level.Services.CommitMapSaveData();
        level.Services.MapSaveData["waves"] = Platform::Json(4);
    }
    // Another process: a new scene and VM, on the same data folder.
    LuaStage second(data.Root());
    Launch(second, second.StartHost());
    const auto read = [&](const std::string& levelName) {
        const std::string saved = LevelSaves(second, levelName).Services.MapSaveData.Dump();
        second.Scene.Find("Level")->DestroyNow();
        return saved;
    };
    EXPECT_EQ(read("Sample"), R"({"waves":3})") << "only what was committed";
    EXPECT_EQ(read("SampleAutoplay"), "{}") << "each level keeps its own";
}

TEST(HomeRoundTrip, ADamagedSaveIsKeptAsideAndTheGameStarts)
{
    LuaStage stage;
    const Platform::Path data = stage.Environment.DataDirectory();
    Platform::WriteFile(data / "save.dat", Platform::AsBytes("not a save"));
    Tolvane::LuaManager& host = stage.StartHost();
    Launch(stage, host);
    EXPECT_EQ(Platform::ReadTextFile(data / "save.damaged"), "not a save");
    EXPECT_EQ(stage.Scene.LoadedName(), "Home");
}

} // namespace
} // namespace ZEVO::Testing

namespace ZEVO::Testing {
namespace {

TEST(HomeRoundTrip, ADebugSaveIsPlayedInMemoryAndLeavesThePlayersSave)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    host.Initialize();
    host.LuaEnv().Run("local manager = DataManager:GetInstance() manager:Load() "
                      "manager:SetMapSaveData('Sample', 'mine') "
                      "manager:LoadDebugSave(require('pb').encode('zevo.tolvane.proto.SaveFile', "
                      "{map_save_data = {{key = 'Sample', save = 'debug'}}})) "
                      "manager:UseFirstLoadout() manager:SetMapSaveData('Sample', 'changed')");
    EXPECT_EQ(host.LuaEnv().Run("return DataManager:GetInstance():GetMapSaveData('Sample')").AsString(), "changed");
    host.LuaEnv().Run("DataManager:GetInstance().debug_save = nil DataManager:GetInstance():Load()");
    EXPECT_EQ(host.LuaEnv().Run("return DataManager:GetInstance():GetMapSaveData('Sample')").AsString(), "mine");
}

} // namespace
} // namespace ZEVO::Testing
