// Decides how the relay's "connect" is sent again until it answers, which send errors end it at once (`MayPass`), and
// how datagrams are enciphered; see MultiplayerServerClient.h.
#include "Game/Online/Multiplayer/MultiplayerServerClient.h"

#include "Platform/Core/Log.h"

#include <algorithm>
#include <system_error>

namespace ZEVO::Tolvane {

using namespace Platform;

std::int64_t UnixMilliseconds(const Clock& clock)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.UtcNow().time_since_epoch()).count();
}

namespace {

/// Whether another try may get through what the system refused: it had no room or no route for the datagram now, no
/// descriptor left for a socket, or the relay's port was not open yet. A key that does not fit the cipher, an address
/// that is none, a datagram too large for any network or a send that a rule forbids fail the same way at every try.
bool MayPass(const std::exception& error)
{
    const auto* const system = dynamic_cast<const std::system_error*>(&error);
    if (!system)
        return false;
    constexpr std::errc transient[] = {std::errc::resource_unavailable_try_again,
                                       std::errc::operation_would_block,
                                       std::errc::interrupted,
                                       std::errc::no_buffer_space,
                                       std::errc::not_enough_memory,
                                       std::errc::too_many_files_open,
                                       std::errc::too_many_files_open_in_system,
                                       std::errc::network_unreachable,
                                       std::errc::network_down,
                                       std::errc::host_unreachable,
                                       std::errc::connection_refused};
    return std::ranges::any_of(transient, [&](std::errc code) { return system->code() == code; });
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
    try {
        // Enciphered first, since a key that does not fit fails whatever the network does.
        const Bytes datagram = Seal(m_connecting->Command);
        // A socket that could not be made for now is made again at the next try.
        if (!m_udpClient)
            m_udpClient.emplace(Address, Port);
        SendDatagram(*m_udpClient, datagram);
    } catch (const std::exception& error) {
        if (!MayPass(error))
            return GiveUp(fmt::format("The connect could not be sent to the multiplayer server: {}", error.what()));
        // It goes again from `Poll`, as a lost one would.
        if (!std::exchange(m_connectFailed, true))
            Log::Error("failed sending connect to multiplayer server: {}", error.what());
    }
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
