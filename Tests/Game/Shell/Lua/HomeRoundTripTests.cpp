/*
 * Drives the game's real home screen and Lua code through whole round trips: launch, choose a
 * level, report its result, and come back home. Launch steps the host until the home scene is up,
 * and the small helpers find objects by path to read labels or press buttons. A stage's
 * environment records which levels were asked for, so most tests stop at the request and report
 * the end of a match by hand through a game controller. Saves live in the stage's data folder, and
 * a restart is played by starting a new host, or a new stage, on the same folder.
 */
#include "Engine/Player/Loading/HostHooks.h"
#include "Game/Shell/Home/WorldObjectButton.h"
#include "Game/Shell/Level/GameController.h"
#include "Game/Shell/Lua/LuaBinder.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Tests/Game/Shell/Lua/LuaStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

using Platform::SceneObject;

/// Inactive objects too, below the active root.
SceneObject* At(Platform::Scene& scene, std::string_view path)
{
    // "Home/Title" becomes the root Home and the rest Title. Without a slash, substr takes the
    // whole path and the root itself is returned; the npos check matters there, as slash + 1 would
    // wrap round to 0. A missing root gives null.
    const std::size_t slash = path.find('/');
    SceneObject* root = scene.Find(path.substr(0, slash));
    return root && slash != path.npos ? root->Find(path.substr(slash + 1)) : root;
}

// A missing object or label gives a text with the path in it, so a failed comparison says what was
// not found instead of crashing.
std::string LabelText(Platform::Scene& scene, std::string_view path)
{
    SceneObject* object = At(scene, path);
    const Platform::Label* label = object ? object->Get<Platform::Label>() : nullptr;
    return label ? label->Text : "(missing " + std::string(path) + ")";
}

// Looks at the object's own flag and not at its parents'. A missing object is reported as a
// failure besides returning false, so an EXPECT_FALSE cannot pass just because the path is wrong.
bool IsShown(Platform::Scene& scene, std::string_view path)
{
    SceneObject* object = At(scene, path);
    if (!object)
        ADD_FAILURE() << "missing " << path;
    return object && object->IsActiveSelf();
}

// Calls the button's handler directly, without pointer events. The ASSERT only leaves this helper;
// the calling test goes on unless it checks for fatal failures.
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
    // The routine is stepped by hand, one step and one frame in turn, for at most ten frames. The
    // check after the loop tells a finished start from one that ran out of frames.
    Platform::Routine init = host.InitLua({});
    for (int frame = 0; frame < 10 && init.Step(); ++frame)
        stage.RunFrames();
    ASSERT_TRUE(init.IsDone());
    bool handedOver = false;
    // The first callback supplies an empty Lua value, and the second only notes that the entry was
    // handed over. Both the entry's end and that note are checked, as one could come without the
    // other.
    const auto entry = host.StartLuaEntry([] { return Platform::Lua::Value(); },
                                          [&](const Platform::Lua::Value&) { handedOver = true; });
    stage.RunFrames(6);
    ASSERT_TRUE(entry->IsDone()) << entry->Error();
    EXPECT_TRUE(handedOver);
}

/// Launches, and plays the first level of the home screen's list.
void LaunchIntoTheFirstLevel(LuaStage& stage, Tolvane::LuaManager& host)
{
    // A fatal failure in Launch ends only Launch, so it is passed on here; otherwise the click
    // would run on a screen that is not there.
    ASSERT_NO_FATAL_FAILURE(Launch(stage, host));
    Click(stage.Scene, "Home/LevelPanel/Levels/Viewport/LevelList/LevelEntry/Play");
    stage.RunFrames(2);
    ASSERT_EQ(stage.Scene.LoadedName(), "Level");
}

// The longest trip: home, level, result panel, home again, and then a restart that must still know
// the save and the win.
TEST(HomeRoundTrip, ListsLevelsStartsOneShowsItsResultAndKeepsSaveData)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    Launch(stage, host);
    ASSERT_EQ(stage.Scene.LoadedName(), "Home");

    EXPECT_EQ(LabelText(stage.Scene, "Home/Title"), "ZEVO");
    EXPECT_EQ(LabelText(stage.Scene, "Home/Account/SignIn/Text"), "Sign in") << "this shell has no account service";
    SceneObject* list = At(stage.Scene, "Home/LevelPanel/Levels/Viewport/LevelList");
    ASSERT_NE(list, nullptr);
    // A fatal check, because the second entry is taken by index below. The path with LevelEntry
    // reaches the first one.
    ASSERT_EQ(list->Children().size(), 2u);
    EXPECT_EQ(LabelText(stage.Scene, "Home/LevelPanel/Levels/Viewport/LevelList/LevelEntry/Play/Text"), "Sample");
    // A level is offered by a name that a player reads, and played by that name.
    ASSERT_EQ(list->Children()[1]->Find("Play/Text") != nullptr, true);
    EXPECT_EQ(list->Children()[1]->Find("Play/Text")->Get<Platform::Label>()->Text, "Sample autoplay");

    Click(stage.Scene, "Home/LevelPanel/Levels/Viewport/LevelList/LevelEntry/Play");
    stage.RunFrames(2);
    // The level is only requested: the environment notes its name, and the match itself is not
    // played here.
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
    // Read while the level panel is hidden, which works because the lookup also finds inactive
    // objects.
    EXPECT_EQ(LabelText(stage.Scene, "Home/LevelPanel/Levels/Viewport/LevelList/LevelEntry/State"), "Won");

    Click(stage.Scene, "Home/ResultPanel/Back");
    stage.RunFrames();
    EXPECT_TRUE(IsShown(stage.Scene, "Home/LevelPanel"));
    EXPECT_FALSE(IsShown(stage.Scene, "Home/ResultPanel"));

    // A new VM, as after a restart, reads the save back.
    Tolvane::LuaManager& restarted = stage.StartHost();
    Launch(stage, restarted);
    // The save text must come back unchanged, and the win must have been stored too, although
    // nothing here saved it explicitly after the victory.
    EXPECT_EQ(restarted.LuaEnv().Run("return DataManager:GetInstance():GetMapSaveData('Sample')").AsString(),
              "{\"waves\":3}");
    EXPECT_TRUE(restarted.LuaEnv().Run("return DataManager:GetInstance():IsCompleted('Sample')").AsBool());
    EXPECT_FALSE(IsShown(stage.Scene, "Home/ResultPanel")) << "a result is shown once";
}

TEST(HomeRoundTrip, TheLevelSceneAnswersForTheGamesServiceAccount)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    ASSERT_NO_FATAL_FAILURE(LaunchIntoTheFirstLevel(stage, host));
    // The results go into Lua globals, since locals would be gone when the check below runs its
    // own code. The first question is answered at once, the connection through its callback, and
    // the command the scene does not know gives nil.
    host.LuaEnv().Run("local scene = SceneManager:GetInstance().current_scene\n"
                      "connected = scene:OnCommand('IsGoogleConnected', {})\n"
                      "scene:OnCommand('ConnectGoogle', {function(status) answer = status end})\n"
                      "other = scene:OnCommand('IsAppleConnected', {})");
    stage.RunFrames(3);
    ExpectLua(host.LuaEnv(), {{"connected, answer, other", "false,Unavailable,nil"}});
}

// Two level changes in a row, the second with data. The launch itself is the first entry in the
// records, so the requests made here are at index 1 and 2.
TEST(HomeRoundTrip, ALevelsScriptsPlayAnotherLevelThroughTheGame)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    ASSERT_NO_FATAL_FAILURE(LaunchIntoTheFirstLevel(stage, host));

    // As the HUD passes on what the level's scripts ask. Each level scene has a controller of its own: the one that
    // asked goes with the scene it was in.
    const auto controller = [&]() -> Tolvane::GameController& {
        return stage.Scene.Create("GameController").Add<Tolvane::GameController>();
    };
    controller().PlayLevel("Sample", "SampleAutoplay", "Autoplay");
    stage.RunFrames(2);
    controller().PlayLevelWithData("SampleAutoplay", "Sample", "Sample again", "{\"wave\":2}", {"Ship"});
    stage.RunFrames(2);
    EXPECT_EQ(stage.Environment.PlayedLevels, (std::vector<std::string>{"Sample", "SampleAutoplay", "Sample"}));
    // Fatal, so that the two index reads below stay within the vector.
    ASSERT_EQ(stage.Environment.PlayedWith.size(), 3U);
    EXPECT_EQ(stage.Environment.PlayedWith[1], "Autoplay Sample {}");
    // The level's data travels as a string inside the JSON and is not parsed on the way, which is
    // why its quotes are escaped. The plain request above carries an empty object.
    EXPECT_EQ(stage.Environment.PlayedWith[2],
              R"(Sample again SampleAutoplay {"PlayLevelData":"{\"wave\":2}","PlayLevelUsedUnits":["Ship"]})");
    EXPECT_EQ(stage.Scene.LoadedName(), "Level");
    EXPECT_EQ(host.LuaEnv().Run("return SimulationManager:GetInstance().level").AsString(), "Sample");
}

/// A level scene's player that loads nothing, with the game controller that ties it to the game's Lua code, and the
/// services that the level's scripts get from it.
struct LevelSaves {
    // The order matters: the source is set before the player starts, the frames let player and
    // controller start, and only then are the services connected. With CreateWorldOnStart off, no
    // world is built.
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

    // Outlived by the Level object in the scene, which this struct does not remove; a caller that
    // makes another one destroys it first.
    Engine::Data::HostServices Services;
};

TEST(HomeRoundTrip, ALevelsCommittedSaveSurvivesARestartOfTheProcess)
{
    // Declared outside the inner block, so the folder is still there when the first stage has been
    // destroyed and the second one opens it.
    const TempDirectory data;
    {
        LuaStage first(data.Root());
        Launch(first, first.StartHost());
        LevelSaves level(first, "Sample");
        EXPECT_EQ(level.Services.MapSaveData, Platform::Json(Platform::Json::Object()));
        // What `ZEVO.Save.Set` and `ZEVO.Save.Commit` do in the level.
        level.Services.MapSaveData["waves"] = Platform::Json(3);
        // Stores the 3. The 4 set afterwards is not committed, so it must be gone after the
        // restart.
        level.Services.CommitMapSaveData();
        level.Services.MapSaveData["waves"] = Platform::Json(4);
    }
    // Another process: a new scene and VM, on the same data folder.
    LuaStage second(data.Root());
    Launch(second, second.StartHost());
    // The text is copied out while the temporary services exist, and then the scene's Level is
    // destroyed, so the next read does not meet two objects of that name.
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
    // Launches in turn on one data folder: a damaged save kept earlier is never overwritten by a later one, and the
    // same damaged save met again is not kept twice.
    const TempDirectory data;
    struct Case {
        const char* Save;
        const char* KeptAs;
    };
    // Four launches leave three copies: the second meets the same text and reuses save.damaged,
    // while each new text takes the next free number.
    for (const Case c : {Case{"not a save", "save.damaged"}, Case{"not a save", "save.damaged"},
                         Case{"another damaged save", "save.damaged.2"}, Case{"a third", "save.damaged.3"}}) {
        SCOPED_TRACE(c.Save);
        // Written before the stage starts, so the launch finds the damaged save in place of
        // whatever the launch before left.
        Platform::WriteFile(data.Root() / "save.dat", Platform::AsBytes(std::string(c.Save)));
        LuaStage stage(data.Root());
        // Starts capturing before the launch, as the message comes during it.
        const LogCapture log;
        Launch(stage, stage.StartHost());
        EXPECT_EQ(stage.Scene.LoadedName(), "Home");
        EXPECT_EQ(Platform::ReadTextFile(data.Root() / c.KeptAs), c.Save);
        ASSERT_EQ(log.Errors.size(), 1U) << "said without the log";
        EXPECT_NE(log.Errors[0].find(std::string("kept as ") + c.KeptAs + ";"), std::string::npos) << log.Errors[0];
    }
    // The loop checks each copy right after its own launch; these check that later launches left
    // the earlier copies alone. No fourth copy may exist, because the repeated text was not kept
    // again.
    EXPECT_EQ(Platform::ReadTextFile(data.Root() / "save.damaged"), "not a save");
    EXPECT_EQ(Platform::ReadTextFile(data.Root() / "save.damaged.2"), "another damaged save");
    EXPECT_FALSE(Platform::FileExists(data.Root() / "save.damaged.4"));
}

// Covers the message's whole cycle: writes fail and it is said once, a write succeeds, and the
// next failure is said again.
TEST(HomeRoundTrip, ASaveThatCannotBeWrittenIsSaidOnceAndTheGameGoesHome)
{
    LuaStage stage;
    const Platform::Path data = stage.Environment.DataDirectory();
    Tolvane::LuaManager& host = stage.StartHost();
    ASSERT_NO_FATAL_FAILURE(LaunchIntoTheFirstLevel(stage, host));
    // A folder where the save should be: no save can be written.
    std::filesystem::create_directories(data / "save.dat");
    // Begins after the launch, so the error count covers only the writes that fail from here on.
    const LogCapture log;
    host.LuaEnv().Run("DataManager:GetInstance():SetMapSaveData('Sample', '{}')");
    stage.Scene.Create("GameController").Add<Tolvane::GameController>().OnVictory({.ShipHp = 80}, false);
    stage.RunFrames(3);
    EXPECT_EQ(stage.Scene.LoadedName(), "Home");
    EXPECT_EQ(LabelText(stage.Scene, "Home/ResultPanel/Result"), "Victory");
    // Both the map save and the victory have tried to write by now, yet there is one message.
    ASSERT_EQ(log.Errors.size(), 1U);
    EXPECT_NE(log.Errors[0].find("The game could not be saved"), std::string::npos) << log.Errors[0];
    EXPECT_NE(log.Errors[0].find("save.dat"), std::string::npos) << log.Errors[0];

    // Written again, it is said again when it next fails.
    std::filesystem::remove(data / "save.dat");
    host.LuaEnv().Run("DataManager:GetInstance():SetMapSaveData('Sample', '{}')");
    EXPECT_TRUE(Platform::FileExists(data / "save.dat"));
    std::filesystem::remove(data / "save.dat");
    std::filesystem::create_directories(data / "save.dat");
    host.LuaEnv().Run("DataManager:GetInstance():SetMapSaveData('Sample', '{}')");
    // The capture has run since the first failure, so 2 means one message from then and one new
    // one.
    EXPECT_EQ(log.Errors.size(), 2U);
}

// No result has been recorded in this new stage, which is what makes the player a newcomer. The
// hint belongs to the first entry only.
TEST(HomeRoundTrip, ANewcomerIsShownTheFirstLevelAndTheHintStartsIt)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    Launch(stage, host);
    const std::string first = "Home/LevelPanel/Levels/Viewport/LevelList/LevelEntry/Play";
    ASSERT_TRUE(IsShown(stage.Scene, first + "/Tutorial"));
    SceneObject* second = At(stage.Scene, "Home/LevelPanel/Levels/Viewport/LevelList")->Children()[1];
    EXPECT_FALSE(second->Find("Play/Tutorial")->IsActiveSelf());

    // Pressing the hint plays the press on the button below it.
    auto* hint = At(stage.Scene, first + "/Tutorial")->Get<Tolvane::TutorialButton>();
    // The press is held for 20 frames so that the button below has time to grow past 1.05.
    // Releasing and clicking are separate calls, as Click sends no pointer events.
    hint->OnPointerDown({});
    stage.RunFrames(20);
    EXPECT_GT(At(stage.Scene, first)->LocalScale.x, 1.05f);
    hint->OnPointerUp({});
    Click(stage.Scene, first + "/Tutorial");
    stage.RunFrames(2);
    EXPECT_EQ(stage.Environment.PlayedLevels, std::vector<std::string>{"Sample"});
}

TEST(HomeRoundTrip, TheWorldsBeaconPlaysTheFirstLevelNotWonYet)
{
    LuaStage stage;
    Platform::AddGraphicsAssetTypes(stage.Assets);
    // Puts a home scene with the world in it in place before the launch, which loads that scene.
    stage.WriteAsset("Assets/Scenes/Home.scene",
                     R"({"children": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                                      {"name": "HomepageWorld", "template": "Assets/Ui/Home/World.prefab"},
                                      {"name": "Home", "template": "Assets/Ui/Home/Home.prefab"}]})");
    Tolvane::LuaManager& host = stage.StartHost();
    Launch(stage, host);
    // With Sample won, the first level left is SampleAutoplay, the second in the list. Without
    // this line the beacon would have Sample to offer.
    host.LuaEnv().Run("DataManager:GetInstance():RecordResult('Sample', 'victory')");
    SceneObject* beacon = At(stage.Scene, "HomepageWorld/Beacon");
    ASSERT_NE(beacon, nullptr);
    beacon->Get<Tolvane::WorldObjectButton>()->OnClick();
    stage.RunFrames(2);
    EXPECT_EQ(stage.Environment.PlayedLevels, std::vector<std::string>{"SampleAutoplay"});
}

TEST(HomeRoundTrip, AnObjectsScriptedAnimationComesFromTheGameCodesDirector)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    Launch(stage, host);
    // Registered before the object is created, under the name that the object will have. The
    // function stores the name of the object it receives, which shows that it ran and for which
    // object.
    host.LuaEnv().Run("AnimationDataBase:GetInstance():Add('Banner', function(object) played = object.name end)");
    Platform::SceneObject& banner = stage.Scene.Create("Banner");
    banner.Add<Tolvane::LuaAnimationPlayer>().FunctionName = "Play";
    stage.RunFrames();
    ExpectLua(host.LuaEnv(), {{"played", "Banner"}});
}

} // namespace
} // namespace ZEVO::Testing

namespace ZEVO::Testing {
namespace {

// Only the data manager is needed, so the host is initialized without launching the home screen.
TEST(HomeRoundTrip, ADebugSaveIsPlayedInMemoryAndLeavesThePlayersSave)
{
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    host.Initialize();
    // The sequence is the point: 'mine' is saved first, then the debug save is loaded over it, and
    // the last change falls into the debug save. Any write in between that reached the file would
    // replace 'mine'.
    host.LuaEnv().Run("local manager = DataManager:GetInstance() manager:Load() "
                      "manager:SetMapSaveData('Sample', 'mine') "
                      "manager:LoadDebugSave(require('pb').encode('zevo.tolvane.proto.SaveFile', "
                      "{map_save_data = {{key = 'Sample', save = 'debug'}}})) "
                      "manager:UseFirstLoadout() manager:SetMapSaveData('Sample', 'changed')");
    EXPECT_EQ(host.LuaEnv().Run("return DataManager:GetInstance():GetMapSaveData('Sample')").AsString(), "changed");
    // Dropping the debug save and loading again reads the player's file, where 'mine' must still
    // stand instead of 'changed'.
    host.LuaEnv().Run("DataManager:GetInstance().debug_save = nil DataManager:GetInstance():Load()");
    EXPECT_EQ(host.LuaEnv().Run("return DataManager:GetInstance():GetMapSaveData('Sample')").AsString(), "mine");
}

} // namespace
} // namespace ZEVO::Testing
