// What the multiplayer server sends a player during a match, over a real loopback socket: enciphered datagrams of JSON
// commands, game updates above all, which the client turns into the frames that the simulation takes.
//
// The first byte of an input says whether the rest is enciphered with the match's key first, as the server does, or
// sent as it is, as anyone on the way could send it.

#include "Game/Online/Multiplayer/MultiplayerClient.h"
#include "Platform/Net/Codecs.h"
#include "Tests/Fuzz/Support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

using namespace ZEVO;
using namespace ZEVO::Tolvane;

namespace {

/// The server's end: bound to loopback, it learns the client's address from the client's first datagram.
struct ServerSocket {
    ServerSocket() : Fd(Fuzzing::BoundLoopbackSocket(SOCK_DGRAM, Port)) {}

    ~ServerSocket() { close(Fd); }

    void WaitForClient()
    {
        char ignored[2048];
        socklen_t length = sizeof Client;
        if (recvfrom(Fd, ignored, sizeof ignored, 0, reinterpret_cast<sockaddr*>(&Client), &length) < 0)
            std::abort();
    }

    /// What the client has sent since; the socket's buffer would fill otherwise.
    void Drain() { Fuzzing::Drain(Fd); }

    void Send(Platform::ByteSpan datagram)
    {
        sendto(Fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&Client), sizeof Client);
    }

    int Port = 0;
    int Fd;
    sockaddr_in Client{};
};

struct Match {
    Match()
    {
        Client.GameMetadata.GameId = "game";
        Client.GameMetadata.PlayerId = 1;
        Client.GameMetadata.PlayerPosition = 1;
        Client.GameMetadata.Players = {{1, "one"}, {2, "two"}};
        Client.MultiplayerServerClient.Address = "127.0.0.1";
        Client.MultiplayerServerClient.Port = Server.Port;
        Client.MultiplayerServerClient.ConnectionId = "connection";
        Client.MultiplayerServerClient.Encryption = Key;
        Client.Handlers.OnInitMultiplayerServerConnection({"connection"}, Key.Key, Key.InitializationVector);
        Server.WaitForClient();
    }

    Platform::AesKey Key{Platform::Bytes(32, 7), Platform::Bytes(16, 9)};
    Platform::ManualClock Clock;
    ServerSocket Server;
    MultiplayerClient Client{Clock, GameServerAddress::TestEnvironment()};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Match match;
    if (size == 0 || size > 60000)
        return 0;
    const Platform::ByteSpan body(data + 1, size - 1);
    match.Server.Send(data[0] & 1 ? Platform::AesEncrypt(match.Key, body) : Platform::Bytes(body.begin(), body.end()));
    match.Client.Poll();

    // Take the frames that came, as the simulation would, and start the next input with none.
    Engine::Simulation::FrameInput frame;
    for (int taken = 0; taken < 64 && match.Client.NextFrame("hash", frame); ++taken) {
    }
    match.Client.GameData = {};
    match.Server.Drain();
    return 0;
}
