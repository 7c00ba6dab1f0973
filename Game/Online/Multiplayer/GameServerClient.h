#pragma once

// The game server's connection: JSON lines over TLS for rooms, match making, friends, chat, preferences and replays.

#include "Game/Online/Multiplayer/Handlers.h"
#include "Platform/Core/Clock.h"
#include "Platform/Net/Http.h"
#include "Platform/Net/TcpConnection.h"

#include <list>

namespace ZEVO::Tolvane {

struct GameServerAddress {
    std::string Host = "localhost";
    int Port = 443;
    /// Takes replays: over HTTPS, or plain HTTP when the host is this machine.
    int HttpPort = 81;
    Platform::TcpConnection::Security Security = Platform::TcpConnection::Security::Tls;
    /// A PEM file of the authorities that the server's certificate must lead to, in place of the system's.
    std::string CaFile;
    /// Replaces the multiplayer server that a launch names by this port of the machine itself.
    std::optional<int> LocalMultiplayerPort;

    static GameServerAddress TestEnvironment()
    {
        return {"127.0.0.1", 1337, 81, Platform::TcpConnection::Security::None, {}, 8888};
    }
};

/// The connection to the server that keeps rooms, makes matches, and stores friends, chat and preferences. Commands
/// give no result: their answers come to the handlers, from `Poll`.
class GameServerClient {
public:
    /// The longest answer line; a server that sends a longer one is cut off.
    static constexpr std::size_t MaxLineSize = 1 << 20;
    /// The longest time from a line's first byte to its end, on `clock`. An answer comes whole or nearly so, and a
    /// server that sends a line a few bytes at a time and never ends it is cut off as one that sends too much.
    static constexpr double MaxLineSeconds = 20;

    GameServerClient(GameServerAddress address, const Handlers& handlers, const Platform::Clock& clock)
        : m_address(std::move(address)), m_handlers(handlers), m_clock(clock)
    {}

    /// Commands wait until the connection is open. Throws when the address cannot be used, or names no host.
    void Connect(const std::optional<std::string>& accessToken);
    void Poll();
    /// The connection could not be made, or has ended.
    bool IsClosed() const { return m_connection && m_connection->GetState() == Platform::TcpConnection::State::Closed; }

    void InitMultiplayerServerConnection(std::string_view gameId);
    void ListMultiplayerServers() { Send("meta", "listMultiplayerServers"); }
    void ReconnectToGame() { Send("meta", "reconnect"); }
    void Matchmake(std::string_view poolName, std::string_view gameName, int numPlayers,
                   std::span<const PlayerInfo> players, std::string_view matchmakingTag);

    void ListRooms() { Send("room", "list"); }
    void CreateRoom(std::string_view gameName, std::string_view roomName, int maxPlayers);
    void JoinRoom(std::string_view roomId) { Send("room", "join", {{"roomId", roomId}}); }
    void LeaveRoom(std::string_view roomId) { Send("room", "leave", {{"roomId", roomId}}); }
    void StartGame(const std::optional<std::string>& roomId, const std::optional<std::string>& multiplayerServer);
    void StopGame(int playerId, const std::optional<std::string>& roomId);

    void ListFriends(int playerId) { SendFriendCmd("listFriends", playerId); }
    void ListIncomingFriendRequests(int playerId) { SendFriendCmd("listIncomingFriendRequests", playerId); }
    void ListSentFriendRequests(int playerId) { SendFriendCmd("listSentFriendRequests", playerId); }
    void SendFriendRequests(int playerId, int other) { SendFriendCmd("sendFriendRequest", playerId, other); }
    void AcceptFriendRequests(int playerId, int other) { SendFriendCmd("acceptFriendRequest", playerId, other); }
    void DeleteSentFriendRequest(int playerId, int other) { SendFriendCmd("deleteSentFriendRequest", playerId, other); }
    void DeleteIncomingFriendRequest(int playerId, int other)
    {
        SendFriendCmd("deleteIncomingFriendRequest", playerId, other);
    }
    void RemoveFriend(int playerId, int other) { SendFriendCmd("removeFriend", playerId, other); }

    void SendChatMessage(std::span<const int> receiverIds, std::string_view type, std::string_view targetId,
                         std::string_view message);
    void FetchChatMessages(std::string_view type, std::string_view targetId, std::int64_t latestTimestamp);
    void FetchChatNotifications(std::string_view type) { Send("chat", "fetchNotifications", {{"type", type}}); }

    void SavePlayerPreferences(const PlayerPreferences& preferences);
    void LoadPlayerPreferences(std::span<const std::string> keys);

    /// Goes on in the background. A failure is logged.
    void UploadReplayFile(std::string_view gameId, int playerId, std::string_view level, Platform::ByteSpan file);
    /// Over HTTPS, unless the server is this machine: a replay carries the level's scripts.
    static std::string ReplayUploadUrl(const GameServerAddress& address);

private:
    void Send(std::string_view category, std::string_view cmd, const Platform::Json::Object& members = {});
    void SendFriendCmd(std::string_view cmd, int playerId, int friendId = 0);
    void OnReceived(Platform::ByteSpan bytes);
    void OnAnswer(std::string_view text);
    /// Closes the connection when the line that has begun has taken too long.
    void CutOffSlowLine();

    GameServerAddress m_address;
    const Handlers& m_handlers;
    const Platform::Clock& m_clock;
    std::optional<Platform::TcpConnection> m_connection;
    Platform::Bytes m_unsent;
    /// What has come since the last line's end.
    std::string m_bufferedTcpMessages;
    /// When the first byte of `m_bufferedTcpMessages` came.
    double m_lineStart = 0;
    std::list<Platform::HttpTransfer> m_uploads;
};

} // namespace ZEVO::Tolvane
