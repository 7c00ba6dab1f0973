#pragma once

// The relay's transport: enciphered JSON datagrams over UDP, "connect" until the relay answers, the round trip.

#include "Game/Online/Multiplayer/Handlers.h"
#include "Platform/Core/Clock.h"
#include "Platform/Net/Codecs.h"
#include "Platform/Net/UdpSocket.h"

namespace ZEVO::Tolvane {

std::int64_t UnixMilliseconds(const Platform::Clock& clock);

/// Exchanges the frames of one game with the server that relays them, in enciphered datagrams. Only "connect" is sent
/// again from here, until the relay answers; the lockstep client sends lost commands again.
class MultiplayerServerClient {
public:
    /// How often "connect" goes again while the relay is silent, and how long it may stay silent, in seconds.
    static constexpr double ConnectInterval = 0.25;
    static constexpr int ConnectTimeout = 10;

    /// One upload. The last three are null between frames.
    struct Update {
        std::string GameId;
        /// From 1.
        int PlayerPosition = 0;
        int FrameId = 0;
        int BufferedFrameId = 0;
        /// An encoded `InputDataEvent`.
        Platform::Bytes Event;
        Platform::Json FrameHash, InputLatencies, PacketLossTracker;
    };

    MultiplayerServerClient(const Platform::Clock& clock, const Handlers& handlers)
        : m_clock(clock), m_handlers(handlers)
    {}

    // The game server hands these out.
    std::string Address;
    int Port = 0;
    std::string ConnectionId;
    Platform::AesKey Encryption;

    /// Sends "connect", and again from `Poll` until the relay answers; a send that fails is logged and goes again too.
    /// Throws if the above cannot be used.
    void Connect(std::string_view gameId, int playerId);
    /// Reads what has come, and sends "connect" again when it is due.
    void Poll();
    /// True once the relay has sent anything that deciphers with the game's key: it knows this player's address.
    bool HasAnswered() const { return m_answered; }
    /// Why the connection was given up, once the relay has stayed silent for `ConnectTimeout` seconds. The socket is
    /// closed then, and nothing more is sent or read.
    const std::optional<std::string>& Failure() const { return m_failure; }
    void UploadLocalGameUpdates(Update update);
    /// Sent by the lockstep client every 80th frame (`MultiplayerClient::NextFrame`).
    void PingMultiplayerServer();
    /// The last round trip in milliseconds, or 0.
    int Latency() const { return m_lastUdpRtt; }

private:
    void SendEncryptedMessage(const Platform::Json& command);
    /// Only the first failure is logged.
    void TrySend(const Platform::Json& command);
    void HandleUdpJsonMessage(std::string_view text);
    void KeepConnecting();

    /// The "connect" that goes again until the relay answers.
    struct Connecting {
        Platform::Json Command;
        double NextSend = 0, GiveUp = 0;
    };

    const Platform::Clock& m_clock;
    const Handlers& m_handlers;
    std::optional<Platform::UdpSocket> m_udpClient;
    int m_lastUdpRtt = 0;
    bool m_disconnected = false;
    std::optional<Connecting> m_connecting;
    bool m_answered = false;
    std::optional<std::string> m_failure;
};

} // namespace ZEVO::Tolvane
