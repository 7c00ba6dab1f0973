/*
 * Checks what EventLogger hands to the outside analytics services, and how it and
 * GameStateUserPropertyLog book time in Preferences. Recording objects are put into
 * OutsideServices::Current(), and the tests compare what arrived in them. Those services and the
 * clock given to GameStateUserPropertyLog are shared by the whole process, so the tests that
 * install their own take them out again. Time comes from a variable or from simulated frames,
 * which makes the expected totals predictable.
 */
#include "Engine/Assets/DeviceProfile.h"
#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Analytics/GameStateUserPropertyLog.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <map>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

// Keeps what the analytics services were handed.
struct RecordingAnalytics final : ProductAnalytics, AppAnalytics {
    void Start(const std::string& apiKey, bool) override { Key = apiKey; }
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string&, const Json&) override {}
    void SetUserProperties(const Json&) override {}
    void LogRevenue(const std::string&, int, double) override {}
    // One map serves both interfaces: a later value under the same name replaces the earlier one,
    // so a test sees what arrived last, not which service it came through.
    void SetUserProperty(const std::string& name, const std::string& value) override { Properties[name] = value; }

    std::string Key;
    std::map<std::string, std::string> Properties;
};

TEST(EventLogger, InitStartsWithTheStoredKeyAndReportsTheMachine)
{
    Testing::TestScene test;
    test.Scene.Service<Preferences>().SetString(ShellSettings::ProductAnalyticsKeyKey, "key-1");
    test.Scene.AddService<Engine::Assets::DeviceProfile>(test.Scene.Service<Preferences>(),
                                                         Engine::Assets::DeviceInfo{.SystemMemoryMb = 2048,
                                                                                    .GraphicsDeviceName = "Test GPU",
                                                                                    .DeviceName = "bench-7",
                                                                                    .DeviceModel = "Model 3"});
    OutsideServices& outside = OutsideServices::Current();
    // A copy of the whole set of services, so that one assignment after the calls restores them
    // for the tests that follow.
    const OutsideServices saved = outside;
    const auto recording = std::make_shared<RecordingAnalytics>();
    outside.Product = recording;
    outside.AppEvents = recording;
    EventLogger::Init(test.Scene);
    outside = saved;

    EXPECT_EQ(recording->Key, "key-1");
    EXPECT_EQ(recording->Properties["DeviceMemory"], "2048");
    EXPECT_EQ(recording->Properties["GraphicsDeviceName"], "Test GPU");
    EXPECT_EQ(recording->Properties["DeviceName"], "bench-7");
    EXPECT_EQ(recording->Properties["DeviceModel"], "Model 3");
}

// Keeps the attribution service's events, as "name parameters".
struct RecordingAttribution final : AttributionSdk {
    void Start(const std::string&, const std::string&, std::function<void(const std::string&)>) override {}
    void LogEvent(const std::string& name, const Json& parameters) override
    {
        Events.push_back(name + " " + parameters.Dump());
    }

    std::vector<std::string> Events;
};

TEST(EventLogger, NumbersReachTheServicesAsTheirShortestText)
{
    OutsideServices& outside = OutsideServices::Current();
    const OutsideServices saved = outside;
    const auto recording = std::make_shared<RecordingAnalytics>();
    const auto attribution = std::make_shared<RecordingAttribution>();
    outside.Product = recording;
    outside.AppEvents = recording;
    outside.Attribution = attribution;
    struct Case {
        double Value;
        const char* Text;
    };
    // A whole number loses its decimal point, 1.0 giving "1", and a very large one goes to an
    // exponent with a capital E and a sign, 1e20 giving "1E+20".
    for (const Case c : {Case{1.0, "1"}, Case{0.5, "0.5"}, Case{-2.25, "-2.25"}, Case{1e20, "1E+20"}}) {
        EventLogger::SetUserProperty("Play Time", c.Value);
        EXPECT_EQ(recording->Properties["PlayTime"], c.Text);
    }
    // The double 3.0 and the integer 3 both arrive as "3"; a bool arrives capitalised, as "True".
    EventLogger::SetUserProperties(Json(Json::Object{{"Rate", 3.0}, {"On", true}, {"Level", 3}}));
    EventLogger::LogRevenue("gem", 2.0);
    EventLogger::LogRating("stars", 4.5);
    outside = saved;

    EXPECT_EQ(recording->Properties["Rate"], "3");
    EXPECT_EQ(recording->Properties["On"], "True");
    EXPECT_EQ(recording->Properties["Level"], "3");
    EXPECT_THAT(
        attribution->Events,
        testing::ElementsAre(
            R"(purchase {"currency":"USD","revenue":"2","quantity":"1","content_type":"default","content_id":"gem"})",
            R"(rate {"content_type":"stars","rating_value":"4.5"})"));
}

// The clock is a local variable that the test moves by hand. Home runs from 100 to the pause at
// 110.7, which is 10.7 seconds and books 10; added to the stored 5 that makes 15. The pause from
// 110.7 to 113.9 is left out: counted in, it would give 13 whole seconds and a total of 18.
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

    // The hyphen makes this state invalid, so Level 1 stays current: from 113.9 to 120 is 6.1
    // seconds, booked as 6.
    GameStateUserPropertyLog::SetGameState("Bad-state");
    now = 120;
    GameStateUserPropertyLog::UpdateGameState();
    EXPECT_EQ(preferences.GetString(GameStateUserPropertyLog::StoredKey), R"({"Home":15,"Level 1":6})");
    // The log was given a pointer to this test's Preferences and a clock that reads a local by
    // reference, so both are taken away before they go out of scope.
    GameStateUserPropertyLog::SetUp(nullptr, {});
}

TEST(GameStateUserPropertyLog, TakesStatesOfLettersDigitsAndSpacesOfAnyScript)
{
    struct Case {
        const char* State;
        bool Valid;
    };
    // The dash and the emoji are neither letters nor digits, and the byte 0xff cannot occur in
    // UTF-8; the Chinese characters pass as letters.
    for (const Case c :
         {Case{"Level 1", true}, Case{"Men\u00fc 2", true}, Case{"\u5c71\u5ddd", true}, Case{"Men\u00fc\u2014", false},
          Case{"\U0001F600", false}, Case{"bad\xff", false}, Case{"", false}}) {
        Testing::LogCapture log;
        GameStateUserPropertyLog::SetGameState(c.State);
        EXPECT_EQ(log.Errors.empty(), c.Valid) << c.State;
    }
}

TEST(EventLogger, NamesAndParametersFitTheAppAnalyticsService)
{
    EXPECT_EQ(EventLogger::NormalizeName("App Launch Is Done"), "AppLaunchIsDone");
    EXPECT_EQ(EventLogger::NormalizeName(std::string(50, 'a')), std::string(40, 'a'));
    EXPECT_EQ(EventLogger::NormalizeName("a-b_c"), "ab_c");
    // Characters are counted, not bytes, and symbols beyond ASCII go like ASCII punctuation.
    std::string letters;
    for (int i = 0; i < 45; ++i)
        letters += "\u00e9";
    // Each of the 45 letters takes two bytes in UTF-8, so 40 characters are 80 bytes; a limit of
    // 40 bytes would keep just 20 of them.
    EXPECT_EQ(EventLogger::NormalizeName(letters), letters.substr(0, 80));
    EXPECT_EQ(EventLogger::NormalizeName("Stra\u00dfe \u2192 \u00a9 x"), "Stra\u00dfex");

    Json many = Json::Object();
    for (int i = 0; i < 30; ++i)
        many[fmt::format("p{}", i)] = i;
    EXPECT_EQ(EventLogger::AppAnalyticsParameters(many).Size(), 25U);
    const Json mixed = Json(Json::Object{{"flag", true}, {"the name", "x"}});
    // The bool is dropped rather than turned into text, and the parameter's name loses its space
    // as an event's name does.
    EXPECT_EQ(EventLogger::AppAnalyticsParameters(mixed).Dump(), R"({"thename":"x"})");
    // An event's parameters must be a JSON object; the text of an array throws.
    EXPECT_THROW(EventLogger::LogEvent("Event", std::string_view("[1]")), std::invalid_argument);
}

TEST(EventLogger, GameTimeCountsEachSecondOnceAcrossASoftRestart)
{
    Testing::TestScene game;
    Preferences& preferences = game.Scene.Service<Preferences>();
    game.RunFrames(1, 100);
    // The routine lives inside the lambda, so returning from play ends the count and the next call
    // begins a new one, as a soft restart does.
    const auto play = [&](int seconds) {
        Routine counting = EventLogger::LogGameTime(game.Scene);
        for (int second = 0; second < seconds; ++second) {
            game.RunFrames(1, 1);
            counting.Step();
        }
    };
    play(12);
    // The 100 seconds on the clock before counting began belong to the total: 100 + 12 = 112. The
    // tolerance lets the count lag by about a second.
    EXPECT_NEAR(preferences.GetFloat(EventLogger::GameTimeKey), 112, 1.01);
    // A soft restart starts the count anew, from what was stored.
    play(12);
    // Just the second stretch is added. Booking the clock's full time again would bring the total
    // above 200.
    EXPECT_NEAR(preferences.GetFloat(EventLogger::GameTimeKey), 122, 2.01);

    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(std::stoll(preferences.GetString(EventLogger::PlayerFirstOpenUtcTimeKey)), now, 2)
        << "to the second, which a float cannot hold";
}

} // namespace
} // namespace ZEVO::Tolvane
