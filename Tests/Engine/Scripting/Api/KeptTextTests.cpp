#include "Engine/Scripting/Runtime/ScriptContext.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Platform/Core/Log.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;

/// Runs `code` with `last` counting its calls, until it ends or meets a limit: the call that met it and the message.
std::pair<std::int64_t, std::string> RunUntilALimit(ScriptedGame& game, const std::string& code)
{
    std::string message = "the scripts ran on";
    try {
        game.Run("last = 0 " + code);
    } catch (const Platform::Lua::LimitError& error) {
        message = error.what();
    }
    return {game.Run("return last").AsInteger(), message};
}

/// Each loot is kept for the level, under a name used before too, so each counts with the KiB of its names, `pcall` or
/// not, and the call past the limit keeps nothing.
TEST(KeptText, RegisteringLootWithoutEndFailsAtTheLimit)
{
    using Simulation::MaxSimpleLoots;
    const std::string message = fmt::format("The level's scripts would register more than {} loots (each KiB of their "
                                            "names counted as one more), the most that a level may register.",
                                            MaxSimpleLoots);
    struct Case {
        const char* Name;
        const char* Type;
        /// Each loot counts one and each whole KiB of its names one more.
        std::size_t Entries;
    };
    for (const Case c :
         {Case{"'coin' .. i", "'Soldier'", 1}, Case{"'coin'", "'Soldier'", 1},
          Case{"big .. i", "'Soldier'", 1 + 100'000 / 1024}, Case{"'coin'", "big", 1 + 100'000 / 1024}}) {
        ScriptedGame game({.Definitions = R"({"units": {"Soldier": {}}})"});
        game.Play();
        const auto [call, failure] = RunUntilALimit(
            game, fmt::format("big = ('b'):rep(100000) for i = 1, 30000 do last = i "
                              "pcall(ZEVO.RegisterSimpleLoot, {}, {{type_name = {}, max_health = 5}}, {{radius = 1}}, "
                              "{{stats_id = 1, delta_value = 1}}) end",
                              c.Name, c.Type));
        EXPECT_EQ(call, static_cast<std::int64_t>(MaxSimpleLoots / c.Entries + 1)) << c.Name << " " << c.Type;
        EXPECT_THAT(failure, testing::EndsWith(message)) << c.Name << " " << c.Type;
    }
}

/// `LogDeprecation` logs each name once, cut as every name from a script is, and only so many names: a loop of new or
/// long names keeps and prints no more.
TEST(KeptText, DeprecationsAreLoggedCutAndOnlySoMany)
{
    ScriptedGame game(TestLevel{});
    game.Play();
    LogCapture log;
    game.Run("big = ('d'):rep(100000) for i = 1, 3 do ZEVO.LogDeprecation(big, '2999-01-01', big) end "
             "for i = 1, 9 do ZEVO.LogDeprecation(big .. i, '2999-01-01', 'Use New() instead.') end "
             "for i = 1, 20000 do ZEVO.LogDeprecation('Old' .. i, '2999-01-01', 'Use New() instead.') end");
    const std::string cut = Platform::Log::Name(std::string(100'000, 'd'));
    ASSERT_LT(cut.size(), 300u);
    ASSERT_EQ(log.Warnings.size(), ScriptContext::MaxLoggedDeprecations + 1);
    EXPECT_EQ(log.Warnings[0], "[DEPRECATED-2999-01-01] " + cut + " is deprecated. " + cut);
    // Names alike in what is quoted are one name.
    EXPECT_EQ(log.Warnings[1], "[DEPRECATED-2999-01-01] " + Platform::Log::Name(std::string(100'000, 'd') + "1") +
                                   " is deprecated. Use New() instead.");
    EXPECT_EQ(log.Warnings[2], "[DEPRECATED-2999-01-01] Old1 is deprecated. Use New() instead.");
    EXPECT_EQ(log.Warnings[ScriptContext::MaxLoggedDeprecations - 1],
              fmt::format("[DEPRECATED-2999-01-01] Old{} is deprecated. Use New() instead.",
                          ScriptContext::MaxLoggedDeprecations - 2));
    EXPECT_EQ(log.Warnings.back(),
              fmt::format("More than {} deprecated names were reported; the others are not logged.",
                          ScriptContext::MaxLoggedDeprecations));
    for (const std::string& line : log.Warnings)
        EXPECT_LT(line.size(), 2 * cut.size() + 100);
    EXPECT_TRUE(log.Errors.empty());
}

} // namespace
} // namespace ZEVO::Engine::Scripting
