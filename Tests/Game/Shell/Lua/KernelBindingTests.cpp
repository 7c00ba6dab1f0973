/*
 * Checks that Lua code reaches the kernel and its services through the global Host table, and that
 * both sides see the same state. The tests create the kernel first and then the Lua host in the
 * same scene, run short pieces of Lua, and compare the effect in C++ or in Lua. Most use a fixture
 * with a bare scene; the one about the player loop needs a real level, and the one about settings
 * needs a new kernel for each memory size.
 */
#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Common/DebugFlag.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Terrain/Cameras/ImageEffects.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaSceneObjects.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Lua/State.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

namespace Logging = Engine::Common::EngineUtil::Logging;

/// The kernel, and a Lua host on the kernel's own environment, as the game runs them.
struct KernelBindings : testing::Test {
    // Clears the app instance first, so that a test does not meet one left by an earlier test. The
    // kernel comes before the host, which runs on the kernel's environment. The host is created as
    // a LuaManager under the LuaHost singleton, which is what makes the cast valid.
    KernelBindings()
    {
        Tolvane::App::SetInstance(nullptr);
        Tolvane::MonoSingleton<Tolvane::GameKernel>::Create(Game.Scene);
        Host = &static_cast<Tolvane::LuaManager&>(
            Tolvane::MonoSingleton<Tolvane::LuaHost>::Create<Tolvane::LuaManager>(Game.Scene));
        Host->Initialize();
    }

    Platform::Lua::Value Run(std::string_view code) { return Host->LuaEnv().Run(code); }

    // The scene is a member and so is built before the constructor's body uses it. Host only
    // points at the component created in it and is not deleted here.
    TestScene Game;
    Tolvane::LuaManager* Host = nullptr;
};

TEST_F(KernelBindings, TheGameCodeStartsALevelWithItsDataContextAndBaseEntry)
{
    Run("Host.SimulationManager.PlayLevel('Levels/Sample', 'Sample', {wave = 3}, 'Camp')");
    // A reference to the stored source, not a copy: the checks after the second call read the new
    // values through it.
    const auto& source = Engine::Player::PlayerServices::Of(Game.Scene).OverridingLevelSource;
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Level, "Levels/Sample");
    EXPECT_EQ(source->LevelName, "Sample");
    EXPECT_EQ(source->DataContext.Dump(), R"({"wave":3})");
    EXPECT_EQ(source->BaseLevelEntry, "Camp");

    // With the other arguments left out, the name falls back to the level's path, and the data and
    // base entry are reset. Nothing of the first call may carry over into the second level.
    Run("Host.SimulationManager.PlayLevel('Levels/Other')");
    EXPECT_EQ(source->LevelName, "Levels/Other");
    EXPECT_EQ(source->DataContext.Dump(), "{}");
    EXPECT_EQ(source->BaseLevelEntry, "");
}

TEST_F(KernelBindings, PlayModeSwitchesTheFogOff)
{
    Platform::SceneObject& camera = Game.Scene.Create("Camera");
    camera.Add<Platform::Camera>();
    auto& fog = camera.Add<Engine::Terrain::DeferredFogEffect>();
    // Both entering and leaving switch the fog off. It is turned on again before each call, or the
    // second check would pass on the result of the first.
    for (const char* call : {"EnterPlayMode", "ExitPlayMode"}) {
        fog.SetEnabled(true);
        Run(std::string("Host.SimulationManager.") + call + "()");
        EXPECT_FALSE(fog.IsEnabled()) << call;
    }
}

TEST(KernelBindingsInALevel, StoppingThePlayerLoopHoldsTheLevelsSimulationWhereItIs)
{
    PlayerStage stage;
    Tolvane::App::SetInstance(nullptr);
    Tolvane::MonoSingleton<Tolvane::GameKernel>::Create(stage.Scene);
    auto& host = static_cast<Tolvane::LuaManager&>(
        Tolvane::MonoSingleton<Tolvane::LuaHost>::Create<Tolvane::LuaManager>(stage.Scene));
    host.Initialize();
    // Load returns an error text, which is empty on success.
    ASSERT_EQ(stage.Load(PlayerStage::Sample("Sample")), "");
    stage.Tick(3);
    // Taken after three ticks and checked to be above 0, since a level that had not begun would
    // also keep its frame number.
    const int frame = stage.Frame();
    ASSERT_GT(frame, 0) << "the level runs";

    // Lua gets the player's scene object through a wrapper, as StopPlayerLoop takes the object
    // that holds the player.
    host.LuaEnv().Globals().Set("level", Tolvane::SceneObjectRef::Wrap(&stage.Player->Object()));
    host.LuaEnv().Run("Host.SimulationManager.StopPlayerLoop(level)");
    stage.Tick(10);
    EXPECT_EQ(stage.Frame(), frame);
    EXPECT_NE(stage.Player->World(), nullptr) << "the world stays";
    // A nil level is raised as a Lua error, which reaches C++ as an exception.
    EXPECT_THROW(host.LuaEnv().Run("Host.SimulationManager.StopPlayerLoop(nil)"), Platform::Lua::Error);
}

TEST_F(KernelBindings, TheDeviceServicesAnswerAsTheDesktopHasThem)
{
    // No notification service, SMS, telemetry or phone sign-in here: each answers so, and a sign-in ends at once.
    Run("signedIn = {} "
        "Host.SocialLoginManager.Login({'public_profile'}, function() signedIn[#signedIn + 1] = 'social' end) "
        "Host.AppleManager.Login(function() signedIn[#signedIn + 1] = 'apple' end) "
        "Host.SMSManager.SendSMSTo('0123', function() signedIn[#signedIn + 1] = 'sms' end) "
        "Host.NotificationManager.CancelNotification(nil) "
        "Host.CrashReportingManager.SetUserId('player-1')");
    // The sign-in callbacks ran in the code above, so the list shows which were called and in what
    // order. The SMS callback is missing from it because no message is sent. In the row "nil," the
    // second value is an empty string.
    ExpectLua(Host->LuaEnv(),
              {{"Host.NotificationManager.SendNotification('Ships', 'are ready', 60)", "nil"},
               {"Host.NotificationManager.GetLastNotificationId(), Host.NotificationManager.GetCurrentMode()", "nil,"},
               {"Host.PerformanceTelemetryManager.StartRecordingLoadingTime('COLDSTART')", "0"},
               {"Host.SocialLoginManager.IsLoggedIn(), Host.AppleManager.IsSupported(), Host.AppleManager.IsLoggedIn",
                "false,false,false"},
               {"table.concat(signedIn, ',')", "social,apple"},
               // The kernel of this test was given no sound service.
               {"Host.UISoundManager.PlaySound('Sounds/click')", "error: The game has no UISoundManager."}});
}

// The stored level 2 is held to what the memory allows: 1024 MB lowers it to 1, while 2048 MB
// keeps it. Dynamic shadows need more than 2048 MB, so 2049 is the first size here with true.
TEST(PlayerSettings, TheKernelAndTheGameCodeShareThemWithinWhatTheDeviceAllows)
{
    struct Case {
        std::int64_t MemoryMb;
        int Level;
        const char* Lua;
    };
    for (const Case c : {Case{1024, 1, "1,1,false"}, Case{2048, 2, "2,2,false"}, Case{2049, 2, "2,2,true"}}) {
        TestScene game;
        Platform::Preferences& preferences = game.Scene.Service<Platform::Preferences>();
        // The profile is added before the kernel is created, together with the stored setting, so
        // both are in place when the kernel starts.
        game.Scene.AddService<Engine::Assets::DeviceProfile>(preferences,
                                                             Engine::Assets::DeviceInfo{.SystemMemoryMb = c.MemoryMb});
        // As a machine with more memory left it.
        preferences.SetInt("settings_resolution_level", 2);
        Tolvane::App::SetInstance(nullptr);
        Tolvane::GameKernel& kernel = Tolvane::MonoSingleton<Tolvane::GameKernel>::Create(game.Scene);
        auto& host = static_cast<Tolvane::LuaManager&>(
            Tolvane::MonoSingleton<Tolvane::LuaHost>::Create<Tolvane::LuaManager>(game.Scene));
        host.Initialize();
        // The sound is switched off from Lua and then read from the kernel, which shows that the
        // two share one setting. The level is likewise compared on both sides.
        host.LuaEnv().Run("Host.LuaManager:UpdateDefaultShadowForUser('p1') Host.LuaManager.IsPlaySound = false");
        EXPECT_FALSE(kernel.IsPlaySound()) << c.MemoryMb;
        EXPECT_EQ(kernel.ResolutionLevel(), c.Level) << c.MemoryMb;
        ExpectLua(host.LuaEnv(), {{"Host.LuaManager.MaximumResolutionLevel, Host.LuaManager.ResolutionLevel, "
                                   "Host.LuaManager.IsUsingDynamicShadow",
                                   c.Lua}});
    }
}

TEST_F(KernelBindings, TheConsoleRunsItsCommandsFromLua)
{
    // The flag is shared by the whole process, so it is put into a known state first. The test
    // ends with it off again.
    Logging::EnableTimingLog.SetValue(false);
    EXPECT_TRUE(Run("return Host.CommandLineInterpreter.Run('timing')").AsBool());
    EXPECT_TRUE(Logging::EnableTimingLog.Value());
    EXPECT_TRUE(Run("return Host.CommandLineInterpreter.Run('timing off')").AsBool());
    EXPECT_FALSE(Logging::EnableTimingLog.Value());
    // An unknown command and nil both answer false; neither raises a Lua error.
    EXPECT_FALSE(Run("return Host.CommandLineInterpreter.Run('nonsense')").AsBool());
    EXPECT_FALSE(Run("return Host.CommandLineInterpreter.Run(nil)").AsBool());
}

} // namespace
} // namespace ZEVO::Testing
