#pragma once

#include "Game/Online/Multiplayer/Handlers.h"
#include "Platform/Core/Clock.h"
#include "Platform/Net/Codecs.h"
#include "Platform/Net/UdpSocket.h"

namespace ZEVO::Tolvane {

std::int64_t UnixMilliseconds(const Platform::Clock& clock);

/// Exchanges the frames of one game with the server that relays them, in enciphered datagrams. Nothing that is lost on
/// the way is sent again from here.
class MultiplayerServerClient {
public:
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

    /// Throws if the above cannot be used.
    void Connect(std::string_view gameId, int playerId);
    void Poll();
    void UploadLocalGameUpdates(Update update);
    void PingMultiplayerServer();
    /// The last round trip in milliseconds, or 0.
    int Latency() const { return m_lastUdpRtt; }

private:
    void SendEncryptedMessage(const Platform::Json& command);
    /// Only the first failure is logged.
    void TrySend(const Platform::Json& command);
    void HandleUdpJsonMessage(std::string_view text);

    const Platform::Clock& m_clock;
    const Handlers& m_handlers;
    std::optional<Platform::UdpSocket> m_udpClient;
    int m_lastUdpRtt = 0;
    bool m_disconnected = false;
};

} // namespace ZEVO::Tolvane
