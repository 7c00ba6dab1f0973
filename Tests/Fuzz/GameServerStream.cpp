// What the game server sends over its TCP connection, through a real loopback socket: lines of JSON answers about
// rooms, matches, friends, chat and preferences, which the client's handlers act on.
//
// The multiplayer server that a launch names is replaced by a loopback socket of this program, so no answer can make
// the client send anything beyond this machine.
//
// An input that starts with a zero byte is the start of a line that never ends: the rest, without its line breaks,
// is sent again and again until the client gives up on the connection, which it must do long before memory runs out.

#include "Game/Online/Multiplayer/MultiplayerClient.h"
#include "Tests/Fuzz/Support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

using namespace ZEVO;
using namespace ZEVO::Tolvane;

namespace {

/// The answer after each input: once the client has handled it, it has handled all that came before.
constexpr std::string_view Sentinel = "\n{\"code\": \"gameServerConnected\", \"playerId\": -7}\n";
/// Far more than any line of a real server; a client that keeps a line this long keeps any.
constexpr std::size_t MaxEndlessLine = std::size_t{64} << 20;

class Session {
public:
    Session()
    {
        int port = 0;
        m_listener = Fuzzing::BoundLoopbackSocket(SOCK_STREAM | SOCK_NONBLOCK, port);
        m_udp = Fuzzing::BoundLoopbackSocket(SOCK_DGRAM | SOCK_NONBLOCK, m_udpPort);
        if (listen(m_listener, 1) != 0)
            std::abort();
        m_address = {.Host = "127.0.0.1",
                     .Port = port,
                     .HttpPort = 0,
                     .Security = Platform::TcpConnection::Security::None,
                     .LocalMultiplayerPort = m_udpPort};
    }

    ~Session()
    {
        close(m_peer);
        close(m_listener);
        close(m_udp);
    }

    void Send(Platform::ByteSpan bytes)
    {
        // Each input meets a client of its own: a finding then replays alone, and no state piles up from input to
        // input, which would have the fuzzer search the heap for leaks after every one.
        Reconnect();
        if (!bytes.empty() && bytes[0] == 0)
            return SendEndlessLine(bytes.subspan(1));
        std::string stream(Platform::AsText(bytes));
        stream += Sentinel;
        m_handled = false;
        for (std::size_t sent = 0; sent < stream.size();) {
            const ssize_t count = send(m_peer, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL);
            if (count < 0 && errno != EAGAIN)
                return Reconnect();
            sent += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
            m_client->Poll(); // A large input fills the socket's buffer until the client reads.
        }
        for (int polls = 0; !m_handled && polls < 10000 && !m_client->GameServerClient.IsClosed(); ++polls)
            m_client->Poll();
        Fuzzing::Drain(m_peer);
        Fuzzing::Drain(m_udp);
    }

private:
    void SendEndlessLine(Platform::ByteSpan start)
    {
        std::string piece(Platform::AsText(start));
        // Either break ends a line for the client.
        std::erase_if(piece, [](char c) { return c == '\n' || c == '\r'; });
        if (piece.empty())
            piece = "x";
        while (piece.size() < 65536)
            piece += piece;
        int idlePolls = 0;
        for (std::size_t sent = 0; !m_client->GameServerClient.IsClosed();) {
            if (sent > MaxEndlessLine || idlePolls > 100000)
                std::abort(); // The client keeps the line without bound, or stops reading and holds on.
            const ssize_t count = send(m_peer, piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count < 0 && errno != EAGAIN)
                break; // The client has closed its end.
            sent += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
            idlePolls = count > 0 ? 0 : idlePolls + 1;
            m_client->Poll();
        }
        Fuzzing::Drain(m_udp);
    }

    void Reconnect()
    {
        if (m_peer >= 0)
            close(m_peer);
        m_client.emplace(m_clock, m_address);
        m_client->Handlers.OnGameServerConnected.push_back([this](int id) { m_handled |= id == -7; });
        m_client->GameServerClient.Connect(std::nullopt);
        // The connection is made while the client is polled.
        for (int polls = 0; polls < 1000; ++polls) {
            m_client->Poll();
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            m_peer = accept4(m_listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK);
            if (m_peer >= 0)
                break;
            usleep(100);
        }
        if (m_peer < 0)
            std::abort();
        for (int polls = 0; polls < 100; ++polls)
            m_client->Poll();
    }

    Platform::ManualClock m_clock;
    int m_listener = -1, m_udp = -1, m_peer = -1, m_udpPort = 0;
    GameServerAddress m_address;
    std::optional<MultiplayerClient> m_client;
    bool m_handled = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Session session;
    session.Send(Platform::ByteSpan(data, size));
    return 0;
}
