#pragma once

// The scripts' way into multiplayer (`MultiplayerManagerX`): forwards to the manager, one game server event a frame.

#include "Game/Online/Multiplayer/MultiplayerManager.h"

#include <deque>

namespace ZEVO::Tolvane {

class IdentityManager;

/// What the game's scripts reach multiplayer through. Its operations forward to the multiplayer manager on the same
/// object, made on first use and again after it was destroyed. Events of the game server are queued, and one of them
/// is delivered per frame, in the order of their coming, so that several arriving together are spread over frames.
/// The script binding converts its callbacks to these functions; a callback that throws is logged and not retried.
class MultiplayerManagerX final : public Platform::Component {
public:
    /// Its access token goes with `Connect`; without one, or before a sign-in, none does.
    IdentityManager* Identity = nullptr;
    /// For the managers that it makes from then on.
    GameServerAddress Address;

    Tolvane::MultiplayerManager& Manager();

    void Connect();
    void ListMultiplayerServers() { Client().GameServerClient.ListMultiplayerServers(); }
    void SetMultiplayerServer(std::string name);
    /// The object whose text input holds the player id that `Reconnect` takes.
    static constexpr std::string_view PlayerIdInputField = "PlayerIdInputField";

    /// Runs the manager's reconnection with the text of the input on the object `PlayerIdInputField`, and ends when it
    /// ends. Without that object or its input it ends with an error at once. The id is not sent, since the server
    /// knows the player by its connection.
    Platform::Routine Reconnect(Tolvane::MultiplayerManager::StatusCallback status,
                                Tolvane::MultiplayerManager::ResultCallback result);
    /// Runs the manager's match making, and ends when it ends.
    Platform::Routine StartMatchmake(Tolvane::MultiplayerManager::StatusCallback status,
                                     Tolvane::MultiplayerManager::ResultCallback result);
    void ListRooms() { Client().GameServerClient.ListRooms(); }
    void CreateRoom(std::string_view gameName, std::string_view roomName, int maxPlayers)
    {
        Client().GameServerClient.CreateRoom(gameName, roomName, maxPlayers);
    }
    void JoinRoom(const RoomInfo& room) { Client().GameServerClient.JoinRoom(room.RoomId); }
    void LeaveRoom(const RoomInfo& room) { Client().GameServerClient.LeaveRoom(room.RoomId); }
    bool IsGameHost() { return Client().GameMetadata.IsGameHost; }
    /// From 1; 0 outside a game.
    int GetPlayerPosition() { return Client().GameMetadata.PlayerPosition; }
    void StartGame() { Client().StartGame(); }

    void ListFriends() { Client().GameServerClient.ListFriends(Self()); }
    void SendFriendRequest(int friendId) { Client().GameServerClient.SendFriendRequests(Self(), friendId); }
    void AcceptFriendRequest(int friendId) { Client().GameServerClient.AcceptFriendRequests(Self(), friendId); }
    void DeleteFriend(int friendId) { Client().GameServerClient.RemoveFriend(Self(), friendId); }
    void ListIncomingFriendRequests() { Client().GameServerClient.ListIncomingFriendRequests(Self()); }
    void ListSentFriendRequests() { Client().GameServerClient.ListSentFriendRequests(Self()); }
    void DeleteSentFriendRequest(int friendId) { Client().GameServerClient.DeleteSentFriendRequest(Self(), friendId); }
    void DeleteIncomingFriendRequest(int friendId)
    {
        Client().GameServerClient.DeleteIncomingFriendRequest(Self(), friendId);
    }
    void SendChatMessage(std::string_view type, std::string_view targetId, std::string_view message,
                         std::span<const int> receiverIds)
    {
        Client().GameServerClient.SendChatMessage(receiverIds, type, targetId, message);
    }
    void FetchChatMessages(std::string_view type, std::string_view targetId, std::int64_t latestTimestamp)
    {
        Client().GameServerClient.FetchChatMessages(type, targetId, latestTimestamp);
    }
    void SavePlayerPreferences(const PlayerPreferences& preferences)
    {
        Client().GameServerClient.SavePlayerPreferences(preferences);
    }
    void LoadPlayerPreferences(std::span<const std::string> keys)
    {
        Client().GameServerClient.LoadPlayerPreferences(keys);
    }
    /// Milliseconds, 0 before the first answer.
    int GetMultiplayerServerPing() { return Client().MultiplayerServerClient.Latency(); }
    const std::optional<Engine::Components::PlayerEndResults>& GetGameResult() { return Manager().GameResult(); }
    bool IsPlayerQuit() { return Manager().PlayerQuit(); }
    /// Disposes of the manager, its client and their connections; the next use makes new ones.
    void DestroyMultiplayer();

    // Each adds a listener to the current client; registering twice delivers twice.
    void OnListMultiplayerServers(std::function<void(const std::vector<std::string>&)> callback);
    void OnRoomListUpdate(std::function<void(const std::vector<RoomInfo>&)> callback);
    void OnRoomInfoUpdate(std::function<void(const RoomInfo&)> callback);
    void OnListFriends(std::function<void(const std::optional<PlayerNames>&)> callback);
    void OnListIncomingFriendRequests(std::function<void(const std::optional<PlayerNames>&)> callback);
    void OnListSentFriendRequests(std::function<void(const std::optional<PlayerNames>&)> callback);
    void OnFetchChatMessages(std::function<void(const ChatMessages&)> callback);
    void OnChatNotification(std::function<void(const std::optional<std::vector<ChatNotification>>&)> callback);
    void OnLoadPlayerPreferences(std::function<void(const std::optional<PlayerPreferences>&)> callback);
    /// Replaces what the start of a game does, the upload of commands between frames included: they then go out
    /// with the frames only.
    void OnGameStart(std::function<void()> callback);

private:
    void OnUpdate() override;
    MultiplayerClient& Client() { return Manager().Client(); }
    /// Until the manager's routine has ended, or the manager has gone.
    Platform::Routine WaitFor(Platform::RoutineSet::Ticket flow);
    int Self() { return Client().GameMetadata.PlayerId; }

    /// Queues a call of `callback` with the event's value, as it is when it comes.
    template <typename... Args>
    void Listen(Slot<Args...>& slot, std::function<void(const Args&...)> callback)
    {
        slot.push_back([this, callback = std::move(callback)](const Args&... values) {
            m_actionQueue.push_back([callback, values...] { callback(values...); });
        });
    }

    Platform::Handle<Tolvane::MultiplayerManager> m_multiplayerManager;
    std::deque<std::function<void()>> m_actionQueue;
};

} // namespace ZEVO::Tolvane
