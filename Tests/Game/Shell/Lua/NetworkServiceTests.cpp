/*
 * Lets the network service drive a manager written in Lua whose every tick fails, and checks that
 * it is looked up once, goes on being called, and has its error logged.
 */
#include "Game/Shell/Services/NetworkService.h"
#include "Tests/Game/Shell/Lua/LuaStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

TEST(NetworkService, FindsTheGameCodesManagerOnceAndKeepsTickingWhenItFails)
{
    LogCapture log;
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
    host.Initialize();
    host.LuaEnv().Run(R"(
        lookups, ticks = 0, 0
        local manager = {}
        function manager:Update() ticks = ticks + 1 error('tick failed') end
        NetworkManager = {GetRawInstance = function() lookups = lookups + 1 return manager end})");
    auto& service = Tolvane::MonoSingleton<Tolvane::NetworkService>::Create(stage.Scene);
    service.Initialize();

    // These frames add up to 4.5 s. The manager counts before it raises its error, so failed ticks
    // are included in the 5.
    stage.RunFrames(45, 0.1);
    EXPECT_EQ(host.LuaEnv().Run("return ticks").AsInteger(), 5) << "about once a second";
    EXPECT_EQ(host.LuaEnv().Run("return lookups").AsInteger(), 1);
    EXPECT_TRUE(log.Contains("tick failed"));
}

} // namespace
} // namespace ZEVO::Testing
