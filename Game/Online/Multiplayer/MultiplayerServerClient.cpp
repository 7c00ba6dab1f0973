#include "Game/Online/Multiplayer/MultiplayerServerClient.h"

#include "Platform/Core/Log.h"

namespace ZEVO::Tolvane {

using namespace Platform;

std::int64_t UnixMilliseconds(const Clock& clock)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.UtcNow().time_since_epoch()).count();
}

void MultiplayerServerClient::Connect(std::string_view gameId, int playerId)
{
    m_udpClient.emplace(Address, Port);
    // The relay starts a game once every player's "connect" has come, and a lost one would hold the game back for good.
    const double now = m_clock.Seconds();
    m_connecting = {Json::Object{{"cmd", "connect"}, {"gameId", gameId}, {"playerId", playerId}}, now + ConnectInterval,
                    now + ConnectTimeout};
    try {
        SendEncryptedMessage(m_connecting->Command);
    } catch (const std::exception& error) {
        // It goes again from `Poll`, as a lost one would.
        Log::Error("failed sending connect to multiplayer server: {}", error.what());
    }
}

void MultiplayerServerClient::KeepConnecting()
{
    const double now = m_clock.Seconds();
    if (now >= m_connecting->GiveUp) {
        m_connecting.reset();
        m_udpClient.reset();
        m_failure = fmt::format("The multiplayer server did not answer within {} seconds.", ConnectTimeout);
        return Log::Error("{}", *m_failure);
    }
    if (now < m_connecting->NextSend)
        return;
    m_connecting->NextSend = now + ConnectInterval;
    try {
        SendEncryptedMessage(m_connecting->Command);
    } catch (const std::exception&) {
        // As if it were lost: the relay's port may not be open yet.
    }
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

void MultiplayerServerClient::SendEncryptedMessage(const Json& command)
{
    const Json datagram =
        Json::Object{{"cid", ConnectionId}, {"data", ToBase64(AesEncrypt(Encryption, AsBytes(command.Dump())))}};
    m_udpClient.value().Send(AsBytes(datagram.Dump()));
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
