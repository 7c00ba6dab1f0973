/*
 * Runs the whole launch on a headless scene until the home scene has taken over, then checks what
 * a silent patch server, a click, a soft restart, the debug starter and the developer's overlay do
 * with it. The fixture registers the asset types, the service factories and the three scenes, all
 * of which must be there before Launch() loads the first one. Launch() steps quarter-second frames
 * until the launcher is gone, so durations are counted in scene time and not in the machine's.
 * Some state is static and outlives a test's scene: the fixture clears the App instance and the
 * launch failure, and the test that swaps the analytics puts the former one back.
 */
#include "Engine/Common/ObjectTracker.h"
#include "Engine/Player/Developer/PerformanceStatsOverlay.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Game/Shell/Home/HomeScene.h"
#include "Game/Shell/Home/UiSound.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/ServiceFactories.h"
#include "Game/Shell/Kernel/ShellScenes.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Game/Shell/Launch/GameLaunch.h"
#include "Game/Shell/Launch/GameLaunchDiagnoser.h"
#include "Game/Shell/Launch/IngameDebugStarter.h"
#include "Game/Shell/Launch/RestartManager.h"
#include "Game/Shell/Launch/StartPage.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaTypes.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Game/Shell/Services/CrashReportingManager.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Lua/State.h"
#include "Platform/Ui/UiAssetTypes.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <regex>
#include <thread>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

/// Takes the patch request and never answers, until the test ends.
struct SilentServer {
    SilentServer()
    {
        // Holds the server's worker thread inside the handler, so the client has a connection but
        // no response. The predicate covers a release that comes before the wait as well as a
        // spurious wake-up.
        Server.Post("/patch", [this](const httplib::Request&, httplib::Response&) {
            std::unique_lock lock(Mutex);
            Released.wait(lock, [this] { return Done; });
        });
        // The system picks a free port. Binding happens before the thread starts, so the address
        // is complete when the constructor returns.
        Url = "http://127.0.0.1:" + std::to_string(Server.bind_to_any_port("127.0.0.1"));
        Thread = std::jthread([this] { Server.listen_after_bind(); });
        // Without this wait a request could come too early, or a short test could call stop() on a
        // server that has not begun to listen.
        while (!Server.is_running())
            std::this_thread::yield();
    }

    ~SilentServer()
    {
        {
            // Done changes under the mutex so that a handler which has just found it false, but
            // does not sleep yet, cannot miss the notification.
            const std::scoped_lock lock(Mutex);
            Done = true;
        }
        // The handler has to be let go, or the listening thread could not finish: it waits for its
        // workers when the server stops.
        Released.notify_all();
        Server.stop();
    }

    httplib::Server Server;
    std::mutex Mutex;
    std::condition_variable Released;
    bool Done = false;
    std::string Url;
    // Declared last and so destroyed first: its destructor joins the thread while the server, the
    // mutex and the condition that it uses are still alive.
    std::jthread Thread;
};

/// The program's shell on a headless scene: the launch, home and loading scenes, and the kernel's services from the
/// libraries above it.
class Shell : public testing::Test {
protected:
    // A quarter is exact in binary, so four frames make one second without rounding.
    static constexpr double Frame = 0.25;

    Shell()
    {
        App::SetInstance(nullptr);
        AddGraphicsAssetTypes(Game.Assets);
        AddAudioAssetTypes(Game.Assets);
        AddUiAssetTypes(Game.Assets);
        AddShellLuaTypes(Game.Assets);
        AddShellHomeTypes(Game.Assets);
        // Sends the game's files, the patch cache among them, to the test's own folder.
        Engine::Player::PlayerServices::Of(Game.Scene).DataDirectory = Game.ScratchFolder();
        ServiceFactories factories;
        factories.LuaManager = [](Scene& scene, SceneObject& kernel) -> BaseMonoSingleton& {
            // Created as the singleton of LuaHost, the base type, so that LuaHost::Instance()
            // finds the LuaManager.
            return MonoSingleton<LuaHost>::Create<LuaManager>(scene, &kernel);
        };
        factories.UISoundManager = [](Scene& scene, SceneObject& kernel) -> BaseMonoSingleton& {
            return MonoSingleton<UISoundManager>::Create(scene, &kernel);
        };
        Game.Scene.AddService<ServiceFactories>(std::move(factories));
        ShellScenes& scenes = Game.Scene.AddService<ShellScenes>(Game.Scene);
        // Registration only stores the builders; each runs when its scene is loaded by name. The
        // loading scene needs no content here, so its builder is empty.
        scenes.Register("Launch", GameLaunch::BuildScene);
        scenes.Register("Loading", [](Scene&) {});
        scenes.Register("Home", BuildHomeScene);
        // Static, so a text left by an earlier test would fail the check in Launch().
        GameLaunch::Failure.clear();
    }

    /// Frames until the launcher has handed the page to the game code and gone.
    int Launch()
    {
        Game.Scene.Load("Launch");
        // One frame goes by before the first search, so that the loaded scene is there: finding no
        // launcher is what ends the loop.
        Game.RunFrames(1, Frame);
        int frames = 1;
        // The search covers inactive objects too. The limit of 200 frames, 50 seconds of scene
        // time, keeps a launch that hangs from hanging the test.
        for (; Game.Scene.FindFirst<GameLaunch>(Search::All) && frames < 200; ++frames)
            Game.RunFrames(1, Frame);
        EXPECT_EQ(GameLaunch::Failure, "");
        return frames;
    }

    /// How many objects of each name the scene holds, at any depth.
    std::map<std::string, int> Census()
    {
        std::map<std::string, int> names;
        // A std::function and not a plain lambda, because it calls itself by name for the
        // children.
        const std::function<void(const SceneObject&)> count = [&](const SceneObject& object) {
            ++names[object.Name];
            for (const SceneObject* child : object.Children())
                count(*child);
        };
        for (const SceneObject* root : Game.Scene.Roots())
            count(*root);
        return names;
    }

    Testing::TestScene Game;
};

TEST_F(Shell, ASilentServerDelaysTheLaunchByOneSecondOfFrameTimeAndADamagedCacheDoesNotStopIt)
{
    Testing::LogCapture log;
    // The first launch has no server address in the preferences, and its frame count is the
    // baseline for the second.
    const int offline = Launch();
    EXPECT_EQ(log.Errors, std::vector<std::string>()) << "a clean start offline is no failure";
    // Stamped in the sortable form, as the game code's own times are.
    EXPECT_TRUE(std::regex_match(CrashReportingManager::Metadata()["Launch Time"],
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")))
        << CrashReportingManager::Metadata()["Launch Time"];
    EXPECT_NE(Game.Scene.Find("Home"), nullptr);
    EXPECT_EQ(Game.Scene.LoadedName(), "Home");
    // The kernel outlives the launch, so it is destroyed here to let the second launch build its
    // own in the same scene.
    GameKernel::Instance()->Object().DestroyNow();
    Game.RunFrames(1, Frame);

    SilentServer server;
    // Both the address and the damaged cache must be in place before the second launch, which
    // reads them on its way.
    Game.Scene.Service<Preferences>().SetString(ShellSettings::ServerAddressKey, server.Url);
    WriteFile(Game.ScratchFolder() / "patch.dat", AsBytes("damaged"));
    const int silent = Launch();
    // One second at 0.25 per frame is four frames more than the launch without a server. The
    // difference is in frames, so the speed of the machine and of the network thread does not
    // matter.
    EXPECT_EQ(silent - offline, static_cast<int>(1 / Frame));
    // The damaged file is neither used nor left behind for the next start.
    EXPECT_TRUE(GameKernel::Instance()->PatchFiles().empty());
    EXPECT_FALSE(FileExists(Game.ScratchFolder() / "patch.dat"));
}

TEST_F(Shell, AClickOnTheHomeScreenIsHeardWhileSoundIsOn)
{
    const std::unique_ptr<LoopbackAudioDevice> device = OpenLoopbackAudioDevice();
    // Provided before the launch, so that the sounds of the home scene go to a device whose output
    // the test can read.
    Game.Scene.Provide<AudioDevice>(*device);
    Launch();
    const auto click = [&] {
        // Renders a full second and throws it away, so that an earlier sound does not count
        // towards this click.
        device->Render(LoopbackAudioDevice::SampleRate);
        SceneObject* button = Game.Scene.Find("Home")->Find("Online/Play");
        EXPECT_NE(button->Get<UISoundPlayer>()->SoundClip, nullptr);
        button->Get<Button>()->OnClick();
        // The click's sound gets a frame to start before the output is measured.
        Game.RunFrames(1, Frame);
        float loudest = 0;
        // A twentieth of a second is enough to tell the click from silence; the result is the
        // largest absolute sample.
        for (const float sample : device->Render(LoopbackAudioDevice::SampleRate / 20))
            loudest = std::max(loudest, std::abs(sample));
        return loudest;
    };
    EXPECT_GT(click(), 0.05f);
    // Takes effect without a new launch, so the setting is consulted after the launch too. Silence
    // is then exactly zero, not merely quiet.
    Game.Scene.Service<Preferences>().SetInt("PlaySound", 0);
    EXPECT_EQ(click(), 0.0f);
}

TEST_F(Shell, ASoftRestartLeavesOneKernelAndLeaksNothing)
{
    Launch();
    // Two seconds let the launch settle before the objects are counted. The same wait follows the
    // restart, so that both counts are taken at the same stage.
    Game.RunFrames(8, Frame);
    const std::map<std::string, int> before = Census();
    const auto trackedBefore = Engine::Common::ObjectTracker::Count();
    // A mark in the old VM: the new one must be made afresh. A handle tells the old host from a new one at the same
    // address.
    LuaHost::Instance()->LuaEnv().Run("Marked = true");
    const Handle<LuaHost> oldHost = LuaHost::Instance();
    const Handle<GameKernel> oldKernel = GameKernel::Instance();

    RestartManager::Restart(Game.Scene);
    // A second request while the first is under way must not add another manager.
    RestartManager::Restart(Game.Scene);
    EXPECT_EQ(Census()["RestartManager"], 1);
    // The manager's object disappears when the restart is done, which makes its absence the signal
    // to go on. The limit ends the loop if it never goes.
    for (int frame = 0; Game.Scene.Find(RestartManager::ObjectName) && frame < 200; ++frame)
        Game.RunFrames(1, Frame);
    ASSERT_EQ(Game.Scene.Find(RestartManager::ObjectName), nullptr);
    Game.RunFrames(8, Frame);

    EXPECT_EQ(Game.Scene.FindAll<GameKernel>(Search::All).size(), 1U);
    EXPECT_EQ(Game.Scene.FindAll<LuaHost>(Search::All).size(), 1U);
    // The mark was a global of the old VM, so nil shows that the Lua state is new and not merely
    // reset in part.
    EXPECT_TRUE(LuaHost::Instance()->LuaEnv().Run("return Marked").IsNil());
    EXPECT_EQ(Game.Scene.FindAll<GameLaunchDiagnoser>(Search::All).size(), 1U);
    EXPECT_FALSE(oldHost) << "the old host was kept";
    EXPECT_FALSE(oldKernel) << "the old kernel was kept";
    ASSERT_NE(LuaHost::Instance(), nullptr);
    // Compares the count of every name, so an object that is left over, doubled or lost shows up.
    // The tracker's count then covers the tracked objects, which the census does not see as such.
    EXPECT_EQ(Census(), before);
    EXPECT_EQ(Engine::Common::ObjectTracker::Count(), trackedBefore);
}

TEST_F(Shell, TheDebugStarterHoldsTheSceneBackAndAppliesTheLevelsOverrides)
{
    Launch();
    Engine::Player::LevelSource source;
    // Two kinds of override, each read back through Lua further down: a value for the simulation
    // and the save data of one map.
    source.ModifiedCreepLevel = 3;
    source.ModifiedMapSaveData = {{"Sample", R"({"stars":2})"}};
    Engine::Player::PlayerServices::Of(Game.Scene).OverridingLevelSource = source;
    SceneObject& level = Game.Scene.Create("Level");
    Game.Scene.Create("IngameDebugStarter").Add<IngameDebugStarter>();
    // With the kernel running, it is all done in the frame in which it starts.
    EXPECT_TRUE(level.IsActiveSelf());
    EXPECT_EQ(Game.Scene.FindAll<GameKernel>(Search::All).size(), 1U);

    const Lua::State& lua = LuaHost::Instance()->LuaEnv();
    EXPECT_EQ(lua.Run("return SimulationManager:GetInstance().creep_level").AsInteger(), 3);
    EXPECT_EQ(lua.Run("return DataManager:GetInstance():GetMapSaveData('Sample')").AsString(), R"({"stars":2})");
    Game.RunFrames(1, Frame);
    // The starter removes its own object once its work is done, which lets a second one be created
    // under the same name.
    EXPECT_EQ(Game.Scene.Find("IngameDebugStarter"), nullptr);

    // A project of the platform keeps the game's own state as it is, but gets its map's save data.
    source.NoTolvane = true;
    // Must be ignored: the level read back below is still 3, while the map's save data does change
    // from two stars to three.
    source.ModifiedCreepLevel = 5;
    source.ModifiedSaveData = "not even JSON";
    source.ModifiedMapSaveData = {{"Sample", R"({"stars":3})"}};
    Engine::Player::PlayerServices::Of(Game.Scene).OverridingLevelSource = source;
    Game.Scene.Create("IngameDebugStarter").Add<IngameDebugStarter>();
    EXPECT_TRUE(level.IsActiveSelf());
    EXPECT_EQ(lua.Run("return SimulationManager:GetInstance().creep_level").AsInteger(), 3);
    EXPECT_EQ(lua.Run("return DataManager:GetInstance():GetMapSaveData('Sample')").AsString(), R"({"stars":3})");
}

/// What the launcher tells the product analytics.
struct RecordingAnalytics final : ProductAnalytics {
    void Start(const std::string&, bool) override {}
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string& name, const Json& parameters) override { Events.emplace_back(name, parameters); }
    void SetUserProperties(const Json&) override {}
    void LogRevenue(const std::string&, int, double) override {}

    // In the order of logging, repeats included. The other calls leave no trace.
    std::vector<std::pair<std::string, Json>> Events;
};

TEST_F(Shell, ShowsTheDevelopersOverlayWhenAskedAndReportsTheLevelsLoadingTimes)
{
    const auto analytics = std::make_shared<RecordingAnalytics>();
    // Swapped before the launch, which does the reporting, and kept in a variable so that the
    // shared services can be put back afterwards.
    const std::shared_ptr<ProductAnalytics> before = std::exchange(OutsideServices::Current().Product, analytics);
    Engine::Player::PerformanceStatsOverlay::ShowPerformanceOverlay.Override(true);
    // A level that the game code started before it let go of the loading page.
    SceneObject& level = Game.Scene.Create("Level");
    // Launch() loads other scenes, and without this the level would go with the scene it was
    // created in.
    level.KeepAcrossScenes();
    auto& player = level.Add<Engine::Player::ZEVOPlayer>();
    // The test needs only the player's presence, so no world is built for it.
    player.CreateWorldOnStart = false;
    Engine::Player::PlayerServices::Of(Game.Scene).Instance = player;
    Launch();
    // The override is static and would otherwise show the overlay in later tests. It is withdrawn
    // only after the launch, which creates the overlay.
    Engine::Player::PerformanceStatsOverlay::ShowPerformanceOverlay.Override(false);
    OutsideServices::Current().Product = before;

    const auto* overlay = Game.Scene.FindFirst<Engine::Player::PerformanceStatsOverlay>(Search::All);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsShown());
    // The projection compares the names alone and finds the first event called "Scene Enter".
    const auto entered =
        std::ranges::find(analytics->Events, "Scene Enter", [](const auto& event) { return event.first; });
    ASSERT_NE(entered, analytics->Events.end());
    // Only the presence of each key is checked, since the measured times differ from run to run.
    for (const char* key : {"ServicesInitialized", "TotalLoadTimeMs", "DataLoadTimeMs", "GameScriptsLoadTimeMs"})
        EXPECT_NE(entered->second.Find(key), nullptr) << key;
}

} // namespace
} // namespace ZEVO::Tolvane
