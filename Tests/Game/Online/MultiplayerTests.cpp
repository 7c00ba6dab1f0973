#include "Engine/Proto/Wire.h"
#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/MultiplayerInputProxy.h"
#include "Game/Online/Multiplayer/MultiplayerClient.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/write.hpp>
#include <gmock/gmock.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Tolvane;
using testing::HasSubstr;
using Tcp = asio::ip::tcp;
using Udp = asio::ip::udp;

const AesKey Secret{Bytes(16, 77), Bytes(16, 88)};

/// A client, with both of its servers worked by hand. It is the second of two players.
struct Seat {
    explicit Seat(TcpConnection::Security security = TcpConnection::Security::None)
        : Client(Clock, {"127.0.0.1", Acceptor.local_endpoint().port(), 0, security}, &LineClock)
    {
        Acceptor.non_blocking(true);
        Client.GameServerClient.Connect("top secret");
        Until([&] {
            std::error_code notYet;
            return !Acceptor.accept(Lobby, notYet);
        });
    }

    void Until(const std::function<bool()>& done)
    {
        for (int tries = 0; !done(); ++tries) {
            if (tries == 60'000)
                throw std::runtime_error("It did not happen.");
            Client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// All that the game server has been sent, once that includes `text`.
    std::string Heard(std::string_view text)
    {
        Until([&] {
            std::string more(Lobby.available(), ' ');
            m_heard.append(more, 0, Lobby.read_some(asio::buffer(more)));
            return m_heard.find(text) != std::string::npos;
        });
        return m_heard;
    }

    void Answer(const std::string& text) { asio::write(Lobby, asio::buffer(text)); }

    /// Launches the game, and answers its "connect" as the relay would, which starts it.
    void Launch()
    {
        LaunchUnanswered();
        Send(AesEncrypt(Secret, AsBytes(R"({"cmd": "welcome"})")));
        Until([&] { return Client.IsMultiplayerServerConnected; });
    }

    void LaunchUnanswered()
    {
        Answer(R"({"code": "gameServerConnected", "playerId": 7})"
               "\r\n"
               R"({"code": "launchGame", "gameId": "g", )");
        Answer(fmt::format(R"("ip": "127.0.0.1", "port": "{}", "players": [{{"id": 3}}, {{"id": 7}}]}})"
                           "\n",
                           Relay.local_endpoint().port()));
        Heard("initMultiplayerServerConnection");
        const Json keys = Json::Object{{"code", "initMultiplayerServerConnection"},
                                       {"id", "c"},
                                       {"key", Json::Object{{"data", ToBase64(Secret.Key)}}},
                                       {"iv", Json::Object{{"data", Json::Array(16, 88)}}}};
        Answer(keys.Dump() + "\n");
        EXPECT_EQ(Datagram().Dump(), Connect);
    }

    static constexpr std::string_view Connect = R"({"cmd":"connect","gameId":"g","playerId":7})";

    /// Launches a game on a relay at `ip` and hands out its key, as the game server would, and returns once the client
    /// has handled them both.
    void Offer(std::string_view game, std::string_view ip, const Bytes& key)
    {
        bool keyed = false;
        Client.Handlers.OnInitMultiplayerServerConnection.push_back([&](auto&&...) { keyed = true; });
        Answer(fmt::format(R"({{"code": "gameServerConnected", "playerId": 7}})"
                           "\n"
                           R"({{"code": "launchGame", "gameId": "{}", "ip": "{}", "port": "{}", )"
                           R"("players": [{{"id": 3}}, {{"id": 7}}]}})"
                           "\n",
                           game, ip, Relay.local_endpoint().port()));
        Heard("initMultiplayerServerConnection");
        Answer(Json(Json::Object{{"code", "initMultiplayerServerConnection"},
                                 {"id", "c"},
                                 {"key", Json::Object{{"data", ToBase64(key)}}},
                                 {"iv", Json::Object{{"data", Json::Array(16, 88)}}}})
                   .Dump() +
               "\n");
        Until([&] { return keyed; });
        Client.Handlers.OnInitMultiplayerServerConnection.pop_back();
    }

    /// Counts the datagrams that the client hands its socket, and fails the first `failing` of them as the system does,
    /// by default as when it has no room for a datagram.
    void CountSends(int failing = 0, int error = ENOBUFS)
    {
        Client.MultiplayerServerClient.SendDatagram = [this, failing, error](UdpSocket& socket, ByteSpan datagram) {
            if (++Sends <= failing)
                throw std::system_error(error, std::system_category(), "send");
            socket.Send(datagram);
        };
    }

    Json Datagram()
    {
        Until([&] { return Relay.available() > 0; });
        std::string text(Relay.available(), ' ');
        text.resize(Relay.receive_from(asio::buffer(text), m_peer));
        return Json::Parse(AsText(AesDecrypt(Secret, FromBase64(Json::Parse(text).At("data").AsString()))));
    }

    /// Returns once the client has handled it.
    void Update(const std::string& members)
    {
        bool handled = false;
        Client.Handlers.OnGameUpdate.push_back([&](const Json&) { handled = true; });
        Send(AesEncrypt(Secret, AsBytes(R"({"cmd": "gameUpdates", )" + members + "}")));
        Until([&] { return handled; });
        Client.Handlers.OnGameUpdate.pop_back();
    }

    /// Reads every datagram that has come.
    std::vector<Json> DatagramsCome()
    {
        std::vector<Json> datagrams;
        while (Relay.available() > 0)
            datagrams.push_back(Datagram());
        return datagrams;
    }

    /// Reads every datagram that has come, and counts them.
    int DatagramsWaiting()
    {
        int count = 0;
        for (; Relay.available() > 0; ++count) {
            std::string text(Relay.available(), ' ');
            Relay.receive_from(asio::buffer(text), m_peer);
        }
        return count;
    }

    /// To the client, from where it sends.
    void Send(ByteSpan datagram) { Relay.send_to(asio::buffer(datagram.data(), datagram.size()), m_peer); }

    LogCapture Log;
    ManualClock Clock;
    /// The machine's time, which bounds the game server's lines.
    ManualClock LineClock;
    asio::io_context Context;
    Tcp::acceptor Acceptor{Context, {asio::ip::address_v4::loopback(), 0}};
    Tcp::socket Lobby{Context};
    Udp::socket Relay{Context, {asio::ip::address_v4::loopback(), 0}};
    /// The datagrams handed to the socket, once `CountSends` has been called.
    int Sends = 0;
    MultiplayerClient Client;

private:
    std::string m_heard;
    Udp::endpoint m_peer;
};

TEST(GameServer, HearsAsciiAndTheLogHearsNoSecret)
{
    Seat seat;
    seat.Answer("not json\n{\"code\": \"createRoom\", \"roomId\": 12}\n");
    seat.Client.GameServerClient.SendChatMessage(std::array{3}, "direct", "3", "né😀");
    EXPECT_THAT(seat.Heard(R"("cmd":"join")"),
                testing::AllOf(HasSubstr(R"("accessToken":"top secret")"), HasSubstr(R"("message":"n??")"),
                               HasSubstr(R"("roomId":"12")")));
    seat.Launch();
    EXPECT_EQ(seat.Client.GameMetadata.PlayerPosition, 2);
    EXPECT_TRUE(seat.Log.Contains("failed parsing tcp not json"));
    EXPECT_FALSE(seat.Log.Contains("top secret"));
    EXPECT_FALSE(seat.Log.Contains(ToBase64(Secret.Key)));
}

TEST(GameServer, CutsOffAServerWhoseLineNeverEnds)
{
    Seat seat;
    seat.Lobby.non_blocking(true);
    const std::string chunk(64 * 1024, 'x');
    std::size_t sent = 0;
    seat.Until([&] {
        std::error_code full;
        sent += seat.Lobby.write_some(asio::buffer(chunk), full);
        return seat.Client.GameServerClient.IsClosed();
    });
    EXPECT_GT(sent, GameServerClient::MaxLineSize);
    EXPECT_TRUE(seat.Log.Contains("The game server sent a line longer than 1048576 bytes"));
}

TEST(GameServer, CutsOffAServerThatTricklesALineThatNeverEnds)
{
    Seat seat;
    int polls = 0;
    // A line may come in pieces, and lines may come as slowly as they like, so long as each ends in time. However soon
    // the client reads the pieces, each line takes less than the limit on its clock.
    const double within = GameServerClient::MaxLineSeconds - 1;
    for (int player = 1; player <= 3; ++player) {
        seat.Answer(R"({"code": "gameServerConnected", )");
        seat.LineClock.Advance(within);
        seat.Answer(fmt::format(R"("playerId": {}}})"
                                "\n",
                                player));
        seat.Until([&] { return seat.Client.GameMetadata.PlayerId == player; });
    }
    EXPECT_FALSE(seat.Client.GameServerClient.IsClosed());

    // The game's own clock, which a headless game runs as fast as frames go, does not cut a line off.
    seat.Answer("x");
    seat.Clock.Advance(10 * GameServerClient::MaxLineSeconds);
    seat.Until([&] { return seat.Client.GameServerClient.IsClosed() || ++polls > 100; });
    EXPECT_FALSE(seat.Client.GameServerClient.IsClosed());

    // A byte at a time, a second apart.
    const double started = seat.LineClock.Seconds();
    seat.Until([&] {
        seat.Answer("x");
        seat.LineClock.Advance(1);
        return seat.Client.GameServerClient.IsClosed();
    });
    EXPECT_GT(seat.LineClock.Seconds() - started, GameServerClient::MaxLineSeconds);
    EXPECT_TRUE(seat.Log.Contains("The game server has not ended a line in 20 seconds, so the connection is closed."));
}

TEST(GameServer, UploadsReplaysOverHttpsUnlessItIsThisMachine)
{
    struct Case {
        const char* Host;
        const char* Url;
    };
    for (const Case c :
         {Case{"games.example", "https://games.example:81/replay"}, Case{"127.0.0.1", "http://127.0.0.1:81/replay"},
          Case{"localhost", "http://localhost:81/replay"},
          Case{"127.0.0.1.example", "https://127.0.0.1.example:81/replay"}})
        EXPECT_EQ(GameServerClient::ReplayUploadUrl({.Host = c.Host}), c.Url) << c.Host;
}

TEST(GameServer, OneThatCannotAuthenticateIsNeverSentTheToken)
{
    Seat seat(TcpConnection::Security::Tls);
    EXPECT_THAT(seat.Heard("\x16"), testing::Not(HasSubstr("top secret")));
    seat.Answer("I am the server, trust me.\n");
    seat.Until([&] { return seat.Client.GameServerClient.IsClosed(); });
    EXPECT_TRUE(seat.Log.Contains("authenticate failed"));
}

TEST(GameServer, RefusesALaunchThatNamesNoPortOrKeysThatAreNoBytes)
{
    Handlers handlers;
    int launched = 0, keyed = 0;
    handlers.OnGameLaunch.push_back([&](const auto&, const auto&, int, const auto&) { ++launched; });
    handlers.OnInitMultiplayerServerConnection.push_back([&](const auto&, const auto&, const auto&) { ++keyed; });
    for (const char* port : {"0", "65536", "70000", "-1", "\"x\""}) {
        const Json answer = Json::Parse(fmt::format(
            R"({{"code": "launchGame", "gameId": "g", "ip": "127.0.0.1", "port": {}, "players": []}})", port));
        EXPECT_THROW(handlers.HandleGameServerMessage(answer), std::runtime_error) << port;
    }
    for (const char* key : {"[256]", "[-1]"}) {
        const Json answer = Json::Parse(fmt::format(
            R"({{"code": "initMultiplayerServerConnection", "id": "c", "key": {{"data": {}}}, "iv": {{"data": []}}}})",
            key));
        EXPECT_THROW(handlers.HandleGameServerMessage(answer), std::runtime_error) << key;
    }
    EXPECT_EQ(launched + keyed, 0);
    handlers.HandleGameServerMessage(
        Json::Parse(R"({"code": "launchGame", "gameId": "g", "ip": "127.0.0.1", "port": "65535", "players": []})"));
    EXPECT_EQ(launched, 1);
}

TEST(Lockstep, WaitsAtAGapReportsItAndRefusesAbsurdFrames)
{
    Seat seat;
    seat.Launch();
    seat.Update(R"("lastSyncedFrame": 12, "desyncFrame": 40, "data": {"0": {}, "1": {}})");
    seat.Update(R"("lastSyncedFrame": 10, "desyncFrame": -1, "data": {"4": {}})");
    for (const char* data : {"{}", R"({"-1": {}})", R"({"2000000000": {}})", R"({"2": {"0": ["?"]}})",
                             R"({"2": {"-1": []}})", R"({"2": {"2": []}})", R"({"2": {"x": []}})"}) {
        seat.Log.Clear();
        seat.Update(std::string(R"("data": )") + data);
        EXPECT_TRUE(seat.Log.Contains("failed parsing game update message : ")) << data;
    }
    EXPECT_EQ(seat.Client.GetLastSyncedFrame(), 12);
    EXPECT_EQ(seat.Client.GetDesyncFrame(), 40);
    EXPECT_EQ(seat.Client.FrameRateMultiplier(), 1.3f);

    FrameInput frame;
    EXPECT_TRUE(seat.Client.NextFrame("start", frame));
    EXPECT_TRUE(seat.Client.NextFrame("5", frame));
    EXPECT_FALSE(seat.Client.NextFrame("6", frame));
    const Json first = seat.Datagram();
    EXPECT_EQ(first.GetInt("bufferedFrameId"), 1);
    EXPECT_EQ(first.At("packetLossTracker").Dump(), R"([{"nextFrame":0,"lastReceived":2,"nowReceived":4}])");
    EXPECT_EQ(seat.Datagram().At("packetLossTracker").Size(), 0u);
}

/// One upload of a player as the relay passes it on, a JSON text.
std::string UploadSentAt(std::int64_t timestamp, int commands = 0)
{
    zevo::engine::proto::InputDataEvent event;
    event.set_timestamp(timestamp);
    for (int command = 0; command < commands; ++command)
        event.add_inputs()->mutable_text_command()->set_player(command);
    return '"' + ToBase64(Engine::Proto::Encode(event)) + '"';
}

TEST(Lockstep, TellsHowLongItsOwnCommandsTookAndOnlyWhenItHasAny)
{
    Seat seat;
    seat.Launch();
    seat.Clock.Advance(10);
    // This player is the second, at index 1. An upload stamped 0 says nothing of when it was sent.
    seat.Update(fmt::format(R"("data": {{"0": {{"0": [{}], "1": [{}, {}]}}, "1": {{"0": [{}]}}, "2": {{"1": []}}}})",
                            UploadSentAt(9000), UploadSentAt(0), UploadSentAt(9700), UploadSentAt(9100)));
    FrameInput frame;
    for (const char* latencies : {"[300]", "null", "[]"}) {
        ASSERT_TRUE(seat.Client.NextFrame("h", frame));
        EXPECT_EQ(seat.Datagram().At("inputLatencies").Dump(), latencies);
    }
}

TEST(Lockstep, CountsFramesFromOneAndTakesTheNewestCopyOfEach)
{
    Seat seat;
    seat.Launch();
    seat.Update(R"("data": {"1": {}, "2": {}, "3": {}})");
    EXPECT_EQ(seat.Client.GameData.BufferedLatestFrameId, 3);
    FrameInput frame;
    EXPECT_FALSE(seat.Client.NextFrame("start", frame)) << "frame 0 has not come";

    // The stop goes after the last frame held, where a frame that comes later takes its place.
    seat.Answer("{\"code\": \"stopGame\"}\n");
    seat.Until([&] { return seat.Client.GameData.FrameInputs.size() == 5; });
    seat.Update(R"("data": {"0": {"1": [)" + UploadSentAt(5) + R"(]}, "4": {}})");
    EXPECT_EQ(seat.Client.GameData.BufferedLatestFrameId, 4);
    for (int id = 0; id <= 4; ++id) {
        ASSERT_TRUE(seat.Client.NextFrame("h", frame)) << id;
        EXPECT_TRUE(frame.FinishedPlayers.empty()) << id;
        if (id == 0) {
            EXPECT_EQ(frame.PlayerInputTimestamps.at(1), std::vector<std::int64_t>{5});
        }
    }
    EXPECT_EQ(seat.Datagram().At("packetLossTracker").Dump(), R"([{"nextFrame":0,"lastReceived":0,"nowReceived":3}])");
}

TEST(Lockstep, PingsOnceInEightyFramesAndSendsTheRoundTripWithWhatFollows)
{
    Seat seat;
    seat.Launch();
    seat.Clock.Advance(1000);
    std::string frames;
    for (int id = 0; id <= 80; ++id)
        frames += fmt::format("{}\"{}\": {{}}", id == 0 ? "" : ", ", id);
    seat.Update(R"("data": {)" + frames + "}");

    FrameInput frame;
    for (int id = 0; id < 80; ++id) {
        ASSERT_TRUE(seat.Client.NextFrame("h", frame));
        const Json upload = seat.Datagram();
        ASSERT_EQ(upload.GetString("cmd"), "update") << "frame " << id;
        EXPECT_EQ(upload.GetInt("lastUdpRtt"), 0);
    }
    // Taking frame 79 makes 80 the next, and that asks for a ping; taking frame 80 does not.
    EXPECT_EQ(seat.Datagram().Dump(), R"({"cmd":"ping","timestamp":1000000,"lastRtt":0})");
    ASSERT_TRUE(seat.Client.NextFrame("h", frame));
    EXPECT_EQ(seat.Datagram().GetInt("frameId"), 80);

    seat.Clock.Advance(0.25);
    seat.Send(AesEncrypt(Secret, AsBytes(R"({"cmd": "ping", "timestamp": 1000000})")));
    seat.Until([&] { return seat.Client.MultiplayerServerClient.Latency() != 0; });
    EXPECT_EQ(seat.Client.MultiplayerServerClient.Latency(), 250);
    EXPECT_TRUE(seat.Log.Contains("udp round trip latency: 250ms"));

    seat.Client.RecordInput({});
    seat.Clock.Advance(0.05);
    const Json upload = seat.Datagram();
    EXPECT_EQ(upload.GetString("cmd"), "update");
    EXPECT_EQ(upload.GetInt("frameId"), 81);
    EXPECT_EQ(upload.GetInt("lastUdpRtt"), 250);
}

TEST(Lockstep, CatchesUpTheFasterTheMoreFramesWaitAndSaysSo)
{
    struct Case {
        int received;
        float multiplier;
    };
    // The next frame to take is 100.
    for (const Case c : {Case{141, 10}, Case{131, 10}, Case{130, 4}, Case{111, 4}, Case{110, 1.3f}, Case{103, 1.3f},
                         Case{102, 1.15f}, Case{101, 1.05f}, Case{100, 1.05f}}) {
        LogCapture log;
        ManualClock clock;
        MultiplayerClient client(clock, GameServerAddress::TestEnvironment());
        client.GameData.NextFrameId = 100;
        client.GameData.FrameInputs.resize(c.received);
        EXPECT_EQ(client.FrameRateMultiplier(), c.multiplier) << c.received;
        const std::string line =
            fmt::format("unconsumed input buffer {} with multiplier {}", c.received - 100, c.multiplier);
        EXPECT_EQ(log.Contains(line), c.received > 102) << line;
    }
}

TEST(MultiplayerServer, ReadsOnPastDatagramsThatItCannotUse)
{
    Seat seat;
    seat.Launch();
    seat.Log.Clear();
    seat.Send(AsBytes("not enciphered"));
    seat.Send(AesEncrypt(Secret, AsBytes("not json")));
    seat.Send(AesEncrypt(Secret, AsBytes(R"({"say": "no command"})")));
    seat.Send(AesEncrypt(Secret, AsBytes(R"({"cmd": "news"})")));
    seat.Update(R"("data": {"0": {}})");
    EXPECT_EQ(seat.Log.Errors.size(), 3u);
    EXPECT_TRUE(seat.Log.Contains("failed parsing udp not json with "));
    EXPECT_THAT(seat.Log.Infos, testing::Contains(R"({"cmd": "news"})"));
    FrameInput frame;
    EXPECT_TRUE(seat.Client.NextFrame("start", frame));
}

TEST(MultiplayerServer, LogsOnlyTheFirstUploadThatCannotBeSentAndGoesOn)
{
    LogCapture log;
    ManualClock clock;
    Handlers handlers;
    asio::io_context context;
    Udp::socket relay{context, {asio::ip::address_v4::loopback(), 0}};
    MultiplayerServerClient client(clock, handlers);
    client.Address = "127.0.0.1";
    client.Port = relay.local_endpoint().port();
    client.ConnectionId = "c";
    client.Encryption = Secret;
    client.Connect("g", 7);
    // Too large for any datagram.
    for (int upload = 0; upload < 2; ++upload)
        client.UploadLocalGameUpdates({.GameId = "g", .PlayerPosition = 1, .Event = Bytes(70'000)});
    client.UploadLocalGameUpdates({.GameId = "g", .PlayerPosition = 1});
    EXPECT_EQ(std::ranges::count_if(log.Errors,
                                    [](const std::string& line) {
                                        return line.starts_with("failed sending message to multiplayer server: ");
                                    }),
              1);

    // Loopback has delivered them all by now.
    std::vector<std::string> heard;
    while (relay.available() > 0) {
        std::string text(relay.available(), ' ');
        text.resize(relay.receive(asio::buffer(text)));
        const Json datagram = Json::Parse(text);
        heard.push_back(datagram.GetString("cid") + " " +
                        std::string(AsText(AesDecrypt(Secret, FromBase64(datagram.GetString("data"))))));
    }
    EXPECT_THAT(heard, testing::ElementsAre(R"(c {"cmd":"connect","gameId":"g","playerId":7})",
                                            testing::StartsWith(R"(c {"cmd":"update","gameId":"g","frameId":0,)"
                                                                R"("bufferedFrameId":0,"playerPos":0,"lastUdpRtt":0,)"
                                                                R"("frameHash":null,"inputLatencies":null,)"
                                                                R"("packetLossTracker":null,"data":)")));
}

TEST(Lockstep, ACommandTakesEffectWhenItComesBackAndAStopIsADefeat)
{
    Seat seat;
    seat.Launch();
    TempDirectory data;
    TestGame game(TestLevel{}, {.Options = {.CheckPoints = true}});
    game.Sim.Input->SetInputProxy(
        std::make_unique<MultiplayerInputProxy>(seat.Client, "Level", ReplayMapData(), ReplayFolder{data.Root()}));

    game.Input().EnqueueTextCommand("charge", 2);
    game.Step();
    EXPECT_EQ(game.Frame(), 0);
    seat.Clock.Advance(0.05);
    const Json upload = seat.Datagram();
    EXPECT_EQ(upload.GetInt("playerPos"), 1);
    EXPECT_TRUE(upload.At("frameHash").IsNull());

    seat.Update(R"("data": {"0": {}, "1": {"1": [)" + upload.At("data").Dump() + "]}}");
    game.Step();
    EXPECT_EQ(seat.Datagram().GetString("frameHash"), "start");
    EXPECT_EQ(game.Scripts.Count("OnTextCommand"), 0);
    game.Step();
    EXPECT_EQ(game.Scripts.Count("OnTextCommand"), 1);
    EXPECT_EQ(seat.Client.CreateReplayRecord({}).inputs(1).events(0).frame(), 1);
    // Played frames after the last command stay in the replay, which would otherwise stop short of the game's end.
    seat.Update(R"("data": {"2": {}})");
    game.Step();
    const ReplayRecord record = seat.Client.CreateReplayRecord({});
    for (int player = 0; player < 2; ++player) {
        const auto& events = record.inputs(player).events();
        ASSERT_FALSE(events.empty()) << player;
        EXPECT_EQ(events.rbegin()->frame(), 2) << player;
        EXPECT_TRUE(events.rbegin()->inputs().empty()) << player;
    }

    seat.Answer("{\"code\": \"stopGame\"}\n");
    seat.Until([&] { return seat.Client.GameData.FrameInputs.size() == 4; });
    game.Step(3);
    EXPECT_EQ(seat.Client.GameData.GameResult.value().at(1).Status, EndStatus::Defeat);
}

TEST(Lockstep, SendsConnectAgainUntilTheRelayAnswersAndOnlyThenStartsTheGame)
{
    Seat seat;
    int started = 0;
    seat.Client.Handlers.OnGameStart.push_back([&] { ++started; });
    seat.LaunchUnanswered();
    for (int again = 0; again < 2; ++again) {
        seat.Clock.Advance(MultiplayerServerClient::ConnectInterval);
        EXPECT_EQ(seat.Datagram().Dump(), Seat::Connect);
    }
    FrameInput frame;
    EXPECT_FALSE(seat.Client.NextFrame("start", frame));
    EXPECT_EQ(started, 0);

    seat.Send(AesEncrypt(Secret, AsBytes(R"({"cmd": "welcome"})")));
    seat.Until([&] { return seat.Client.IsMultiplayerServerConnected; });
    EXPECT_TRUE(seat.Client.GameMetadata.Started);
    EXPECT_EQ(started, 1);
    // Long after, what goes first is the upload of a command: "connect" goes no more, and the time limit is past.
    seat.Clock.Advance(2 * MultiplayerServerClient::ConnectTimeout);
    seat.Client.RecordInput({});
    EXPECT_EQ(seat.Datagram().GetString("cmd"), "update");
    EXPECT_FALSE(seat.Client.Failure());
}

TEST(Lockstep, AConnectThatCannotBeSentIsLoggedAsSuchAndGoesAgain)
{
    // Whatever the system says of a send, another may pass: a packet filter that drops datagrams refuses them as not
    // permitted, and lets the next one through.
    for (const int error : {ENOBUFS, EPERM, EACCES, ECONNREFUSED, EMSGSIZE, EINVAL}) {
        const std::string cause = std::system_error(error, std::system_category(), "send").what();
        SCOPED_TRACE(cause);
        Seat seat;
        seat.CountSends(3, error);
        seat.Offer("g", "127.0.0.1", Secret.Key);
        EXPECT_EQ(seat.Sends, 1);
        EXPECT_THAT(seat.Log.Errors, testing::ElementsAre("failed sending connect to multiplayer server: " + cause));
        // Each quarter of a second it goes again, until the system takes it.
        for (int sends = 2; sends <= 4; ++sends) {
            seat.Clock.Advance(MultiplayerServerClient::ConnectInterval);
            seat.Until([&] { return seat.Sends == sends; });
        }
        EXPECT_EQ(seat.Datagram().Dump(), Seat::Connect);
        EXPECT_EQ(seat.DatagramsWaiting(), 0);
        EXPECT_EQ(seat.Log.Errors.size(), 1u) << "only the first failure is logged";
        seat.Send(AesEncrypt(Secret, AsBytes(R"({"cmd": "welcome"})")));
        seat.Until([&] { return seat.Client.IsMultiplayerServerConnected; });
        EXPECT_FALSE(seat.Client.Failure());
    }
}

TEST(Lockstep, AConnectRefusedAtEveryTryEndsWhenItsTimeIsOverAndStopsTheGame)
{
    Seat seat;
    seat.CountSends(1'000, EPERM);
    seat.Offer("g", "127.0.0.1", Secret.Key);
    for (int polls = 0; !seat.Client.Failure(); ++polls) {
        ASSERT_LT(polls, 100);
        seat.Clock.Advance(MultiplayerServerClient::ConnectInterval);
        seat.Client.Poll();
    }
    EXPECT_EQ(seat.Client.Failure(), "The multiplayer server did not answer within 10 seconds.");
    EXPECT_EQ(seat.Sends, 40) << "one at once and one each quarter of a second but the last";
    // Its connect may have got through all the same: a relay that started the game is told to end it for the others.
    EXPECT_THAT(seat.Heard(R"("cmd":"stop")"), HasSubstr(R"("playerId":7)"));
}

TEST(Lockstep, AConnectThatNoTryCanSendEndsTheAttemptAtOnceWithItsCause)
{
    struct Case {
        std::string Game, Ip;
        Bytes Key;
        std::string Cause;
        int Sends;
    };
    const Case cases[] = {
        {"g", "127.0.0.1", Bytes(5, 77), "The cipher's key or initialisation vector has the wrong length.", 0},
        {"g", "no address", Secret.Key, "the relay's address \"no address\" is not a numeric address.", 0},
        // No datagram holds a game id this long.
        {std::string(70'000, 'g'), "127.0.0.1", Secret.Key, "it is 93421 bytes, and a datagram holds 65507 at most.",
         0},
    };
    for (const Case& c : cases) {
        Seat seat;
        seat.CountSends();
        seat.Offer(c.Game, c.Ip, c.Key);
        // The game's clock has not moved: no time limit can have run out.
        const std::string reason = "The connect could not be sent to the multiplayer server: " + c.Cause;
        EXPECT_EQ(seat.Client.Failure(), reason) << c.Cause;
        EXPECT_THAT(seat.Log.Errors, testing::ElementsAre(reason));
        // Nothing goes again, and the silence after does not take the cause's place.
        for (int polls = 0; polls < 50; ++polls) {
            seat.Clock.Advance(MultiplayerServerClient::ConnectInterval);
            seat.Client.Poll();
        }
        EXPECT_EQ(seat.Client.Failure(), reason);
        EXPECT_EQ(seat.Log.Errors.size(), 1u) << c.Cause;
        EXPECT_EQ(seat.Sends, c.Sends) << c.Cause;
        EXPECT_EQ(seat.DatagramsWaiting(), 0) << c.Cause;
        EXPECT_FALSE(seat.Client.IsMultiplayerServerConnected);
        EXPECT_THAT(seat.Heard(R"("cmd":"stop")"), HasSubstr(R"("playerId":7)")) << c.Cause;
    }
}

TEST(Lockstep, GivesUpOnARelayThatStaysSilentAndSaysWhy)
{
    Seat seat;
    seat.LaunchUnanswered();
    for (int polls = 0; !seat.Client.Failure(); ++polls) {
        ASSERT_LT(polls, 100);
        seat.Clock.Advance(MultiplayerServerClient::ConnectInterval);
        seat.Client.Poll();
    }
    const std::string reason = "The multiplayer server did not answer within 10 seconds.";
    EXPECT_EQ(seat.Client.Failure(), reason);
    EXPECT_THAT(seat.Log.Errors, testing::Contains(reason));
    // One "connect" each quarter of a second but the first, which was read, and none when it gives up.
    EXPECT_EQ(seat.DatagramsWaiting(), 39);
    EXPECT_FALSE(seat.Client.IsMultiplayerServerConnected);
    EXPECT_THAT(seat.Heard(R"("cmd":"stop")"), HasSubstr(R"("playerId":7)"));
}

TEST(Lockstep, SendsCommandsAgainUntilAFrameShowsThemAndAppliesThemOnce)
{
    Seat seat;
    seat.Launch();
    seat.Client.RecordInput({});
    seat.Clock.Advance(0.05);
    const Json sent = seat.Datagram();
    // No frame shows it: it goes again, every round trip and a little more, as it was, without a frame's hash.
    for (int again = 0; again < 2; ++again) {
        seat.Clock.Advance(0.25);
        const Json resent = seat.Datagram();
        EXPECT_EQ(resent.At("data").Dump(), sent.At("data").Dump());
        EXPECT_TRUE(resent.At("frameHash").IsNull());
    }

    // The relay passed on two of the copies. Once a frame shows it, it goes no more.
    const std::string upload = sent.At("data").Dump();
    seat.Update(R"("data": {"0": {"1": [)" + upload + R"(]}, "1": {}, "2": {"1": [)" + upload + "]}}");
    seat.Clock.Advance(1);
    FrameInput frame;
    std::vector<std::size_t> commands;
    for (int id = 0; id < 3; ++id) {
        ASSERT_TRUE(seat.Client.NextFrame("h", frame));
        EXPECT_EQ(seat.Datagram().GetString("frameHash"), "h") << "nothing went again before frame " << id;
        commands.push_back(frame.PlayerInputs[1].size());
    }
    EXPECT_THAT(commands, testing::ElementsAre(1, 0, 0));
    const ReplayRecord record = seat.Client.CreateReplayRecord({});
    const auto& replayed = record.inputs(1).events();
    ASSERT_EQ(replayed.size(), 2);
    EXPECT_EQ(replayed[0].inputs_size(), 1);
    EXPECT_EQ(replayed[1].frame(), 2);
    EXPECT_EQ(replayed[1].inputs_size(), 0);
}

TEST(Lockstep, ACommandGetsThroughWhileTheRelayMakesFramesThoughCopyAfterCopyOfItIsLost)
{
    // As in a match over a link that lost 60 % of its datagrams: the first eight copies of the upload were lost, and
    // the relay made its last frame 50 frames after the command was given.
    constexpr int LostCopies = 8, FramesLeft = 50;
    Seat seat;
    seat.Launch();
    seat.Client.RecordInput({});
    int copies = 0;
    std::optional<int> shownIn;
    for (int frame = 0; frame <= FramesLeft && !shownIn; ++frame) {
        // A frame time passes, the client says what it has to say, and the relay makes a frame of what came.
        seat.Clock.Advance(1.0 / 32);
        seat.Client.Poll();
        std::string upload;
        for (const Json& sent : seat.DatagramsCome()) {
            if (sent.GetString("cmd") == "update" && ++copies > LostCopies)
                upload = sent.At("data").Dump();
        }
        if (!upload.empty())
            shownIn = frame;
        const std::string uploads = upload.empty() ? "" : R"("1": [)" + upload + "]";
        seat.Update(fmt::format(R"("data": {{"{}": {{{}}}}})", frame, uploads));
    }
    ASSERT_TRUE(shownIn) << copies << " copies went by the last frame";

    // The game that takes the frames gives the command where the relay put it.
    FrameInput frame;
    for (int id = 0; id < *shownIn; ++id)
        ASSERT_TRUE(seat.Client.NextFrame("h", frame));
    ASSERT_TRUE(seat.Client.NextFrame("h", frame));
    EXPECT_EQ(frame.PlayerInputs[1].size(), 1U);
}

TEST(Lockstep, AnUploadThatComesAgainGivesItsCommandsInTheFirstFrameThatShowsItWhateverComesFirst)
{
    struct Case {
        /// The frames that each update carries, with {0} for an upload of two commands and {1} for one of one.
        std::vector<std::string> updates;
        std::vector<int> commands;
    };
    for (const Case& c :
         {Case{{R"({{"0": {{"0": [{0}, {1}, {0}]}}, "1": {{}}, "2": {{"0": [{1}]}}}})"}, {3, 0, 0}},
          Case{{R"({{"2": {{"0": [{0}]}}}})", R"({{"0": {{}}, "1": {{"0": [{1}, {0}]}}}})"}, {0, 3, 0}},
          Case{{R"({{"1": {{"0": [{1}]}}, "2": {{"0": [{0}]}}}})", R"({{"0": {{"0": [{0}, {1}]}}}})"}, {3, 0, 0}}}) {
        Seat seat;
        seat.Launch();
        for (const std::string& update : c.updates)
            seat.Update(R"("data": )" + fmt::format(fmt::runtime(update), UploadSentAt(5, 2), UploadSentAt(6, 1)));
        // The replay, made before the frames are taken and after, has what they give.
        std::vector<int> replayed(3), played;
        const ReplayRecord before = seat.Client.CreateReplayRecord({});
        for (const auto& event : before.inputs(0).events())
            replayed.at(event.frame()) = event.inputs_size();
        FrameInput frame;
        for (int id = 0; id < 3; ++id) {
            ASSERT_TRUE(seat.Client.NextFrame("h", frame));
            played.push_back(static_cast<int>(frame.PlayerInputs[0].size()));
        }
        EXPECT_EQ(played, c.commands) << c.updates[0];
        EXPECT_EQ(replayed, c.commands) << c.updates[0];
        const ReplayRecord after = seat.Client.CreateReplayRecord({});
        for (const auto& event : after.inputs(0).events())
            EXPECT_EQ(event.inputs_size(), c.commands.at(event.frame())) << c.updates[0];
    }
}

} // namespace
} // namespace ZEVO::Testing
