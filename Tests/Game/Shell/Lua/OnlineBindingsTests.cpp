#include "Game/Online/Multiplayer/MultiplayerFacade.h"
#include "Game/Online/Projects/PlatformManager.h"
#include "Game/Shell/Lua/OnlineBindings.h"
#include "Platform/Core/Directories.h"
#include "Platform/Lua/State.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gmock/gmock.h>

#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Tolvane;

/// The game's Lua state with the online services under `Host`, and no server to reach.
struct OnlineLua {
    OnlineLua()
    {
        const Lua::Value host = State.NewTable();
        ExposeOnlineServices(Test.Scene, State, [&](std::string name, Lua::Value object) { host.Set(name, object); });
        State.Globals().Set("Host", host);
    }

    std::string Run(std::string_view chunk)
    {
        try {
            return State.Run(chunk).ToString();
        } catch (const Lua::Error& error) {
            return std::string("error: ") + error.what();
        }
    }

    LogCapture Log;
    TestScene Test;
    Lua::State State{Lua::Libraries::Standard};
};

TEST(OnlineBindings, ScriptsReadTheMultiplayerStateAndAMissingServiceIsAnError)
{
    OnlineLua lua;
    EXPECT_THAT(lua.Run("return Host.MultiplayerManagerX:GetPlayerPosition()"), testing::HasSubstr("no multiplayer"));
    EXPECT_THAT(lua.Run("return Host.IdentityManager.IsUserLoggedIn()"), testing::HasSubstr("no identity service"));

    lua.Test.Scene.Create("Multiplayer").Add<MultiplayerManagerX>();
    struct Case {
        const char* Chunk;
        const char* Result;
    };
    for (const Case c : {Case{"return Host.MultiplayerManagerX:GetPlayerPosition()", "0"},
                         Case{"return Host.MultiplayerManagerX.GetMultiplayerServerPing()", "0"},
                         Case{"return Host.MultiplayerManagerX:IsGameHost()", "false"},
                         Case{"return Host.MultiplayerManagerX:IsPlayerQuit()", "false"},
                         Case{"return Host.MultiplayerManagerX:GetGameResult()", "nil"},
                         Case{"Host.MultiplayerManagerX:OnRoomListUpdate(function() end) return 1", "1"},
                         Case{"return Host.MultiplayerManagerX:Reconnect(nil, nil)", "error: "},
                         Case{"return Host.MultiplayerManagerX:SavePlayerPreferences({a = 1})", "error: "},
                         Case{"return Host.PlatformManager.StripImageExtension('a.png')", "a"}})
        EXPECT_THAT(lua.Run(c.Chunk), testing::StartsWith(c.Result)) << c.Chunk;
}

TEST(OnlineBindings, ProjectRequestsCallBackIntoLua)
{
    OnlineLua lua;
    PlatformManager& platform = lua.Test.Scene.Create("Platform").Add<PlatformManager>();
    platform.DataFolder = lua.Test.ScratchFolder();
    // Nothing listens there, so the list fails on the network.
    platform.SetPlatformUrl("http://127.0.0.1:1");
    lua.Run(R"(
        Calls = {}
        Host.PlatformManager.FetchProjectList(function(code, projects)
            Calls[#Calls + 1] = "list " .. code .. " " .. tostring(projects)
        end)
        Host.PlatformManager.LoadProject({id = 3, name = "Three"}, function(code)
            Calls[#Calls + 1] = "load " .. code
        end)
        Host.PlatformManager.LoadProject({id = 4}, function() error("broken callback") end)
    )");
    for (int frames = 0; lua.Run("return #Calls") != "2" && frames < 20'000; ++frames) {
        lua.Test.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(lua.Run("return table.concat(Calls, ', ')"), "load -1, list -1 nil");
    EXPECT_TRUE(lua.Log.Contains("broken callback"));
}

TEST(OnlineBindings, TheMatchmakingScriptPreparesTheDuelAndHearsAFailedSearch)
{
    OnlineLua lua;
    lua.Test.Scene.Create("Multiplayer").Add<MultiplayerManagerX>();
    lua.State.AddLoader([](const std::string& module) -> std::optional<Lua::State::Chunk> {
        std::string path = module;
        std::ranges::replace(path, '.', '/');
        const Path file = ContentDirectory() / "Assets" / "Bundles" / "Lua" / (path + ".lua.txt");
        if (!FileExists(file))
            return std::nullopt;
        return Lua::State::Chunk{ReadTextFile(file), module};
    });
    // The server of this game is not set, so the search fails; a level scene is never loaded.
    lua.Run(R"(
        Played = {}
        Host.SimulationManager = {PlayLevel = function(level) Played[#Played + 1] = level end}
        Matchmaking = require("Game.Matchmaking"):GetInstance()
        Started = Matchmaking:Start(nil, function(found, reason) Done = tostring(found) .. " " .. reason end)
        Again = Matchmaking:Start()
    )");
    EXPECT_EQ(lua.Run("return tostring(Started) .. ' ' .. tostring(Again) .. ' ' .. Played[1]"),
              "true false SampleDuel");
    for (int frames = 0; lua.Run("return Done") == "nil" && frames < 20'000; ++frames) {
        lua.Test.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_THAT(lua.Run("return Done"), testing::StartsWith("false "));
    EXPECT_EQ(lua.Run("return tostring(Matchmaking:Result())"), "nil");
    EXPECT_EQ(lua.Test.Scene.LoadedName(), "");
}

} // namespace
} // namespace ZEVO::Testing
