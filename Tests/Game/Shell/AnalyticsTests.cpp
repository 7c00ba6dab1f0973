#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Analytics/GameStateUserPropertyLog.h"
#include "Platform/Core/Preferences.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

TEST(GameStateUserPropertyLog, BooksWholeSecondsLessPausesAcrossSessions)
{
    Preferences preferences;
    preferences.SetString(GameStateUserPropertyLog::StoredKey, R"({"Home":5})");
    double now = 100;
    GameStateUserPropertyLog::SetUp(&preferences, [&now] { return now; });
    GameStateUserPropertyLog::SetGameState("Home");
    now = 110.7;
    GameStateUserPropertyLog::SetPause(true);
    now = 113.9;
    GameStateUserPropertyLog::SetPause(false);
    GameStateUserPropertyLog::SetGameState("Level 1");
    EXPECT_EQ(preferences.GetString(GameStateUserPropertyLog::StoredKey), R"({"Home":15,"Level 1":0})");

    GameStateUserPropertyLog::SetGameState("Bad-state");
    now = 120;
    GameStateUserPropertyLog::UpdateGameState();
    EXPECT_EQ(preferences.GetString(GameStateUserPropertyLog::StoredKey), R"({"Home":15,"Level 1":6})");
    GameStateUserPropertyLog::SetUp(nullptr, {});
}

TEST(EventLogger, NamesAndParametersFitTheAppAnalyticsService)
{
    EXPECT_EQ(EventLogger::NormalizeName("App Launch Is Done"), "AppLaunchIsDone");
    EXPECT_EQ(EventLogger::NormalizeName(std::string(50, 'a')), std::string(40, 'a'));
    EXPECT_EQ(EventLogger::NormalizeName("a-b_c"), "ab_c");

    Json many = Json::Object();
    for (int i = 0; i < 30; ++i)
        many[fmt::format("p{}", i)] = i;
    EXPECT_EQ(EventLogger::AppAnalyticsParameters(many).Size(), 25U);
    const Json mixed = Json(Json::Object{{"flag", true}, {"the name", "x"}});
    EXPECT_EQ(EventLogger::AppAnalyticsParameters(mixed).Dump(), R"({"thename":"x"})");
    EXPECT_THROW(EventLogger::LogEvent("Event", std::string_view("[1]")), std::invalid_argument);
}

} // namespace
} // namespace ZEVO::Tolvane
