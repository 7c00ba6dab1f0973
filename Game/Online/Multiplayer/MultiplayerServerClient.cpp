// Decides how the relay's "connect" is sent again until it answers, what ends it at once (`SendConnect`), and
// how datagrams are enciphered; see MultiplayerServerClient.h.
#include "Game/Online/Multiplayer/MultiplayerServerClient.h"

#include "Platform/Core/Log.h"

#include <arpa/inet.h>

#include <system_error>
#include <utility>

namespace ZEVO::Tolvane {

using namespace Platform;

std::int64_t UnixMilliseconds(const Clock& clock)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.UtcNow().time_since_epoch()).count();
}

namespace {

/// The most that a datagram holds over IPv4: a longer one goes over no network.
constexpr std::size_t MaxDatagram = 65'507;

/// Why the relay's address, as the game server gave it, names no relay; nothing when it names one. A socket is made
/// for a numeric address only.
std::optional<std::string> NoRelayAt(const std::string& address, int port)
{
    if (port < 1 || port > 65'535)
        return fmt::format("the relay's port {} is not a port.", port);
    in6_addr parsed;
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1 && inet_pton(AF_INET6, address.c_str(), &parsed) != 1)
        return fmt::format("the relay's address \"{}\" is not a numeric address.", Log::Name(address));
    return std::nullopt;
}

} // namespace

void MultiplayerServerClient::Connect(std::string_view gameId, int playerId)
{
    // The relay starts a game once every player's "connect" has come, and a lost one would hold the game back for good.
    const double now = m_clock.Seconds();
    m_connecting = {Json::Object{{"cmd", "connect"}, {"gameId", gameId}, {"playerId", playerId}}, now + ConnectInterval,
                    now + ConnectTimeout};
    SendConnect();
}

void MultiplayerServerClient::KeepConnecting()
{
    const double now = m_clock.Seconds();
    if (now >= m_connecting->GiveUp)
        return GiveUp(fmt::format("The multiplayer server did not answer within {} seconds.", ConnectTimeout));
    if (now < m_connecting->NextSend)
        return;
    m_connecting->NextSend = now + ConnectInterval;
    SendConnect();
}

void MultiplayerServerClient::SendConnect()
{
    const auto giveUp = [this](std::string_view cause) {
        GiveUp(fmt::format("The connect could not be sent to the multiplayer server: {}", cause));
    };
    // What the program holds wrong ends the attempt at once, as no try could mend it: a key that does not fit the
    // cipher, a connect that no datagram holds, an address that is none.
    Bytes datagram;
    try {
        datagram = Seal(m_connecting->Command);
    } catch (const std::exception& error) {
        return giveUp(error.what());
    }
    if (datagram.size() > MaxDatagram)
        return giveUp(fmt::format("it is {} bytes, and a datagram holds {} at most.", datagram.size(), MaxDatagram));
    if (const std::optional<std::string> none = NoRelayAt(Address, Port))
        return giveUp(*none);
    try {
        // A socket that could not be made for now (no descriptor left, no route yet) is made again at the next try.
        if (!m_udpClient)
            m_udpClient.emplace(Address, Port);
    } catch (const std::exception& error) {
        return NoteConnectRefused(error);
    }
    // Every error of a send, whatever the system says (no room, no route, a packet filter's drop as "Operation not
    // permitted"), goes again from `Poll` as a datagram lost in silence does, until the connect's time runs out.
    try {
        SendDatagram(*m_udpClient, datagram);
    } catch (const std::exception& error) {
        NoteConnectRefused(error);
    }
}

void MultiplayerServerClient::NoteConnectRefused(const std::exception& error)
{
    if (!std::exchange(m_connectFailed, true))
        Log::Error("failed sending connect to multiplayer server: {}", error.what());
}

void MultiplayerServerClient::GiveUp(std::string reason)
{
    m_connecting.reset();
    m_udpClient.reset();
    m_failure = std::move(reason);
    Log::Error("{}", *m_failure);
}

void MultiplayerServerClient::UploadLocalGameUpdates(Update update)
{
    TrySend(Json::Object{{"cmd", "update"},
                         {"gameId", update.GameId},
                         {"frameId", update.FrameId},
                         {"bufferedFrameId", update.BufferedFrameId},
                         {"playerPos", update.PlayerPosition - 1},
                         {"lastUdpRtt", m_lastUdpRtt},
                         {"frameHash", std::move(update.FrameHash)},
                         {"inputLatencies", std::move(update.InputLatencies)},
                         {"packetLossTracker", std::move(update.PacketLossTracker)},
                         {"data", ToBase64(update.Event)}});
}

void MultiplayerServerClient::PingMultiplayerServer()
{
    TrySend(Json::Object{{"cmd", "ping"}, {"timestamp", UnixMilliseconds(m_clock)}, {"lastRtt", m_lastUdpRtt}});
}

Bytes MultiplayerServerClient::Seal(const Json& command) const
{
    const Json datagram =
        Json::Object{{"cid", ConnectionId}, {"data", ToBase64(AesEncrypt(Encryption, AsBytes(command.Dump())))}};
    return ToBytes(datagram.Dump());
}

void MultiplayerServerClient::SendEncryptedMessage(const Json& command)
{
    const Bytes datagram = Seal(command);
    SendDatagram(m_udpClient.value(), datagram);
}

void MultiplayerServerClient::TrySend(const Json& command)
{
    try {
        SendEncryptedMessage(command);
    } catch (const std::exception& error) {
        if (!std::exchange(m_disconnected, true))
            Log::Error("failed sending message to multiplayer server: {}", error.what());
    }
}

void MultiplayerServerClient::Poll()
{
    while (const std::optional<Bytes> datagram = m_udpClient ? m_udpClient->Receive() : std::nullopt) {
        try {
            const Bytes plain = AesDecrypt(Encryption, *datagram);
            m_answered = true;
            HandleUdpJsonMessage(AsText(plain));
        } catch (const std::exception& error) {
            Log::Error("{}", error.what());
        }
    }
    if (m_answered)
        m_connecting.reset();
    else if (m_connecting)
        KeepConnecting();
}

void MultiplayerServerClient::HandleUdpJsonMessage(std::string_view text)
{
    Json message;
    try {
        message = Json::Parse(text).Members();
    } catch (const JsonError& error) {
        return Log::Error("failed parsing udp {} with {}", text, error.what());
    }

    const std::string& cmd = message.At("cmd").AsString();
    if (cmd == "gameUpdates") {
        m_handlers.OnGameUpdate(message);
    } else if (cmd == "ping") {
        const auto sent = static_cast<std::uint64_t>(message.At("timestamp").AsInt64());
        m_lastUdpRtt = static_cast<int>(UnixMilliseconds(m_clock) - sent);
        Log::Info("udp round trip latency: {}ms", m_lastUdpRtt);
    } else {
        Log::Info("{}", text);
    }
}

} // namespace ZEVO::Tolvane
