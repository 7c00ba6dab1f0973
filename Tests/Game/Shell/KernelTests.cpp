#include "Engine/Common/DebugFlag.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Proto/settings.pb.h"
#include "Game/Proto/configuration.pb.h"
#include "Game/Proto/patch_data.pb.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Game/Shell/Services/CrashReportingManager.h"
#include "Game/Shell/Services/DataManager.h"
#include "Game/Shell/Services/NotificationManager.h"
#include "Game/Shell/Services/SimpleServices.h"
#include "Game/Shell/Services/SimulationManager.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

std::vector<std::string> ServiceNames(const GameKernel& kernel)
{
    std::vector<std::string> names;
    for (const Handle<BaseMonoSingleton>& service : kernel.Services())
        names.push_back(service->Object().Name);
    return names;
}

TEST(GameKernel, MakesEachServiceOnceInOrderAndAnewAfterItsDestruction)
{
    App::SetInstance(nullptr);
    Testing::TestScene game;
    GameKernel& kernel = MonoSingleton<GameKernel>::Create(game.Scene);
    const std::vector<std::string> expected = {"PerformanceTelemetryManager", "CrashReportingManager", "DataManager",
                                               "SimulationManager",           "NetworkManager",        "SMSManager",
                                               "AdvertisementManager",        "SocialLoginManager",    "AppleManager",
                                               "NotificationManager"};
    EXPECT_EQ(ServiceNames(kernel), expected);
    for (const Handle<BaseMonoSingleton>& service : kernel.Services())
        EXPECT_EQ(service->Object().Parent(), &kernel.Object());
    EXPECT_EQ(&MonoSingleton<GameKernel>::Create(game.Scene), &kernel);

    // As a soft restart does: the kernel goes, and its services with it.
    kernel.Object().Destroy();
    game.RunFrames();
    EXPECT_EQ(GameKernel::Instance(), nullptr);
    EXPECT_EQ(DataManager::Instance(), nullptr);
    EXPECT_EQ(game.Scene.FindAll<BaseMonoSingleton>(Search::All).size(), 0U);

    GameKernel& again = MonoSingleton<GameKernel>::Create(game.Scene);
    EXPECT_EQ(ServiceNames(again), expected);
    EXPECT_EQ(game.Scene.FindAll<GameKernel>(Search::All).size(), 1U);
    EXPECT_EQ(game.Scene.FindAll<DataManager>(Search::All).size(), 1U);
}

TEST(GameKernel, SettingsAreStoredAsOneAndZero)
{
    Testing::TestScene game;
    GameKernel& kernel = MonoSingleton<GameKernel>::Create(game.Scene);
    Preferences& preferences = game.Scene.Service<Preferences>();
    EXPECT_TRUE(kernel.IsPlayMusic());
    preferences.SetInt("PlayMusic", 2);
    EXPECT_FALSE(kernel.IsPlayMusic());
    kernel.SetPlaySound(false);
    EXPECT_EQ(preferences.GetInt("PlaySound", -1), 0);
    EXPECT_EQ(kernel.ResolutionLevel(), kernel.MaximumResolutionLevel());
    kernel.SetResolutionLevel(5);
    EXPECT_EQ(kernel.ResolutionLevel(), kernel.MaximumResolutionLevel());
}

TEST(CommandLineInterpreter, SwitchesFlagsAndRefusesWhatItDoesNotKnow)
{
    namespace Logging = Engine::Common::EngineUtil::Logging;
    Testing::TestScene game;
    struct Case {
        const char* Line;
        bool Known;
        bool Log;
    };
    for (const Case c : {Case{"log off", true, false}, Case{"log", true, true}, Case{"log off", true, false},
                         Case{"log maybe", true, true}, Case{"log off", true, false}, Case{"log  off", true, true},
                         Case{"", false, true}, Case{"logs", false, true}, Case{"aup 4", false, true},
                         Case{"aup 4 16 1", false, true}}) {
        EXPECT_EQ(CommandLineInterpreter::Run(game.Scene, c.Line), c.Known) << c.Line;
        EXPECT_EQ(static_cast<bool>(Logging::EnableDebugLog), c.Log) << c.Line;
    }
    EXPECT_THROW(CommandLineInterpreter::Run(game.Scene, "aup 4 x"), std::invalid_argument);
    Logging::EnableDebugLog.SetValue(false);
}

TEST(SimulationManager, PlayLevelStoresThePendingLevelWithThePatch)
{
    App::SetInstance(nullptr);
    Testing::TestScene game;
    GameKernel& kernel = MonoSingleton<GameKernel>::Create(game.Scene);
    SimulationManager::Instance()->PlayLevel("Levels/Sample", "Sample", Json(Json::Object{{"a", 1}}), "Home");
    const auto& source = Engine::Player::PlayerServices::Of(game.Scene).OverridingLevelSource;
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Level, "Levels/Sample");
    EXPECT_EQ(source->LevelName, "Sample");
    EXPECT_EQ(source->BaseLevelEntry, "Home");
    EXPECT_EQ(source->DataContext.Dump(), R"({"a":1})");
    EXPECT_FALSE(source->NoTolvane);
    EXPECT_FALSE(source->PortraitMode);
    EXPECT_EQ(source->ProjectSettings, nullptr);
    // A patch that arrives after the level was chosen is the one that the level loads with.
    zevo::tolvane::proto::PatchDataResponse patch;
    auto* file = patch.add_files();
    file->set_name("Lua/Main.lua");
    file->set_data("patched");
    kernel.UpdatePatchData(patch);
    ASSERT_TRUE(source->PatchFiles);
    EXPECT_EQ(AsText(source->PatchFiles->At("Lua/Main.lua")), "patched");
}

TEST(SimulationManager, APlayerOfProjectsTakesTheLevelOptionsFromItsConfiguration)
{
    zevo::platform::proto::Configuration configuration;
    configuration.mutable_resolution()->set_orientation(zevo::platform::proto::ResolutionConfiguration::PORTRAIT);
    configuration.mutable_project_settings()->mutable_game()->set_initialization_frame_count(7);
    configuration.add_transition_maps("Levels/Bridge");
    App::SetInstance(std::make_unique<App>(AsBytes(configuration.SerializeAsString())));
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    SimulationManager::Instance()->PlayLevel("Levels/Sample", "Sample", Json(), "");
    App::SetInstance(nullptr);
    const auto& source = Engine::Player::PlayerServices::Of(game.Scene).OverridingLevelSource;
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->NoTolvane);
    EXPECT_TRUE(source->PortraitMode);
    ASSERT_NE(source->ProjectSettings, nullptr);
    EXPECT_EQ(source->ProjectSettings->game().initialization_frame_count(), 7);
    EXPECT_EQ(source->TransitionMaps, std::vector<std::string>{"Levels/Bridge"});
}

TEST(NotificationManager, WithoutTheDeviceServiceEveryCallIsANoOp)
{
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    NotificationManager& notifications = *NotificationManager::Instance();
    EXPECT_FALSE(notifications.SendNotification("title", "body", 0));
    EXPECT_EQ(notifications.GetPendingNotificationStatusString(), "");
    EXPECT_EQ(notifications.GetCurrentMode(), "");
}

/// Notes the names of the events that reach it.
class RecordingAnalytics final : public ProductAnalytics {
public:
    void Start(const std::string&, bool) override {}
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string& name, const Json&) override { Events.push_back(name); }
    void SetUserProperties(const Json&) override {}
    void LogRevenue(const std::string&, int, double) override {}

    std::vector<std::string> Events;
};

TEST(CrashReportingManager, CutsLongValuesAndReportsAtMostThreeExceptions)
{
    const auto analytics = std::make_shared<RecordingAnalytics>();
    const std::shared_ptr<ProductAnalytics> desktop = std::exchange(OutsideServices::Current().Product, analytics);
    Testing::TestScene game;
    MonoSingleton<GameKernel>::Create(game.Scene);
    CrashReportingManager& crash = *CrashReportingManager::Instance();
    crash.SetCustomKey("Long", std::string(2000, 'x'));
    EXPECT_EQ(CrashReportingManager::Metadata()["Long"].size(), 1024U);

    for (int i = 0; i < 4; ++i)
        Log::Error("exception {}", i);
    game.RunFrames();
    EXPECT_EQ(crash.ExceptionCount(), 4);
    EXPECT_EQ(std::count(analytics->Events.begin(), analytics->Events.end(), "Application Exception"), 3);
    OutsideServices::Current().Product = desktop;
}

TEST(PerformanceTelemetryManager, NamesLoadingStatesInAnyCase)
{
    struct Case {
        const char* Name;
        int State;
    };
    for (const Case c : {Case{"coldstart", 2}, Case{"FIRSTRUN", 1}, Case{"InterLevel", 5}, Case{"boot", 0}})
        EXPECT_EQ(PerformanceTelemetryManager::LoadingState(c.Name), c.State) << c.Name;
}

} // namespace
} // namespace ZEVO::Tolvane
