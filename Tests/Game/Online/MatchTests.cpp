/*
 * Plays whole matches between two players' managers in one scene, against match servers that each
 * test sets up for itself. The usual path is that `Matchmake` signs both players in and joins them
 * to the relay, `Games` then gives each player a simulation fed by that player's client, and
 * `Until` runs scene frames while its condition steps the games. `Games` has to come after
 * `Matchmake`, because it takes the client that each manager holds at that moment. Further tests
 * use a single manager or the facade to check replaced clients, missing servers and the order of
 * events.
 */
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/MultiplayerInputProxy.h"
#include "Game/Online/Multiplayer/MultiplayerFacade.h"
#include "Game/Online/OnlineTrust.h"
#include "Platform/Core/Preferences.h"
#include "Tests/Engine/Simulation/Support/Battlefield.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"
#include "Tests/Servers/MatchServers.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Tolvane;

/// Two players' programs in one scene, with the match servers of a test.
struct TwoPlayers {
    // With `trusted` false the servers still get `Authority`, but the process trusts `Stranger`,
    // so the servers' certificates fail the check unless a test names their authority in some
    // other way.
    explicit TwoPlayers(DatagramFaults faults = {}, bool trusted = true)
        : Servers(&Authority, faults), Trusted(trusted ? Authority : Stranger)
    {
        // The input proxies are given this same level name, and the desync test expects it on the
        // uploaded replays.
        Engine::Player::PlayerServices::Of(Test.Scene).OverridingLevelSource.emplace().Level = "Duel";
        for (MultiplayerManager*& manager : Managers) {
            manager = &Test.Scene.Create("Multiplayer").Add<MultiplayerManager>();
            manager->Address = {"localhost", Servers.GameServerPort(), Servers.ReplayPort(),
                                TcpConnection::Security::Tls};
        }
    }

    /// The results of both players' match making. `signedIn` is given each player's client once the game server knows
    /// its player, before any match is made.
    std::vector<std::string> Matchmake(const std::function<void(int player, MultiplayerClient&)>& signedIn = {})
    {
        // Results stand in the order in which the flows end, not by player, so a caller can
        // compare them only where both players should get the same.
        std::vector<std::string> results;
        for (MultiplayerManager* manager : Managers)
            manager->StartRoutine(manager->Matchmake({}, [&](bool connected, const std::string& reason) {
                results.push_back(connected ? "connected" : reason);
            }));
        // Remembers by address which client each player's `signedIn` was last called with. A
        // client is reported once, and one that takes its place is reported again.
        std::array<const MultiplayerClient*, 2> told{};
        const auto tell = [&] {
            for (int player = 0; player < 2 && signedIn; ++player) {
                MultiplayerClient& client = Managers[player]->Client();
                // The id is below 1 until the game server has named the player. `std::exchange`
                // stores the present client and yields the former one, so the call is made only
                // when the two differ.
                if (client.GameMetadata.PlayerId >= 1 && std::exchange(told[player], &client) != &client)
                    signedIn(player, client);
            }
        };
        // The comma runs `tell` before the results are counted, on every pass, so a client is
        // reported in the first pass that finds its player signed in.
        Until([&] { return tell(), results.size() == 2; },
              [&] {
                  std::string state = std::to_string(results.size()) + " of 2 results;";
                  for (MultiplayerManager* manager : Managers) {
                      const Tolvane::GameMetadata& game = manager->GameMetadata();
                      state +=
                          fmt::format(" player {} in game \"{}\" at position {}, relay connected: {};", game.PlayerId,
                                      game.GameId, game.PlayerPosition, manager->Client().IsMultiplayerServerConnected);
                  }
                  return state;
              });
        return results;
    }

    /// Runs the scene until `done`, each frame `SecondsEach` later than the one before. A hang fails with what
    /// `describe` says of the state that was waited on.
    void Until(const std::function<bool()>& done, const std::function<std::string()>& describe)
    {
        // The relay keeps real time, so a loaded machine only makes this slower; the limit is for a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
        // `done` is called once before the first frame and once after each frame. Callers rely on
        // this to step their games in it, one step to a scene frame. A condition that already
        // holds runs no frame at all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("It did not happen: " + describe());
            // The scene's clock moves by `SecondsEach` whatever the real time is, while the sleep
            // below gives the relay at least half a millisecond. At the default of 0.001 the scene
            // therefore runs at most about twice as fast as real time.
            Test.RunFrames(1, SecondsEach);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    /// A game of the test level for each player, whose frames come through the relay.
    std::vector<std::unique_ptr<TestGame>> Games(const TestGameSetup& setup)
    {
        // Games stand in the order of `Managers`, so `games[1]` is fed by the client of
        // `Managers[1]`. Both write their replays under the one folder `Replays`; a test that
        // counts replays by player needs folders of its own.
        std::vector<std::unique_ptr<TestGame>> games;
        for (MultiplayerManager* manager : Managers) {
            auto& game = games.emplace_back(std::make_unique<TestGame>(TestLevel{}, setup));
            game->Sim.Input->SetInputProxy(std::make_unique<MultiplayerInputProxy>(
                manager->Client(), "Duel", ReplayMapData(), ReplayFolder{Replays.Root()}));
        }
        return games;
    }

    /// The lockstep clients' frames and the relay's verdicts.
    std::string MatchState()
    {
        std::string state = fmt::format("the relay made {} frames, last synced frame {}, desync frame {};",
                                        Servers.FrameCount(), Servers.LastSyncedFrame(), Servers.DesyncFrame());
        for (MultiplayerManager* manager : Managers) {
            const Tolvane::GameData& data = manager->Client().GameData;
            state += fmt::format(" player {} holds {} frames, all to {}, takes frame {} next, knows {} as synced;",
                                 manager->GameMetadata().PlayerPosition, data.FrameInputs.size(),
                                 data.BufferedLatestFrameId, data.NextFrameId, data.LastSyncedFrame);
        }
        return state;
    }

    // The order of these members matters. The folders exist before the authorities that are given
    // them, and the authorities before the servers and the trust. Destruction runs the other way:
    // the scene goes first with its managers, then the servers, and the log goes last.
    LogCapture Log;
    TempDirectory Folder, Elsewhere, Replays;
    CertificateAuthority Authority{Folder.Root()}, Stranger{Elsewhere.Root(), "Someone else"};
    MatchServers Servers;
    CertificateAuthority::Trust Trusted;
    TestScene Test;
    // The scene owns the managers; these pointers hold as long as `Test` does.
    std::array<MultiplayerManager*, 2> Managers{};
    /// Each frame lasts a little longer than it takes, but not much: "connect" and lost commands go again in the
    /// clients' time, and wait for the relay, which keeps real time.
    double SecondsEach = 0.001;
};

TEST(Match, TwoPlayersMeetOverTlsAndAgreeOnEveryFrameThoughDatagramsGoAstray)
{
    TwoPlayers players({.Drop = 0.2, .Repeat = 0.1, .Delay = 0.2, .Seed = 5});
    EXPECT_THAT(players.Matchmake(), testing::ElementsAre("connected", "connected"));

    const std::vector<std::unique_ptr<TestGame>> games = players.Games({.Options = {.CheckPoints = true}});
    // Either player may come first, so only the sum of the positions is checked: 1 + 2 or 2 + 1.
    EXPECT_EQ(players.Managers[0]->GameMetadata().PlayerPosition + players.Managers[1]->GameMetadata().PlayerPosition,
              3);

    // The games play on past the frames counted until the relay has compared a hash of the last of them or a later
    // one: each hash goes once, with the next frame's upload, and may be lost on the way like any other datagram. Each
    // game gives a command, numbered, in four of the first 64 frames; the rest leave time for those that are lost.
    constexpr int Frames = 96;
    // Both games draw from this one counter, so no two commands carry the same number, whoever
    // gives them.
    int commands = 0;
    players.Until(
        [&] {
            for (auto& game : games) {
                // The frames that match are 3, 19, 35 and 51. A game that waits for the relay
                // stays at its frame over several steps and meets this condition again, so the
                // limit of 8 is what keeps the total at the number checked below.
                if (game->Frame() < 64 && game->Frame() % 16 == 3 && commands < 8)
                    game->Input().EnqueueTextCommand("charge", ++commands);
                game->Step();
            }
            // Frames count from 0, so a game at 96 has played frames 0 to 95, and the verdict
            // awaited is the one on frame 95 or a later one.
            return games[0]->Frame() >= Frames && games[1]->Frame() >= Frames &&
                   players.Servers.LastSyncedFrame() >= Frames - 1;
        },
        [&] {
            return fmt::format("{} and {} of {} frames played, and a verdict on frame {} or later awaited; ",
                               games[0]->Frame(), games[1]->Frame(), Frames, Frames - 1) +
                   players.MatchState();
        });
    // The relay reports -1 as long as it has found no desync.
    EXPECT_EQ(players.Servers.DesyncFrame(), -1);
    // A client may already hold frames beyond those played, as many as the relay happened to deliver.
    const auto playedPart = [&](Engine::Simulation::ReplayRecord record) {
        // Works on the copy passed in by value. Events of frames 0 to 95 stay and later ones go,
        // since the two clients may hold different numbers of frames beyond those.
        for (auto& input : *record.mutable_inputs()) {
            auto& events = *input.mutable_events();
            events.erase(std::remove_if(events.begin(), events.end(),
                                        [&](const auto& event) { return event.frame() >= Frames; }),
                         events.end());
        }
        return record;
    };
    const auto first = playedPart(players.Managers[0]->CreateReplayRecord({}));
    const auto second = playedPart(players.Managers[1]->CreateReplayRecord({}));
    // Comparing the serialized bytes covers every field and the order of events, not just the
    // number of commands.
    EXPECT_EQ(first.SerializeAsString(), second.SerializeAsString());
    // Every command came through once, though uploads were lost, or taken twice.
    std::vector<int> given;
    // Only the first record is searched, as the second has just been compared with it.
    for (const auto& input : first.inputs()) {
        for (const auto& event : input.events()) {
            for (const auto& command : event.inputs())
                given.push_back(command.text_command().player());
        }
    }
    // The record groups commands by player, so they are sorted before the check. A lost command
    // leaves a gap and one applied twice shows up twice; either fails.
    std::ranges::sort(given);
    EXPECT_THAT(given, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST(Match, AGameWhoseFirstConnectsAreLostOrRefusedStillStarts)
{
    struct Case {
        const char* Name;
        DatagramFaults Faults;
        /// Of the second player's first datagrams, those that its system refuses, as a packet filter that drops them
        /// does: "Operation not permitted".
        int Refused = 0;
    };
    for (const Case& c : {Case{"the first lost", {.LoseFirstConnectOf = 1}}, Case{"the first five refused", {}, 5}}) {
        SCOPED_TRACE(c.Name);
        TwoPlayers players(c.Faults);
        int sends = 0;
        // The hook goes in once the player is signed in and before the match is made, so it is in
        // place for the very first "connect". The first case refuses nothing and leaves the
        // client's own sending alone.
        ASSERT_THAT(players.Matchmake([&](int player, MultiplayerClient& client) {
            if (player == 1 && c.Refused > 0)
                client.MultiplayerServerClient.SendDatagram = [&](UdpSocket& socket, ByteSpan datagram) {
                    // Refused tries count as well: with 5 to refuse, sends 1 to 5 throw and the
                    // sixth is the first to reach the socket.
                    if (++sends <= c.Refused)
                        throw std::system_error(EPERM, std::system_category(), "send");
                    socket.Send(datagram);
                };
        }),
                    testing::ElementsAre("connected", "connected"));
        // Shows that all the refusals really took place. In the first case the hook is never set,
        // and this compares 0 with 0.
        EXPECT_GE(sends, c.Refused);
        const std::vector<std::unique_ptr<TestGame>> games = players.Games({});
        players.Until(
            [&] {
                for (auto& game : games)
                    game->Step();
                return games[0]->Frame() >= 10 && games[1]->Frame() >= 10;
            },
            [&] {
                return fmt::format("{} and {} of 10 frames played; ", games[0]->Frame(), games[1]->Frame()) +
                       players.MatchState();
            });
    }
}

TEST(Match, WhenTheRelayNeverAnswersEveryFlowEndsWithFalseAndTheReason)
{
    TwoPlayers players({.Drop = 1});
    // Steps of 0.05 seconds bring the ten-second limit about after some 200 frames, without ten
    // seconds of real waiting.
    players.SecondsEach = 0.05;
    // `Each` would also accept an empty list, but `Matchmake` returns only once it has two
    // results.
    EXPECT_THAT(players.Matchmake(),
                testing::Each(testing::Eq("The multiplayer server did not answer within 10 seconds.")));
    EXPECT_EQ(players.Servers.FrameCount(), 0);
}

TEST(Match, AStopReachesTheRivalThoughItsLastWordOnTheFramesIsLost)
{
    // A fifth of the datagrams are lost, so the rival's upload that says it has the last frame may be, and having taken
    // that frame it uploads nothing more.
    TwoPlayers players({.Drop = 0.2, .Repeat = 0.1, .Delay = 0.2, .Seed = 12});
    ASSERT_THAT(players.Matchmake(), testing::ElementsAre("connected", "connected"));
    const std::vector<std::unique_ptr<TestGame>> games = players.Games({});
    // A reference into the rival's present client, which stays valid because no other search
    // replaces that client during the test.
    const Tolvane::GameData& rival = players.Managers[1]->Client().GameData;
    bool stopped = false;
    players.Until(
        [&] {
            for (auto& game : games)
                game->Step();
            // The game may stay at frame 20 for several steps while it waits for the relay;
            // `stopped` keeps the stop from being sent again.
            if (!stopped && games[0]->Frame() == 20) {
                players.Managers[0]->Client().StopGame();
                stopped = true;
            }
            // A stop shows as a frame that names finished players. This looks at the last frame
            // the rival's client holds, whether or not its game has played it yet, and must first
            // rule out an empty list.
            return stopped && !rival.FrameInputs.empty() && !rival.FrameInputs.back()->FinishedPlayers.empty();
        },
        [&] {
            return fmt::format("the rival has no stop frame after {} frames; ", games[1]->Frame()) +
                   players.MatchState();
        });
}

TEST(Match, ADesyncIsReportedOnceAndEachPlayerUploadsAReplay)
{
    TwoPlayers players;
    ASSERT_THAT(players.Matchmake(), testing::ElementsAre("connected", "connected"));
    std::vector<std::unique_ptr<Battlefield>> games;
    // A folder for each player, so that the replays saved can be counted player by player.
    std::array<TempDirectory, 2> replays;
    for (MultiplayerManager* manager : players.Managers) {
        auto& game = games.emplace_back(
            std::make_unique<Battlefield>(BattleLevel(), TestGameSetup{.Options = {.CheckPoints = true}}));
        // The game has already been added, so its index is the size less one: folder 0 for the
        // first player, 1 for the second.
        game->Sim.Input->SetInputProxy(std::make_unique<MultiplayerInputProxy>(
            manager->Client(), "Duel", ReplayMapData(), ReplayFolder{replays[games.size() - 1].Root()}));
    }
    players.Until(
        [&] {
            for (auto& game : games)
                game->Step();
            // Only the second game is given this march, and not as a command through the relay, so
            // the first game never learns of it and the two states part.
            if (games[1]->Frame() == 5)
                games[1]->March("Creep");
            // Both games must also get past frame 40, which shows that they play on after the
            // desync and leaves time for a second report to turn up, if there were one.
            return players.Servers.Uploads().size() == 2 && games[0]->Frame() > 40 && games[1]->Frame() > 40;
        },
        [&] {
            return fmt::format("{} of 2 replays uploaded, {} and {} of 41 frames played: ",
                               players.Servers.Uploads().size(), games[0]->Frame(), games[1]->Frame()) +
                   players.MatchState();
        });
    // At the march frame 4 was the last one played, so no earlier frame can differ.
    EXPECT_GE(players.Servers.DesyncFrame(), 4);
    for (const MatchServers::Upload& upload : players.Servers.Uploads()) {
        EXPECT_EQ(upload.Level, "Duel");
        EXPECT_GT(upload.FileSize, 0u);
    }
    // Both clients log into the same capture, so one report from each makes two lines; more would
    // mean that a client repeated itself.
    EXPECT_EQ(
        std::ranges::count_if(players.Log.Errors,
                              [](const std::string& line) { return line.starts_with("Desync detected at frame"); }),
        2);
    for (const TempDirectory& folder : replays)
        EXPECT_EQ(ListFiles(folder / "Replays" / "Multiplayer").size(), 1u);
}

TEST(Match, AGameWhoseClientAnotherSearchReplacedStandsAndCanStillBeLeft)
{
    TwoPlayers players;
    ASSERT_THAT(players.Matchmake(), testing::ElementsAre("connected", "connected"));
    MultiplayerManager& manager = *players.Managers[0];
    // The game below gets its client through this match and not from the manager, whose own client
    // is about to be replaced.
    const std::shared_ptr<Engine::Player::MultiplayerMatch> match = manager.Match();
    TestGame game(TestLevel{}, {});
    game.Sim.Input->SetInputProxy(std::make_unique<Engine::Simulation::MultiplayerInputProxy>(
        match->Client(), "Duel", ReplayMapData(), ReplayFolder{players.Replays.Root()}));
    players.Until(
        [&] {
            game.Step();
            return game.Frame() >= 10;
        },
        [&] { return fmt::format("{} of 10 frames played; ", game.Frame()) + players.MatchState(); });

    // A search started while the level plays makes a new client, and frees the one under the level.
    manager.StartRoutine(manager.Matchmake({}, {}));
    // The routine needs a frame to run and put the new client in place. Only after that is the
    // game's frame noted.
    players.Test.RunFrames(1, 0);
    const int stood = game.Frame();
    // Each round gives the servers a millisecond of real time and the game a chance to take a
    // frame, so a frame that still got through would move the game on.
    for (int frames = 0; frames < 100; ++frames) {
        players.Test.RunFrames(1, 0);
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(game.Frame(), stood);
    game.Sim.Input->Proxy().Quit();
    EXPECT_FALSE(manager.PlayerQuit()) << "the new client was not in that game";
    EXPECT_FALSE(game.Sim.Input->Proxy().Finish().Step()) << "there is no one left to tell";
    game.Sim.Input->Proxy().SaveReplay();
    // Saving the replay still works after the client under the game is gone.
    EXPECT_EQ(ListFiles(players.Replays / "Replays" / "Multiplayer").size(), 1U);
}

TEST(Match, TheGameServerIsTrustedThroughTheStoredAuthorityFile)
{
    // The process trusts a stranger; the stored file names the servers' own authority.
    TwoPlayers players({}, false);
    // Has to be stored before `Matchmake`, which opens the connection that is checked against it.
    players.Test.Scene.AddService<Preferences>().SetString(CaFileKey, players.Authority.AuthorityFile().string());
    EXPECT_THAT(players.Matchmake(), testing::ElementsAre("connected", "connected"));
    EXPECT_FALSE(players.Log.Contains("certificate error"));
}

TEST(Match, AnUntrustedGameServerEndsTheFlowWithFalse)
{
    TwoPlayers players({}, false);
    const std::vector<std::string> results = players.Matchmake();
    EXPECT_THAT(results, testing::Each(testing::HasSubstr("could not be reached")));
    EXPECT_TRUE(players.Log.Contains("certificate error"));
    // Sign-in must not have reached the server before its certificate was refused. A server that
    // heard no command at all passes too.
    for (const std::string& command : players.Servers.Commands())
        EXPECT_THAT(command, testing::Not(testing::HasSubstr("initConnection")));
}

} // namespace
} // namespace ZEVO::Testing

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Tolvane;

TEST(Match, AFlowWhoseClientWasReplacedEndsAndLeavesTheNewOneAlone)
{
    LogCapture log;
    MatchServers servers;
    TestScene test;
    Engine::Player::PlayerServices::Of(test.Scene).OverridingLevelSource.emplace().Level = "Duel";
    auto& manager = test.Scene.Create("Multiplayer").Add<MultiplayerManager>();
    manager.Address = {"127.0.0.1", servers.GameServerPort(), servers.ReplayPort(), TcpConnection::Security::None};

    // Three flows in a row. The first two end when their clients are replaced, whatever memory the third reuses.
    std::vector<std::string> results;
    for (const char* flow : {"first", "second", "third"}) {
        // `flow` is captured by value, as the callback may run after the loop has moved on. The
        // brackets make each `+` work on a `std::string`; without them two plain character
        // pointers would be added, which does not compile.
        manager.StartRoutine(manager.Matchmake({}, [&, flow](bool connected, const std::string& reason) {
            results.push_back(flow + (": " + (connected ? "connected" : reason)));
        }));
        // One frame lets this flow make its client before the next flow replaces it.
        test.RunFrames(1, 0);
    }
    // Waits for the third flow to sign in, for 20,000 frames at most, which is at least ten
    // seconds of real time. The frames have zero length, so the scene's time stands still
    // meanwhile.
    for (int frames = 0; manager.GameMetadata().PlayerId < 1 && frames < 20'000; ++frames) {
        test.RunFrames(1, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Ten more frames give a late or repeated callback the chance to show. The third flow has no
    // rival to meet and so adds no result.
    test.RunFrames(10, 0);
    EXPECT_THAT(results, testing::ElementsAre("first: Another connection took the place of this one.",
                                              "second: Another connection took the place of this one."));
}

TEST(Match, EveryFlowEndsWithFalseWhenNoGameServerIsSet)
{
    LogCapture log;
    TestScene test;
    Engine::Player::PlayerServices::Of(test.Scene).OverridingLevelSource.emplace().Level = "Duel";
    auto& manager = test.Scene.Create("Multiplayer").Add<MultiplayerManager>();
    // An empty host is how a manager is told that it has no game server.
    manager.Address.Host.clear();

    std::vector<std::string> results;
    const auto note = [&](bool connected, const std::string& reason) {
        results.push_back(connected ? "connected" : reason);
    };
    manager.StartRoutine(manager.Matchmake({}, note));
    manager.StartRoutine(manager.Reconnect(false, "", {}, note));
    manager.StartRoutine(manager.ConnectAndPlay({}, {}, {}, note));
    test.RunFrames(2, 0);
    EXPECT_THAT(results, testing::Each(testing::Eq("No game server is set.")));
    // `Each` accepts an empty list, so the count is what proves that all three flows reported.
    EXPECT_EQ(results.size(), 3U);
}

TEST(MultiplayerFacade, DeliversOneEventAFrameInTheirOrder)
{
    LogCapture log;
    MatchServers servers;
    TestScene test;
    auto& facade = test.Scene.Create("Multiplayer").Add<MultiplayerManagerX>();
    facade.Address = {"127.0.0.1", servers.GameServerPort(), servers.ReplayPort(), TcpConnection::Security::None};
    // Before any connection both getters answer with 0.
    EXPECT_EQ(facade.GetPlayerPosition(), 0);
    EXPECT_EQ(facade.GetMultiplayerServerPing(), 0);

    std::vector<std::string> delivered;
    for (const char* listener : {"a", "b"})
        facade.OnRoomListUpdate([&, listener](const std::vector<RoomInfo>& rooms) {
            delivered.push_back(listener + std::to_string(rooms.size()));
        });
    // All four calls are made before a frame has run, so they cannot count on a connection that is
    // already up; the last check wants none of them to fail in sending.
    facade.Connect();
    facade.CreateRoom("Duel", "First", 2);
    facade.ListRooms();
    facade.ListRooms();
    for (int frames = 0; delivered.size() < 4 && frames < 20'000; ++frames) {
        // Two lists for two listeners make four deliveries, and a single frame may add one at
        // most, even when both answers have already come.
        const std::size_t before = delivered.size();
        test.RunFrames(1, 0);
        EXPECT_LE(delivered.size(), before + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Each list holds the one room created above. The first list goes to both listeners, in the
    // order they were added, before the second goes to either.
    EXPECT_THAT(delivered, testing::ElementsAre("a1", "b1", "a1", "b1"));
    EXPECT_FALSE(log.Contains("failed sending"));
}

} // namespace
} // namespace ZEVO::Testing
