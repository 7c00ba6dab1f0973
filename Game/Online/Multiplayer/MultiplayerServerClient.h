#pragma once

// The relay's transport: enciphered JSON datagrams over UDP, "connect" until the relay answers, the round trip.

#include "Game/Online/Multiplayer/Handlers.h"
#include "Platform/Core/Clock.h"
#include "Platform/Net/Codecs.h"
#include "Platform/Net/UdpSocket.h"

#include <functional>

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

    /// Hands each datagram to the socket. A test stands in for it to count the sends, or to fail them as the system
    /// would, with a `std::system_error`.
    std::function<void(Platform::UdpSocket&, Platform::ByteSpan)> SendDatagram =
        [](Platform::UdpSocket& socket, Platform::ByteSpan datagram) { socket.Send(datagram); };

    /// Sends "connect", and again from `Poll` until the relay answers or `ConnectTimeout` is over. A send that fails,
    /// whatever the error (no room or no route yet, a packet filter that drops it), is logged once and goes again, as a
    /// lost one would. Only what the program holds wrong, which no try can mend (a key that does not fit the cipher, a
    /// connect too long for a datagram, an address that is none), ends the attempt at once, its cause in `Failure`.
    /// Never throws.
    void Connect(std::string_view gameId, int playerId);
    /// Reads what has come, and sends "connect" again when it is due.
    void Poll();
    /// True once the relay has sent anything that deciphers with the game's key: it knows this player's address.
    bool HasAnswered() const { return m_answered; }
    /// Why the connection was given up: the cause of a "connect" that cannot be sent, or the relay's silence for
    /// `ConnectTimeout` seconds. The socket is closed then, and nothing more is sent or read.
    const std::optional<std::string>& Failure() const { return m_failure; }
    void UploadLocalGameUpdates(Update update);
    /// Sent by the lockstep client every 80th frame (`MultiplayerClient::NextFrame`).
    void PingMultiplayerServer();
    /// The last round trip in milliseconds, or 0.
    int Latency() const { return m_lastUdpRtt; }

private:
    /// The datagram that carries `command`, enciphered.
    Platform::Bytes Seal(const Platform::Json& command) const;
    void SendEncryptedMessage(const Platform::Json& command);
    /// Only the first failure is logged.
    void TrySend(const Platform::Json& command);
    void HandleUdpJsonMessage(std::string_view text);
    void KeepConnecting();
    void SendConnect();
    /// Only the first is logged.
    void NoteConnectRefused(const std::exception& error);
    void GiveUp(std::string reason);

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
    /// Set once a "connect" has failed to go, so that only the first failure is logged.
    bool m_connectFailed = false;
    std::optional<std::string> m_failure;
};

} // namespace ZEVO::Tolvane
