/*
 * Checks how an address among the program's arguments becomes the project that the launch starts
 * with. The first two tests cover the parser and the masking of tokens by themselves; the last
 * goes the whole way, from the arguments through the arcade scene to either the launch scene or a
 * request to quit. The chosen project and token are static members of LuaManager that outlive a
 * scene, so they are set before each case.
 */
#include "Game/Shell/Kernel/ShellScenes.h"
#include "Game/Shell/Lua/ArcadeEntries.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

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
    // Keys ignore case, the first of two equal keys wins (id 3, not 4), and values are unescaped,
    // so "a%2Fb" gives "a/b". Unknown and empty pairs are skipped. Without a "?" there is no
    // query, hence no project.
    for (const Case& c : {Case{"zevo://play?id=42&name=Red%20Hill", 42, "Red Hill", std::nullopt},
                          Case{"zevo://play?ID=7", 7, "", std::nullopt},
                          Case{"zevo://play?id=3&token=a%2Fb&id=4&x=1=2&&", 3, "", "a/b"},
                          Case{"zevo://play?id=four", std::nullopt, "", std::nullopt},
                          // Only two hexadecimal digits are an escape.
                          Case{"zevo://play?id=1&name=%-1%zz%4", 1, "%-1%zz%4", std::nullopt},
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
    // Each token is masked, whatever the case of its key, up to the next "&".
    EXPECT_EQ(Tolvane::MaskToken("zevo://play?Token=s1&token=s2"), "zevo://play?Token=***&token=***");
    // Outside the query the text is not a parameter and stays as it is.
    EXPECT_EQ(Tolvane::MaskToken("zevo://play/token=kept"), "zevo://play/token=kept");
}

TEST(ArcadeLaunch, AnAddressAmongTheArgumentsStartsTheLaunchSceneWithItsProject)
{
    struct Case {
        std::vector<std::string> Arguments;
        bool Launches;
        std::optional<std::int32_t> Project;
    };
    // In the third case the address that cannot be read is passed over and the next one gives
    // project 9. An unreadable address alone still yields a scene, which then quits.
    for (const Case& c : {Case{{"--log"}, false, std::nullopt}, Case{{"zevo://play?id=x"}, true, std::nullopt},
                          Case{{"zevo://play?id=x&token=secret", "zevo://play?id=9"}, true, 9}}) {
        Tolvane::LuaManager::ArcadeProject.reset();
        // A leftover that the launch must clear, as the address with id 9 has no token.
        Tolvane::LuaManager::ArcadeProjectToken = "stale";
        LogCapture log;
        TestScene game;
        auto& scenes = game.Scene.AddService<Tolvane::ShellScenes>(game.Scene);
        bool launched = false;
        // Takes the place of the real launch and only notes that it was reached.
        scenes.Register("Launch", [&](Platform::Scene&) { launched = true; });
        Tolvane::RegisterArcadeScenes(scenes);

        const std::optional<std::string> first = Tolvane::TakeLaunchAddresses(c.Arguments);
        ASSERT_EQ(first.has_value(), c.Launches);
        if (!first)
            continue;
        game.Scene.Load(*first);
        game.RunFrames(3);
        // Either the launch scene is reached or the program is asked to quit, never both.
        EXPECT_EQ(launched, c.Project.has_value());
        EXPECT_EQ(game.Scene.IsQuitRequested(), !c.Project.has_value());
        EXPECT_FALSE(log.Contains("secret"));
        // The message still names the address that failed, while the check before it makes sure
        // that its token is not in the log.
        EXPECT_TRUE(log.Contains("Cannot parse id in zevo://play?id=x"));
        if (c.Project) {
            EXPECT_EQ(Tolvane::LuaManager::ArcadeProject->Id, *c.Project);
            EXPECT_FALSE(Tolvane::LuaManager::ArcadeProjectToken) << "no token in the address";
            EXPECT_TRUE(Tolvane::LuaManager::ArcadeMode);
        }
    }
    Tolvane::LuaManager::ArcadeMode = false;
    Tolvane::LuaManager::ArcadeProject.reset();
}

} // namespace
} // namespace ZEVO::Testing
