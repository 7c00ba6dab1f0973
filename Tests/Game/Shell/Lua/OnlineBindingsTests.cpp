#include "Game/Online/IdentityManager.h"
#include "Game/Online/Multiplayer/MultiplayerFacade.h"
#include "Game/Online/NetworkManager.h"
#include "Game/Online/Projects/PlatformManager.h"
#include "Game/Shell/Lua/OnlineBindings.h"
#include "Game/Shell/Lua/RpcBindings.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Lua/State.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"
#include "Tests/Servers/AccountStandIn.h"
#include "Tests/Servers/RpcStandIn.h"

#include <asio/ip/tcp.hpp>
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
        // The objects are collected in one table, which becomes the global `Host`. This happens
        // while the scene is still empty: a service added to the scene later is looked up when a
        // script calls it, so tests may add their components after this.
        const Lua::Value host = State.NewTable();
        ExposeOnlineServices(Test.Scene, State, [&](std::string name, Lua::Value object) { host.Set(name, object); });
        State.Globals().Set("Host", host);
    }

    // Gives the chunk's result as text, and a Lua error as "error: " followed by its message, so
    // one string comparison covers both outcomes. Other C++ exceptions pass through and fail the
    // test.
    std::string Run(std::string_view chunk)
    {
        try {
            return State.Run(chunk).ToString();
        } catch (const Lua::Error& error) {
            return std::string("error: ") + error.what();
        }
    }

    /// The game's own modules, as the game ships them.
    void LoadGameCode()
    {
        // A module name becomes a path below the bundle folder: "Game.Matchmaking" is read from
        // "Game/Matchmaking.lua.txt". A missing file gives no chunk instead of an exception.
        State.AddLoader([](const std::string& module) -> std::optional<Lua::State::Chunk> {
            std::string path = module;
            std::ranges::replace(path, '.', '/');
            const Path file = ContentDirectory() / "Assets" / "Bundles" / "Lua" / (path + ".lua.txt");
            if (!FileExists(file))
                return std::nullopt;
            return Lua::State::Chunk{ReadTextFile(file), module};
        });
    }

    /// Runs frames until `chunk` gives something other than nil.
    std::string Await(std::string_view chunk)
    {
        // The chunk is run again for each frame and once more for the result, so it must only
        // read. An error text also ends the wait, as it differs from "nil". The limit of 20,000
        // frames, each with a sleep of a millisecond, turns a callback that never comes into a
        // failed expectation instead of a hang.
        for (int frames = 0; Run(chunk) == "nil" && frames < 20'000; ++frames) {
            Test.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Run(chunk);
    }

    // Members are destroyed in reverse order: the Lua state goes before the scene that its
    // bindings refer to, and the log outlives both.
    LogCapture Log;
    TestScene Test;
    Lua::State State{Lua::Libraries::Standard};
};

// Binding to port 0 lets the system pick a port that is free. The acceptor closes on return, which
// releases the port for the redirect address that is built from it.
int FreePort()
{
    asio::io_context context;
    const asio::ip::tcp::acceptor probe(context, {asio::ip::address_v4::loopback(), 0});
    return probe.local_endpoint().port();
}

TEST(OnlineBindings, ScriptsReadTheMultiplayerStateAndAMissingServiceIsAnError)
{
    OnlineLua lua;
    // No component has been added yet, so both calls must raise errors that name the service. The
    // substring match leaves room for the "error: " prefix and the rest of the message.
    EXPECT_THAT(lua.Run("return Host.MultiplayerManagerX:GetPlayerPosition()"), testing::HasSubstr("no multiplayer"));
    EXPECT_THAT(lua.Run("return Host.IdentityManager.IsUserLoggedIn()"), testing::HasSubstr("no identity service"));

    // The same `GetPlayerPosition` call that failed above gives "0" once this component exists,
    // without the bindings being made again.
    lua.Test.Scene.Create("Multiplayer").Add<MultiplayerManagerX>();
    struct Case {
        const char* Chunk;
        const char* Result;
    };
    // Results are compared by their beginning, so "error: " accepts any message. The chunks that
    // end in `return 1` check only that the call before it raises nothing.
    for (const Case c : {Case{"return Host.MultiplayerManagerX:GetPlayerPosition()", "0"},
                         Case{"return Host.MultiplayerManagerX.GetMultiplayerServerPing()", "0"},
                         Case{"return Host.MultiplayerManagerX:IsGameHost()", "false"},
                         Case{"return Host.MultiplayerManagerX:IsPlayerQuit()", "false"},
                         Case{"return Host.MultiplayerManagerX:GetGameResult()", "nil"},
                         Case{"Host.MultiplayerManagerX:OnRoomListUpdate(function() end) return 1", "1"},
                         Case{"Host.MultiplayerManagerX:Reconnect(nil, nil) return 1", "1"},
                         Case{"return Host.MultiplayerManagerX:SavePlayerPreferences({a = 1})", "error: "},
                         Case{"return Host.PlatformManager.StripImageExtension('a.png')", "a"}})
        EXPECT_THAT(lua.Run(c.Chunk), testing::StartsWith(c.Result)) << c.Chunk;
    // The reconnection's first step finds no player id to take, and ends it.
    lua.Test.RunFrames(2);
    EXPECT_TRUE(lua.Log.Contains("There is no text input named PlayerIdInputField to take the player id from."));
}

TEST(OnlineBindings, ScriptsHearTheGameServersAnswersUnderItsOwnNames)
{
    OnlineLua lua;
    MultiplayerManagerX& facade = lua.Test.Scene.Create("Multiplayer").Add<MultiplayerManagerX>();
    // The callback joins the fields it hears into one string, so a single comparison checks names,
    // values and nesting. `earlistTimestamp` is the key as the message carries it; the script has
    // to use the same spelling.
    lua.Run(R"(
        Host.MultiplayerManagerX.OnFetchChatMessages(function(chat)
            Chat = table.concat({chat.type, chat.targetId, tostring(chat.earlistTimestamp),
                                 tostring(chat.latestTimestamp), chat.messages[1].message,
                                 tostring(chat.messages[1].createdAt)}, " ")
        end)
    )");
    // The message goes straight into the client's handler, so no connection is needed. Frames then
    // have to run before the result is read.
    facade.Manager().Client().Handlers.HandleGameServerMessage(
        Json::Parse(R"({"code": "chat.fetchMessages", "type": "room", "targetId": "r1", "earlistTimestamp": 5,
                        "latestTimestamp": 9, "messages": [{"message": "hi", "createdAt": 7}]})"));
    lua.Test.RunFrames(2);
    EXPECT_EQ(lua.Run("return Chat"), "room r1 5 9 hi 7");
}

TEST(OnlineBindings, ProjectRequestsCallBackIntoLua)
{
    OnlineLua lua;
    PlatformManager& platform = lua.Test.Scene.Create("Platform").Add<PlatformManager>();
    // A scratch folder keeps the manager away from data outside the test.
    platform.DataFolder = lua.Test.ScratchFolder();
    // Nothing listens there, so the list fails on the network.
    platform.SetPlatformUrl("http://127.0.0.1:1");
    // The third call's callback raises an error and adds nothing to `Calls`, so two entries are
    // the full count. Its error must end up in the log without keeping the other callbacks from
    // running.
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
    // `Await` does not fit here, because `#Calls` is a number from the start and never nil.
    for (int frames = 0; lua.Run("return #Calls") != "2" && frames < 20'000; ++frames) {
        lua.Test.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The failed load is noted before the failed list, although the list was requested first.
    EXPECT_EQ(lua.Run("return table.concat(Calls, ', ')"), "load -1, list -1 nil");
    EXPECT_TRUE(lua.Log.Contains("broken callback"));
}

TEST(OnlineBindings, TheMatchmakingScriptPreparesTheDuelAndHearsAFailedSearch)
{
    OnlineLua lua;
    lua.Test.Scene.Create("Multiplayer").Add<MultiplayerManagerX>();
    // The loader has to be in place before the chunk below calls `require`. That chunk also
    // replaces `Host.SimulationManager` with a table that only records the level it is asked to
    // play.
    lua.LoadGameCode();
    // The server of this game is not set, so the search fails; a level scene is never loaded.
    lua.Run(R"(
        Played = {}
        Host.SimulationManager = {PlayLevel = function(level) Played[#Played + 1] = level end}
        Matchmaking = require("Game.Matchmaking"):GetInstance()
        Started = Matchmaking:Start(nil, function(found, reason) Done = tostring(found) .. " " .. reason end)
        Again = Matchmaking:Start()
    )");
    // No frame has run since the script, so this shows what `Start` does at once: it accepts the
    // first search, refuses a second one while the first is under way, and has already asked for
    // the level.
    EXPECT_EQ(lua.Run("return tostring(Started) .. ' ' .. tostring(Again) .. ' ' .. Played[1]"),
              "true false SampleDuel");
    for (int frames = 0; lua.Run("return Done") == "nil" && frames < 20'000; ++frames) {
        lua.Test.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Only the flag is fixed; the reason after it may be any text.
    EXPECT_THAT(lua.Run("return Done"), testing::StartsWith("false "));
    // A failed search must leave no result behind, and no scene loaded.
    EXPECT_EQ(lua.Run("return tostring(Matchmaking:Result())"), "nil");
    EXPECT_EQ(lua.Test.Scene.LoadedName(), "");
}

TEST(OnlineBindings, TheGamesAccountScriptSignsInInTheBrowserThenSilently)
{
    TempDirectory folder;
    // The order of these declarations matters on the way out: the Lua state and its scene go
    // first, then the server, the trust in the authority, the authority and finally the folder.
    const CertificateAuthority authority(folder.Root());
    const CertificateAuthority::Trust trusted(authority);
    AccountStandIn server(authority);
    OnlineLua lua;
    lua.LoadGameCode();
    // Both identity managers below work on this one store in the temporary folder, so the sign-in
    // can pass from the first to the second.
    lua.Test.Scene.AddService<Preferences>(folder / "preferences.json");
    // Builds a manager as one run of the game would have it. The redirect port is chosen anew each
    // time, while the key file stays the same, so the second manager can use what the first one
    // stored.
    const auto identity = [&] {
        IdentityManager& made = lua.Test.Scene.Create("Identity").Add<IdentityManager>();
        made.Configure({.AuthServerUri = server.Url(),
                        .RedirectUri = "http://localhost:" + std::to_string(FreePort()) + "/",
                        .ClientSecret = std::string(AccountStandIn::Secret)},
                       folder / "identity.key", server.Browser());
        return &made;
    };

    IdentityManager* first = identity();
    // `Before` receives the text "nil" when the callback runs without a user. Had the callback not
    // run, joining `Before` to the other strings below would raise an error instead.
    lua.Run(R"(
        Account = require("Game.Account"):GetInstance()
        Silent = tostring(Account:SignInSilently(function(user) Before = tostring(user) end))
        Started = tostring(Account:SignIn(function(user) Browser = user and user.name or "none" end))
    )");
    EXPECT_EQ(lua.Run("return Silent .. ' ' .. Before .. ' ' .. Started"), "true nil true")
        << "nothing was stored, so the silent sign-in fails at once";
    EXPECT_EQ(lua.Run("return tostring(Account:SignIn())"), "false") << "one sign-in waits for the browser at a time";
    // A sign-in without a user would give "none", which ends the wait and fails the comparison at
    // once.
    EXPECT_EQ(lua.Await("return Browser"), "Ada");
    EXPECT_EQ(lua.Run("return Account:UserName()"), "Ada");
    EXPECT_TRUE(first->IsUserLoggedIn());

    // The next run of the game signs in from what the browser's sign-in stored.
    first->Object().Destroy();
    // The frame lets the destruction take effect before the next manager is created.
    lua.Test.RunFrames(1);
    IdentityManager* second = identity();
    // Dropping the module from `package.loaded` makes `require` run it again, so the script starts
    // without anything the first sign-in left in its memory.
    lua.Run(R"(
        package.loaded["Game.Account"] = nil
        Account = require("Game.Account"):GetInstance()
        Account:SignInSilently(function(user) Silently = user and user.name or "none" end)
    )");
    EXPECT_EQ(lua.Await("return Silently"), "Ada");
    EXPECT_TRUE(second->IsUserLoggedIn());
    // One request belongs to the browser's sign-in and one to the silent sign-in after it. The
    // first silent attempt had nothing stored to send.
    EXPECT_EQ(server.TokenRequests(), 2);
}

// Gives the network manager the scripts it is initialized with, but does nothing on an update or a
// notification, so the remote calls are the only activity under test.
struct QuietNetwork : NetworkScripts {
    void Update() override {}
    void OnReceiveNotification(ByteSpan) override {}
};

TEST(OnlineBindings, ScriptsMakeRemoteCallsOverBothTransports)
{
    OnlineLua lua;
    // Creating a client already needs the network manager; the error does not wait for the first
    // call.
    EXPECT_THAT(lua.Run("return Host.RpcClient.New('http://127.0.0.1:1')"), testing::HasSubstr("no network manager"));

    QuietNetwork scripts;
    lua.Test.Scene.Create("Network").Add<NetworkManager>().Initialize(scripts);
    RpcStandIn server;
    lua.State.Globals().Set("Http", server.Url());
    lua.State.Globals().Set("Tcp", server.TcpServer());
    // The third argument picks the transport: `Clients[1]` speaks HTTP and `Clients[2]` speaks
    // TCP. The rest is the same, so both must give the same outcomes.
    lua.Run("Clients = {Host.RpcClient.New(Http, Tcp, false, 'hello'), Host.RpcClient.New(Http, Tcp, true, 'hello')}");
    // What is sent over TCP before the connection is made is lost.
    for (int frames = 0; lua.Run("return Clients[2]:IsConnected()") != "true" && frames < 20'000; ++frames) {
        lua.Test.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Each outcome is noted as "code payload message", with the extra argument of a call without session before the
    // message. The payload comes back as the bytes that were sent, a zero byte included.
    lua.Run(R"(
        Calls = {}
        local function note(code, payload, message)
            Calls[#Calls + 1] = code .. " " .. tostring(payload):gsub("\0", "<0>") .. " " .. tostring(message)
        end
        local function notePublic(code, payload, extra, message)
            note(code, payload, tostring(extra) .. " " .. tostring(message))
        end
        for _, client in ipairs(Clients) do
            client:CallBinary("shop/buy", "gold", note)
            client:SetAccessToken("token")
            client:CallBinaryWithCache("shop/buy", "go\0ld", "cached", note)
            client:CallBinaryWithPublicKey("/open", "door", notePublic)
        end
        Pending = Clients[1]:GetPendingRequests() .. " " .. Clients[2]:GetPendingRequests()
    )");
    // The first call of each client comes before its `SetAccessToken`, so it is refused on the
    // spot with 11001 and its callback runs inside the call.
    EXPECT_EQ(lua.Run("return Calls[1] .. ', ' .. Calls[2]"), "11001 nil No access token., 11001 nil No access token.")
        << "before the call returns";
    // Each client has made three calls. The refused one is not pending, which leaves the cached
    // call and the one with the public key.
    EXPECT_EQ(lua.Run("return Pending"), "2 2");
    // Six outcomes are due: three calls for each of two clients.
    for (int frames = 0; lua.Run("return #Calls") != "6" && frames < 20'000; ++frames) {
        lua.Test.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The two transports may answer in any order. Sorted as text, "0 /open" comes before "0
    // token", because the slash sorts before letters, and the "11001" entries come last.
    lua.Run("table.sort(Calls)");
    const std::string version = ThisBuildsClientInfo().Version;
    EXPECT_EQ(lua.Run("return table.concat(Calls, ', ')"),
              fmt::format("0 /open door {0} nil nil, 0 /open door {0} nil nil, 0 token /shop/buy go<0>ld {0} nil, 0 "
                          "token /shop/buy go<0>ld {0} nil, 11001 nil No access token., 11001 nil No access token.",
                          version));

    // The TCP client takes no other server, and a disposed client is not used again.
    EXPECT_EQ(lua.Run("Clients[2]:SetServer('') return Clients[1]:IsConnected()"), "true");
    EXPECT_THAT(lua.Run("Clients[2]:SetServer('elsewhere')"), testing::HasSubstr("Tcp client not support SetServer"));
    // The error comes from the call after `Dispose`, even though that call only asks for a count.
    EXPECT_THAT(lua.Run("Clients[1]:Dispose() return Clients[1]:GetPendingRequests()"), testing::HasSubstr("disposed"));

    struct Case {
        const char* Chunk;
        const char* Result;
    };
    // Only the beginning is compared, so "error: " stands for any message. The doubled backslash
    // leaves `\0` for Lua to read, which puts a zero byte into the text. Encrypting an empty text
    // gives 16 bytes, since the padding fills a whole block.
    for (const Case c :
         {Case{"return Host.RpcClient.NormalizePath('shop/buy')", "/shop/buy"},
          Case{"return Host.RpcClient.NormalizePath('/shop/buy')", "/shop/buy"},
          Case{"return Host.RpcClient.Gunzip(Host.RpcClient.Gzip('a\\0b')) == 'a\\0b'", "true"},
          Case{"local k, v = string.rep('k', 32), string.rep('v', 16) "
               "return Host.RpcClient.AesDecrypt(k, v, Host.RpcClient.AesEncrypt(k, v, 'ab', true), true)",
               "ab"},
          Case{"return #Host.RpcClient.AesEncrypt(string.rep('k', 32), string.rep('v', 16), '')", "16"},
          Case{"return Host.RpcClient.Gunzip('not gzip')", "error: "}})
        EXPECT_EQ(lua.Run(c.Chunk).substr(0, std::string_view(c.Result).size()), c.Result) << c.Chunk;
}

} // namespace
} // namespace ZEVO::Testing
