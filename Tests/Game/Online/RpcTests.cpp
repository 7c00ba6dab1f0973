/*
 * Tests remote calls over HTTP and TCP, together with the network manager that keeps waiting
 * calls, runs posted jobs and passes notifications to the scripts. Caller is the common harness:
 * it owns the scene, the manager and the client, runs frames by hand and records outcomes as "code
 * text" strings. RpcStandIn answers by itself, whereas TcpStandIn does nothing until a test tells
 * it to, which gives control over the order of replies. Because the frame step is chosen by the
 * tests, time-outs are reached by counting frames, not by waiting.
 */
#include "Engine/Proto/Wire.h"
#include "Game/Online/NetworkManager.h"
#include "Game/Online/OnlineTrust.h"
#include "Game/Online/Rpc/PackagePacker.h"
#include "Game/Online/Rpc/RpcClient.h"
#include "Game/Online/Rpc/RpcHttpClient.h"
#include "Game/Online/ThrottledLogger.h"
#include "Game/Proto/rpc.pb.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Net/Codecs.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"
#include "Tests/Servers/RpcStandIn.h"

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <gmock/gmock.h>

#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Tolvane;
using namespace zevo::server::proto;
using testing::ElementsAre;

/// An encoded response that repeats what the request said: "token path payload version".
std::string Echo(const std::string& envelope)
{
    // Unpacking the payload and packing the answer again means that a correct text proves both
    // directions. A session call for "shop/buy" gives "token /shop/buy gold 1.4". A plain request
    // has no token, and an empty payload leaves two spaces in a row, as in "/first  1.4".
    const auto request = Engine::Proto::Decode<RpcRequest>(AsBytes(envelope));
    const auto text = [](const auto& call) {
        return call.path() + " " + std::string(AsText(Gunzip(AsBytes(call.payload()))));
    };
    // For a plain request this is protobuf's default instance, which may be referred to but holds
    // nothing of use.
    const auto& session = request.access_token_request();
    const std::string said =
        request.has_plain_request() ? text(request.plain_request()) : session.access_token() + " " + text(session);
    RpcResponse response;
    response.set_payload(std::string(AsText(Gzip(AsBytes(said + " " + request.version())))));
    return response.SerializeAsString();
}

/// Its clock stands still unless a test moves it, so nothing times out by chance.
struct Caller : NetworkScripts {
    // The manager calls back into this object, so a Caller has to stay where it was built.
    Caller() { Network.Initialize(*this); }

    void Update() override {}
    void OnReceiveNotification(ByteSpan package) override { Notifications.emplace_back(AsText(package)); }

    // Without a `tcp` address the calls go over HTTP. A second call replaces the client, and
    // references to the earlier one dangle. "hello" is the greeting that a TCP server receives
    // first on every connection.
    RpcClient& Connect(std::string http, std::string_view tcp = {})
    {
        return Client.emplace(Network, ClientInfo{"1.4", "Linux"}, std::move(http), tcp, true, ToBytes("hello"));
    }

    // Payload and message are joined without a space, since an outcome is expected to fill just
    // one of them: "0 sold" or "11002 Tcp time out.". The callback holds `this` and must not
    // outlive the Caller.
    RpcCallback Note()
    {
        return [this](const RpcResult& r) {
            Results.push_back(fmt::format("{} {}{}", r.Code, AsText(r.Payload), r.Message));
        };
    }

    void RunUntil(const std::function<bool()>& done)
    {
        // Frames of zero length leave the game clock alone, while the real sleep gives sockets and
        // threads time to work. The condition is asked before the first frame. The limit amounts
        // to at least a minute, and reaching it returns from this method alone: the test itself
        // goes on.
        for (int frames = 0; !done(); ++frames) {
            ASSERT_LT(frames, 60'000);
            Test.RunFrames(1, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string NextResult()
    {
        RunUntil([&] { return !Results.empty(); });
        // Takes the first result and drops any others, leaving the list empty for the next wait.
        // If the wait gave up, at() throws and so ends the test.
        return std::exchange(Results, {}).at(0);
    }

    // Declaration order is lifetime order. The log is captured before the scene exists and until
    // after it has gone, the manager is a component inside that scene, and the client, which uses
    // the manager, is destroyed first.
    LogCapture Log;
    std::vector<std::string> Results, Notifications;
    TestScene Test;
    NetworkManager& Network = Test.Scene.Create("Network").Add<NetworkManager>();
    std::optional<RpcClient> Client;
};

/// The codes of one call, over each transport, and what the message starts with.
struct CallCase {
    const char* Key;
    bool WithToken;
    std::string OverHttp, OverTcp;
};

// HTTP failures carry 10000 plus the status, so 404 becomes 10404. A TCP package has no status,
// and the same keys get a normal answer there. An unreadable reply ends an HTTP call at once but
// leaves a TCP call to its time-out. Other tests use entry 1 as the plain success, so its place
// matters.
const CallCase CallCases[] = {
    {"shop/buy", false, "11001 No access token.", "11001 No access token."},
    {"shop/buy", true, "0 token /shop/buy gold 1.4", "0 token /shop/buy gold 1.4"},
    {"missing", true, "10404 Http post failed with 404", "0 token /missing gold 1.4"},
    {"broken", true, "10500 Http post failed with 500", "0 token /broken gold 1.4"},
    {"garbled", true, "10500 Failed to parse response of garbled due to ", "11002 Tcp time out."},
    {"refused", true, "0 token /refused gold 1.4", "11002 Refused."},
    {"silent", true, "0 token /silent gold 1.4", "11002 Tcp time out."},
};

/// Runs a call to its end, in frames of a quarter second once the network has had a chance to answer.
std::string CallThrough(Caller& caller, RpcClient& client, const CallCase& c)
{
    // Without a token the call is still made, and ends with 11001 on both transports.
    if (c.WithToken)
        client.SetAccessToken(AsBytes("token"));
    // What is sent before the connection is made is lost.
    caller.RunUntil([&] { return client.Transport().IsConnected(); });
    client.CallBinary(c.Key, AsBytes("gold"), caller.Note());
    // The first 300 frames take no game time, which gives a real answer at least 300 milliseconds
    // to arrive without a race against the time-out. The 100 frames after them add 25 seconds,
    // well over the ten after which a TCP call times out.
    for (int frames = 0; caller.Results.empty() && frames < 400; ++frames) {
        caller.Test.RunFrames(1, frames < 300 ? 0 : 0.25);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return caller.Results.empty() ? "no result" : std::exchange(caller.Results, {}).at(0);
}

TEST(Rpc, EachOutcomeHasItsCodeOnBothTransports)
{
    RpcStandIn server;
    for (const CallCase& c : CallCases) {
        for (const bool tcp : {false, true}) {
            // A new Caller for each pass, so that no token, result or connection carries over from
            // the case before.
            Caller caller;
            RpcClient& client = caller.Connect(server.Url(), tcp ? server.TcpServer() : "");
            const std::string result = CallThrough(caller, client, c);
            EXPECT_THAT(result, testing::StartsWith(tcp ? c.OverTcp : c.OverHttp)) << c.Key << (tcp ? " tcp" : " http");
        }
    }
}

TEST(Rpc, AResponseIsUnpackedWhateverItsFlagSaysAndWithoutPayloadIsEmpty)
{
    // The optional members tell a field that is not set from one that is set to an empty or false
    // value.
    struct Case {
        std::optional<std::string> Payload;
        std::optional<bool> Gzipped;
        const char* Result;
    };
    const std::string packed(AsText(Gzip(AsBytes("gold"))));
    // The flag decides nothing: packed data is unpacked with the flag false or absent, and plain
    // "gold" marked as gzipped is an error because it is not gzip data. An empty payload is
    // accepted as it is, although an empty string is no valid gzip stream either.
    for (const Case& c : {Case{std::nullopt, std::nullopt, ""}, Case{"", true, ""}, Case{packed, false, "gold"},
                          Case{packed, std::nullopt, "gold"}, Case{"gold", true, "error"}}) {
        zevo::server::proto::RpcResponse response;
        if (c.Payload)
            response.set_payload(*c.Payload);
        if (c.Gzipped)
            response.set_gzipped(*c.Gzipped);
        std::string result;
        try {
            const RpcResult read = RpcResult::FromResponse(Engine::Proto::Encode(response));
            EXPECT_EQ(read.Code, 0);
            result = AsText(read.Payload);
        } catch (const std::runtime_error&) {
            result = "error";
        }
        EXPECT_EQ(result, c.Result) << c.Payload.value_or("no payload");
    }
}

TEST(Rpc, TheEngineRequestBackEndGivesTheSameCodesInItsOwnWords)
{
    // The switch is static and shared by every client in the process. Resetting it in a destructor
    // keeps later tests on the usual back end even when this one leaves early.
    struct EngineRequests {
        EngineRequests() { RpcHttpClient::UseEngineWebRequest = true; }
        ~EngineRequests() { RpcHttpClient::UseEngineWebRequest = false; }
    } engineRequests;
    RpcStandIn server;
    struct Case {
        const char* Key;
        const char* Result;
    };
    for (const Case c :
         {Case{"shop/buy", "0 token /shop/buy gold 1.4"}, Case{"missing", "10404 Http failed with status code 404"},
          Case{"broken", "10500 Http failed with status code 500"},
          Case{"garbled", "10500 Failed to parse response of garbled due to "}}) {
        Caller caller;
        RpcClient& client = caller.Connect(server.Url());
        // CallThrough does not look at the expected texts, so they are left empty here.
        EXPECT_THAT(CallThrough(caller, client, {c.Key, true, "", ""}), testing::StartsWith(c.Result)) << c.Key;
    }
    // Nothing is expected to listen on this port, so the connection is refused and the call ends
    // with a network failure, not an HTTP status.
    Caller caller;
    RpcClient& client = caller.Connect("http://127.0.0.1:1/api");
    EXPECT_THAT(CallThrough(caller, client, CallCases[1]), testing::StartsWith("11002 "));
}

TEST(Rpc, ServersThatVanishGiveNetworkFailures)
{
    RpcStandIn server;
    // The TCP pass comes second because it takes the shared server away.
    for (const bool tcp : {false, true}) {
        Caller caller;
        RpcClient& client = caller.Connect(server.Url(), tcp ? server.TcpServer() : "");
        // The connection has to exist before it is broken. CallThrough then asks for it again
        // before running any frame, so the call goes out while the client still takes itself for
        // connected.
        caller.RunUntil([&] { return client.Transport().IsConnected(); });
        if (tcp)
            server.Vanish();
        else
            client.Transport().SetServer("http://127.0.0.1:1/api");
        EXPECT_THAT(CallThrough(caller, client, CallCases[1]), testing::StartsWith("11002 ")) << tcp;
        // A failed call must also leave the list of waiting ones, or the count would grow with
        // each failure.
        EXPECT_EQ(client.Transport().GetPendingRequests(), 0);
    }
}

TEST(Rpc, HttpsWorksWithATrustedCertificateOnly)
{
    TempDirectory folder, other;
    const CertificateAuthority authority(folder.Root()), stranger(other.Root(), "Someone else");
    RpcStandIn server(&authority);
    // The trust lasts for one pass of the loop. The same server is accepted under its own
    // authority and refused under a stranger's, so the certificate check makes the difference.
    for (const CertificateAuthority* trusted : {&authority, &stranger}) {
        const CertificateAuthority::Trust trust(*trusted);
        Caller caller;
        RpcClient& client = caller.Connect(server.Url());
        EXPECT_THAT(CallThrough(caller, client, CallCases[1]),
                    testing::StartsWith(trusted == &authority ? "0 token" : "11002 Http post failed due to "));
    }
    // The shell's authority file goes before what the process trusts.
    const CertificateAuthority::Trust trust(stranger);
    Caller caller;
    // The loop has shown that trusting the stranger alone fails, so a success here can come only
    // from the file named in the preferences.
    caller.Test.Scene.AddService<Preferences>().SetString(CaFileKey, authority.AuthorityFile().string());
    RpcClient& client = caller.Connect(server.Url());
    EXPECT_THAT(CallThrough(caller, client, CallCases[1]), testing::StartsWith("0 token"));
}

TEST(Rpc, PingReportsTheStatus)
{
    RpcStandIn server;
    Caller caller;
    RpcClient& client = caller.Connect(server.Url());
    // The callback's second number is left out of the result. A server that answers with 404 was
    // reached all the same and reports 10404, while a refused connection reports 11002.
    client.Ping(server.Url(), [&](int code, int) { caller.Results.push_back(std::to_string(code)); });
    EXPECT_EQ(caller.NextResult(), "10404");
    client.Ping("http://127.0.0.1:1/", [&](int code, int) { caller.Results.push_back(std::to_string(code)); });
    EXPECT_EQ(caller.NextResult(), "11002");
}

TEST(Rpc, CallsWithoutSessionAreSentWithoutToken)
{
    RpcStandIn server;
    Caller caller;
    RpcClient& client = caller.Connect(server.Url());
    // The space and the ampersand must arrive unchanged in the path. No token has been set, and
    // the call succeeds nevertheless.
    client.CallBinaryWithPublicKey("/a b&c", {}, caller.Note());
    // The call counts as pending at once, before any frame has run.
    EXPECT_EQ(client.Transport().GetPendingRequests(), 1);
    EXPECT_EQ(caller.NextResult(), "0 /a b&c  1.4");
}

/// A server that a test works by hand.
struct TcpStandIn {
    using Tcp = asio::ip::tcp;

    // A blocking accept would hold up the thread that also runs the client's frames, and the
    // client could then never connect.
    TcpStandIn() { Acceptor.non_blocking(true); }

    std::string Address() const { return "127.0.0.1:" + std::to_string(Acceptor.local_endpoint().port()); }

    /// Takes the next connection if it has none.
    std::string Receive(Caller& caller)
    {
        // Each turn accepts a connection if there is none, reads what has arrived and lets the
        // packer cut it into bodies. Accepting with nobody there just sets `notYet`, and the next
        // frame tries again. After a test closes the socket, the same path takes the client's new
        // connection.
        caller.RunUntil([&] {
            std::error_code notYet;
            if (!Socket.is_open())
                Acceptor.accept(Socket, notYet);
            Bytes bytes(Socket.available(notYet));
            if (!bytes.empty())
                Packer.Push(ByteSpan(bytes).first(Socket.read_some(asio::buffer(bytes))));
            return !Bodies.empty();
        });
        // One read can bring several bodies. Those after the first stay queued for the next call.
        const std::string body = Bodies.at(0);
        Bodies.pop_front();
        return body;
    }

    // The type decides what the client makes of the content: "rpc" holds an encoded response,
    // "error" the text of a failure.
    void Send(int id, const char* type, const std::string& content)
    {
        RpcPackage package;
        package.set_id(id);
        package.set_type(type);
        package.set_content(content);
        asio::write(Socket, asio::buffer(PackagePacker::Pack(Engine::Proto::Encode(package))));
    }

    void Answer(Caller& caller)
    {
        // Replies under the id of the request, which is how the client finds the call.
        const auto request = Engine::Proto::Decode<RpcPackage>(AsBytes(Receive(caller)));
        Send(request.id(), "rpc", Echo(request.content()));
    }

    asio::io_context Context;
    // Port 0 lets the system pick a free one, which Address() then reports.
    Tcp::acceptor Acceptor{Context, {asio::ip::address_v4::loopback(), 0}};
    Tcp::socket Socket{Context};
    // Declared before the packer, whose callback appends to it.
    std::deque<std::string> Bodies;
    PackagePacker Packer{[this](const Bytes& body) { Bodies.emplace_back(AsText(body)); }};
};

TEST(RpcOverTcp, RepliesFindTheirCallsAndTheRestAreNotifications)
{
    TcpStandIn server;
    Caller caller;
    RpcClient& client = caller.Connect("", server.Address());
    // The greeting has to be taken first, or it would be mistaken for a request later on.
    EXPECT_EQ(server.Receive(caller), "hello");

    client.CallBinaryWithPublicKey("first", {}, caller.Note());
    client.CallBinaryWithPublicKey("second", {}, caller.Note());
    // Ids count from 0, so 1 is the second call. It fails first, which shows that replies are
    // matched by id and not by order.
    server.Send(1, "error", "Sold out.");
    EXPECT_EQ(caller.NextResult(), "11002 Sold out.");
    server.Answer(caller);
    EXPECT_EQ(caller.NextResult(), "0 /first  1.4");
    // This answers the second request, whose call the error has already ended. With nobody waiting
    // for it, the reply reaches the scripts as a notification.
    server.Answer(caller);
    caller.RunUntil([&] { return caller.Notifications.size() == 1; });

    // A package of another type under a waiting call's id ends that call without a callback, and is no news; a
    // reply that comes after it is.
    client.CallBinaryWithPublicKey("fourth", {}, caller.Note());
    const auto request = Engine::Proto::Decode<RpcPackage>(AsBytes(server.Receive(caller)));
    server.Send(request.id(), "news", "Doors open.");
    server.Send(request.id(), "rpc", Echo(request.content()));
    caller.RunUntil([&] { return caller.Notifications.size() == 2; });
    EXPECT_EQ(caller.Network.GetPendingRequests(), 0);
    EXPECT_THAT(caller.Results, ElementsAre());
    // Two notifications so far, and the last is the late reply, so the "news" package was not
    // passed on.
    EXPECT_EQ(Engine::Proto::Decode<RpcPackage>(AsBytes(caller.Notifications.back())).type(), "rpc");

    // A reply whose callback throws is logged and is news as well; its call is over, and no time-out follows.
    int calls = 0;
    // The counter's value becomes the error text, so "1" in the log stands for the first and only
    // run of the callback.
    client.CallBinaryWithPublicKey("third", {},
                                   [&](const RpcResult&) { throw std::runtime_error(std::to_string(++calls)); });
    server.Answer(caller);
    caller.RunUntil([&] { return caller.Notifications.size() == 3; });
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(caller.Log.Errors, testing::Contains("1"));
    EXPECT_EQ(Engine::Proto::Decode<RpcPackage>(AsBytes(caller.Notifications.back())).type(), "rpc");
    EXPECT_EQ(caller.Network.GetPendingRequests(), 0);
    // 44 frames of a quarter second make 11 seconds, past the ten-second time-out. A call still
    // registered would run its callback a second time here.
    caller.Test.RunFrames(44, 0.25);
    EXPECT_EQ(calls, 1);
}

TEST(RpcOverTcp, ADroppedConnectionTimesOutItsCallsAndLeavesNoHalfPackage)
{
    TcpStandIn server;
    Caller caller;
    RpcClient& client = caller.Connect("", server.Address());
    server.Receive(caller);
    // The header announces 100 bytes, low byte first, and one follows. If the client kept this
    // piece, the next 99 bytes after reconnecting would be swallowed as its rest.
    asio::write(server.Socket, asio::buffer(Bytes{100, 0, 0, 0, 1}));
    server.Socket.close();
    caller.RunUntil([&] { return !client.Transport().IsConnected(); });

    // Made without a connection, the call is still registered and waits for its time-out.
    client.CallBinaryWithPublicKey("lost", {}, caller.Note());
    // 39 quarters are 9.75 seconds, just short of the limit. The next frame reaches 10.
    caller.Test.RunFrames(39, 0.25);
    EXPECT_THAT(caller.Results, ElementsAre());
    caller.Test.RunFrames(1, 0.25);
    EXPECT_EQ(caller.NextResult(), "11002 Tcp time out.");

    // Reconnecting is a routine that moves on with the frames that Receive runs. The greeting is
    // sent again on the new connection.
    caller.Network.StartRoutine(client.Transport().ConnectAsync());
    EXPECT_EQ(server.Receive(caller), "hello");
    client.CallBinaryWithPublicKey("again", {}, caller.Note());
    server.Answer(caller);
    EXPECT_EQ(caller.NextResult(), "0 /again  1.4");
}

/// A game code whose every call fails.
struct FailingScripts : Caller {
    void Update() override
    {
        // Counted before the throw, so the number shows attempts.
        ++Ticks;
        throw std::runtime_error("tick failed");
    }
    void OnReceiveNotification(ByteSpan package) override
    {
        // Recorded before the throw, so a test can see that the package did arrive.
        Caller::OnReceiveNotification(package);
        throw std::runtime_error("notification failed");
    }
    int Ticks = 0;
};

// Bytes as they would come from the socket, length header included, for handing to the manager
// without a connection.
Bytes PackageOf(int id, const char* type, const std::string& content)
{
    RpcPackage package;
    package.set_id(id);
    package.set_type(type);
    package.set_content(content);
    return PackagePacker::Pack(Engine::Proto::Encode(package));
}

TEST(NetworkManager, WhatTheScriptsThrowCostsNoOtherReplyAndNoTimeOut)
{
    FailingScripts scripts;
    scripts.Network.TcpTimeoutInSeconds = 1;
    // This call gets no reply and is there to show that its time-out still comes. The other one is
    // answered between two notifications whose handler throws.
    const int late = scripts.Network.RegisterTcpRpcCallback(scripts.Note());
    const int answered = scripts.Network.RegisterTcpRpcCallback(scripts.Note());
    EXPECT_NE(late, answered);

    // Two notifications around a reply, in one stream, cut anywhere.
    RpcResponse response;
    response.set_payload(std::string(AsText(Gzip(AsBytes("sold")))));
    // No call has the id 99, so this reply counts as a notification.
    Bytes stream = PackageOf(99, "rpc", "");
    for (const Bytes& more : {PackageOf(answered, "rpc", response.SerializeAsString()), PackageOf(5, "news", "")})
        stream.insert(stream.end(), more.begin(), more.end());
    // The cut after seven bytes falls inside the first package: four bytes of length and three of
    // its body.
    scripts.Network.OnReceiveTcpMessage(ByteSpan(stream).first(7));
    scripts.Network.OnReceiveTcpMessage(ByteSpan(stream).subspan(7));

    // Half a second is below the time-out of one second, so just the reply has produced a result
    // by now.
    EXPECT_NO_THROW(scripts.Test.RunFrames(1, 0.5));
    EXPECT_EQ(scripts.Ticks, 1);
    EXPECT_EQ(scripts.Notifications.size(), 2U);
    EXPECT_THAT(scripts.Results, ElementsAre("0 sold"));

    // Brings the total to 2.5 seconds, past the time-out. Five frames have given two ticks, so a
    // tick that throws is not tried again on every frame.
    EXPECT_NO_THROW(scripts.Test.RunFrames(4, 0.5));
    EXPECT_THAT(scripts.Results, ElementsAre("0 sold", "11002 Tcp time out."));
    EXPECT_EQ(scripts.Ticks, 2) << "a tick about once a second, failing or not";
}

TEST(NetworkManager, RunsJobsInTheirOrderBeforeInitializeAndThosePostedWhileDrainingInTheSameFrame)
{
    TestScene test;
    NetworkManager& network = test.Scene.Create("Network").Add<NetworkManager>();
    // With a limit of zero the call would time out on the first frame if the manager looked at
    // time-outs before it was initialised. That it still waits at the end shows that it does not.
    network.TcpTimeoutInSeconds = 0;
    std::vector<std::string> ran;
    network.RegisterTcpRpcCallback([&](const RpcResult&) { ran.emplace_back("timed out"); });
    // The inner job is posted while the first one runs and therefore queues behind the one from
    // the other thread, yet it still runs in the same frame.
    network.Post([&] {
        ran.emplace_back("first");
        network.Post([&] { ran.emplace_back("posted while draining"); });
    });
    // Joined at once, so the job is in the queue before the frame starts and the order is certain.
    std::thread([&] { network.RunOnMainThread([&] { ran.emplace_back("from another thread"); }); }).join();
    test.RunFrames(1, 0.5);
    // Nothing but jobs runs until the manager is initialised.
    EXPECT_THAT(ran, ElementsAre("first", "from another thread", "posted while draining"));
    EXPECT_EQ(network.GetPendingRequests(), 1);
}

TEST(NetworkManager, AnRpcReplyThatIsNoResponseLeavesItsCallWaitingForItsTimeOut)
{
    Caller caller;
    caller.Network.TcpTimeoutInSeconds = 1;
    const int id = caller.Network.RegisterTcpRpcCallback(caller.Note());
    // The id and the type fit the waiting call, but the content does not parse as a response.
    const Bytes reply = PackageOf(id, "rpc", "\xff\xff not a response");
    caller.Network.OnReceiveTcpMessage(reply);
    caller.Test.RunFrames(1, 0.5);
    EXPECT_TRUE(caller.Results.empty());
    EXPECT_EQ(caller.Notifications.size(), 1U) << "the package goes to the scripts as it came";
    EXPECT_EQ(caller.Network.GetPendingRequests(), 1);
    // The call was not given up with the bad reply: it ends by its time-out, once, and only then
    // leaves the list.
    caller.Test.RunFrames(4, 0.5);
    EXPECT_THAT(caller.Results, ElementsAre("11002 Tcp time out."));
    EXPECT_EQ(caller.Network.GetPendingRequests(), 0);
}

TEST(ThrottledLogger, PassesOnTheFirstOfEveryN)
{
    // With a throttle of 3 the messages 1, 4 and 7 pass. With 1 all of them do, and with 1000 the
    // first alone.
    for (const auto& [throttle, logged] : {std::pair{3, "1 4 7 "}, {1, "1 2 3 4 5 6 7 "}, {1000, "1 "}}) {
        std::string heard;
        ThrottledLogger logger([&](const std::string& message) { heard += message + " "; }, throttle);
        for (int message = 1; message <= 7; ++message)
            logger.LogMessage(std::to_string(message));
        EXPECT_EQ(heard, logged) << throttle;
    }
}

TEST(PackagePacker, CutsAStreamHoweverItArrivesAndStartsAfreshAfterABadLength)
{
    std::vector<Bytes> bodies;
    PackagePacker packer([&](Bytes body) { bodies.push_back(std::move(body)); });
    // A length is four bytes, low byte first. The first piece holds the body 7 and the start of a
    // length of 2, which the next pieces complete with 8 and 9. Then 0, 0, 1, 0 reads as 65536,
    // which is refused: the bytes held are handed on as they are, all five, and the last piece is
    // read from a fresh start as the body 6.
    for (const Bytes& piece : {Bytes{1, 0, 0, 0, 7, 2, 0}, {0, 0}, {8}, {9}, {0, 0, 1, 0, 5}, {1, 0, 0, 0, 6}})
        packer.Push(piece);
    EXPECT_THAT(bodies, ElementsAre(Bytes{7}, Bytes{8, 9}, Bytes{0, 0, 1, 0, 5}, Bytes{6}));
}

} // namespace
} // namespace ZEVO::Testing
