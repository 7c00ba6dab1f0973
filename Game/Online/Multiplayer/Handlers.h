#pragma once

// What the two servers of a match can tell a client, and who listens.

#include "Platform/Core/Bytes.h"
#include "Platform/Core/Json.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace ZEVO::Tolvane {

struct PlayerInfo {
    int Id = 0;
    std::optional<std::string> Name;
};

struct RoomInfo {
    std::string GameName, RoomName, RoomId;
    int MaxPlayers = 0;
    std::vector<PlayerInfo> Players;
};

struct ChatMessage {
    std::string Message;
    std::int64_t CreatedAt = 0;
};

struct ChatMessages {
    std::string Type, TargetId;
    std::int64_t EarliestTimestamp = 0, LatestTimestamp = 0;
    std::vector<ChatMessage> Messages;
};

struct ChatNotification {
    std::string Type, TargetId;
};

/// By player id.
using PlayerNames = std::map<int, std::string>;
using PlayerPreferences = std::map<std::string, std::string>;

/// Callbacks that run in the order in which they were added.
template <typename... Args>
struct Slot : std::vector<std::function<void(const Args&...)>> {
    void operator()(const Args&... arguments) const
    {
        // A copy, since a callback may change the slot.
        for (const auto& callback : Slot(*this)) {
            if (callback)
                callback(arguments...);
        }
    }
};

struct Handlers {
    Slot<int> OnGameServerConnected;
    /// With the room's id.
    Slot<std::string> OnCreateRoom, OnJoinRoom;
    Slot<RoomInfo> OnRoomInfoUpdate;
    Slot<std::vector<RoomInfo>> OnRoomListUpdate;
    /// The game's id, its server's address and port, and its players.
    Slot<std::string, std::string, int, std::vector<PlayerInfo>> OnGameLaunch;
    Slot<std::optional<PlayerNames>> OnListFriends, OnListIncomingFriendRequests, OnListSentFriendRequests;
    Slot<ChatMessages> OnFetchChatMessages;
    Slot<std::optional<std::vector<ChatNotification>>> OnChatNotifications;
    /// The connection's id, and its cipher's key and vector.
    Slot<std::string, Platform::Bytes, Platform::Bytes> OnInitMultiplayerServerConnection;
    Slot<std::vector<std::string>> OnListMultiplayerServers;
    Slot<Platform::Json> OnGameUpdate;
    Slot<> OnGameStop, OnGameStart;
    Slot<std::optional<PlayerPreferences>> OnLoadPlayerPreferences;

    /// Runs the slot that a game server's answer names, if it names one. Throws for a malformed answer.
    void HandleGameServerMessage(const Platform::Json& answer) const;
};

/// The whole text as a decimal number. Throws `std::runtime_error`.
int ParseDecimal(std::string_view text);

} // namespace ZEVO::Tolvane
