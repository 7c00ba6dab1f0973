/*
 * Drives the script host that a level scene finds, through a Lua host on a LuaStage, and checks
 * what each call leaves on the other side. Events end up in a recording analytics service, the
 * language choice in the preferences, and a source text comes out of the manager's file table. The
 * analytics service sits in state shared by the whole process, so the test swaps its own in for
 * the two events and puts the former one back.
 */
#include "Game/Shell/Lua/LevelScriptHost.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Localization.h"
#include "Tests/Game/Shell/Lua/LuaStage.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

using Platform::Json;

/// Keeps the events that reach the product-analytics service.
struct RecordingAnalytics : Tolvane::ProductAnalytics {
    void Start(const std::string&, bool) override {}
    void SetUserId(const std::string&) override {}
    // Joins name and JSON without a separator, so one string comparison covers both: "Won" with
    // wave 3 is kept as Won{"wave":3}.
    void LogEvent(const std::string& name, const Json& parameters) override
    {
        Events.push_back(name + parameters.Dump());
    }
    void SetUserProperties(const Json&) override {}
    void LogRevenue(const std::string&, int, double) override {}

    std::vector<std::string> Events;
};

TEST(LevelScriptHost, TheLuaHostGivesLevelsTheGamesAnalyticsSourcesAndLanguage)
{
    LuaStage stage;
    Tolvane::LuaManager& manager = stage.StartHost();
    manager.Initialize();
    // The cast gives null both when no script host is registered and when another kind is, so the
    // assertion below covers either case.
    auto* host = dynamic_cast<Tolvane::LevelScriptHost*>(stage.Scene.FindService<Engine::Scripting::ScriptHost>());
    ASSERT_NE(host, nullptr) << "the level scene's players find it";

    const auto analytics = std::make_shared<RecordingAnalytics>();
    const std::shared_ptr<Tolvane::ProductAnalytics> product =
        std::exchange(Tolvane::OutsideServices::Current().Product, analytics);
    Platform::Lua::State& lua = manager.LuaEnv();
    host->LogEvent("Won", Engine::Scripting::ScriptHost::EventParameters{{"wave", Platform::Lua::Value(3)}});
    // Missing parameters still reach the service as an empty JSON object, hence "Lost{}".
    host->LogEvent("Lost", std::nullopt);
    Tolvane::OutsideServices::Current().Product = product;
    EXPECT_EQ(analytics->Events, (std::vector<std::string>{R"(Won{"wave":3})", "Lost{}"}));

    // A choice waits for the texts to be loaded again.
    EXPECT_EQ(host->GetSelectedLanguage(), "English");
    host->SetSelectedLanguage("French");
    EXPECT_EQ(stage.Scene.Service<Platform::Preferences>().GetString(Platform::Localization::PreferenceKey), "French");
    EXPECT_EQ(host->GetSelectedLanguage(), "French");
    EXPECT_EQ(host->GetDisplayLanguage(), stage.Scene.Service<Platform::Localization>().CurrentLanguage());

    // A patched source replaces the packaged one, and the game's state is the Lua host's.
    manager.LuaFiles()["Assets/Bundles/Lua/Probe/level.lua.txt"] = Platform::ToBytes("return 1");
    EXPECT_EQ(host->FindLuaSource("Assets/Bundles/Lua/Probe/level.lua.txt"), "return 1");
    EXPECT_EQ(host->GameLuaState(), &lua);
}

} // namespace
} // namespace ZEVO::Testing
