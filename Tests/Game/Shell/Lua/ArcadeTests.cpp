#include "Game/Shell/Lua/ArcadeEntries.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

TEST(ArcadeLaunch, ReadsTheProjectFromALaunchAddress)
{
    struct Case {
        const char* Argument;
        std::optional<std::int32_t> Id;
        const char* Name;
        std::optional<std::string> Token;
    };
    for (const Case& c : {Case{"zevo://play?id=42&name=Red%20Hill", 42, "Red Hill", std::nullopt},
                          Case{"zevo://play?ID=7", 7, "", std::nullopt},
                          Case{"zevo://play?id=3&token=a%2Fb&id=4&x=1=2&&", 3, "", "a/b"},
                          Case{"zevo://play?id=four", std::nullopt, "", std::nullopt},
                          Case{"zevo://play/id=5", std::nullopt, "", std::nullopt}}) {
        const std::optional<Tolvane::ArcadeLaunch> launch = Tolvane::ParseArcadeLaunch(c.Argument);
        ASSERT_EQ(launch.has_value(), c.Id.has_value()) << c.Argument;
        if (!launch)
            continue;
        EXPECT_EQ(launch->Id, *c.Id) << c.Argument;
        EXPECT_EQ(launch->Name, c.Name) << c.Argument;
        EXPECT_EQ(launch->Token, c.Token) << c.Argument;
    }
}

TEST(ArcadeLaunch, MasksTheTokenForTheLog)
{
    EXPECT_EQ(Tolvane::MaskToken("zevo://play?id=x&token=secret&name=a"), "zevo://play?id=x&token=***&name=a");
    EXPECT_EQ(Tolvane::MaskToken("zevo://play?Token=s1&token=s2"), "zevo://play?Token=***&token=***");
    EXPECT_EQ(Tolvane::MaskToken("zevo://play/token=kept"), "zevo://play/token=kept");
}

} // namespace
} // namespace ZEVO::Testing
