// Forwards the scripts' multiplayer calls to the manager, one game server event a frame; see MultiplayerFacade.h.
#include "Game/Online/Multiplayer/MultiplayerFacade.h"

#include "Game/Online/IdentityManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/InputField.h"

namespace ZEVO::Tolvane {

using namespace Platform;

// Script calls go straight to a manager component made on demand on the same object, while events
// come back through a queue. A listener added here leaves an entry in the client's slot that only
// stores the callback with the event's values, and OnUpdate runs one stored call a time. Listeners
// belong to the client that was current when they were added, so after DestroyMultiplayer they
// have to be added again, while calls already queued still run.
MultiplayerManager& MultiplayerManagerX::Manager()
{
    if (!m_multiplayerManager) {
        m_multiplayerManager = Object().Add<Tolvane::MultiplayerManager>();
        m_multiplayerManager->Address = Address;
    }
    return *m_multiplayerManager;
}

void MultiplayerManagerX::Connect()
{
    // Tested from left to right, since the identity manager, its tokens and the access token can
    // each be absent.
    const bool signedIn = Identity && Identity->UserTokens && Identity->UserTokens->AccessToken;
    Client().GameServerClient.Connect(signedIn ? Identity->UserTokens->AccessToken : std::nullopt);
}

void MultiplayerManagerX::SetMultiplayerServer(std::string name)
{
    Log::Info("setting multiplayer server to {}", name);
    // Only stored here: StartGame passes it on, so it has to be set before that call, and again
    // after DestroyMultiplayer.
    Client().GameMetadata.MultiplayerServer = std::move(name);
}

Routine MultiplayerManagerX::Reconnect(Tolvane::MultiplayerManager::StatusCallback status,
                                       Tolvane::MultiplayerManager::ResultCallback result)
{
    const SceneObject* const field = GetScene().Find(PlayerIdInputField);
    // A missing object gives a null input too, so one check covers both cases.
    const InputField* const input = field ? field->Get<InputField>() : nullptr;
    if (!input)
        throw std::runtime_error(
            fmt::format("There is no text input named {} to take the player id from.", PlayerIdInputField));
    co_await WaitFor(
        Manager().StartRoutine(Manager().Reconnect(false, input->Text(), std::move(status), std::move(result))));
}

Routine MultiplayerManagerX::StartMatchmake(Tolvane::MultiplayerManager::StatusCallback status,
                                            Tolvane::MultiplayerManager::ResultCallback result)
{
    co_await WaitFor(Manager().StartRoutine(Manager().Matchmake(std::move(status), std::move(result))));
}

Routine MultiplayerManagerX::WaitFor(RoutineSet::Ticket flow)
{
    // The flow runs on the manager, so that it ends with it.
    for (;;) {
        // A ticket that no longer locks counts as an end, so the wait does not hang when the
        // manager goes first.
        const std::shared_ptr<Routine> running = flow.lock();
        // Tested before the first wait, so a flow that is already done costs no frame.
        if (!running || running->IsDone())
            co_return;
        co_await NextFrame();
    }
}

void MultiplayerManagerX::DestroyMultiplayer()
{
    if (m_multiplayerManager)
        m_multiplayerManager->DestroyNow();
    // With the handle empty, the next call of Manager() makes a new one.
    m_multiplayerManager = nullptr;
}

void MultiplayerManagerX::OnUpdate()
{
    if (m_actionQueue.empty())
        return;
    // It leaves the queue first, so that one that throws is not run again.
    const std::function<void()> action = std::move(m_actionQueue.front());
    // Three events that arrive together take three updates; one that an action queues itself waits
    // behind them.
    m_actionQueue.pop_front();
    action();
}

void MultiplayerManagerX::OnListMultiplayerServers(std::function<void(const std::vector<std::string>&)> callback)
{
    // Client() makes the manager if there is none, so listening alone is enough to create it.
    Listen(Client().Handlers.OnListMultiplayerServers, std::move(callback));
}

void MultiplayerManagerX::OnRoomListUpdate(std::function<void(const std::vector<RoomInfo>&)> callback)
{
    Listen(Client().Handlers.OnRoomListUpdate, std::move(callback));
}

void MultiplayerManagerX::OnRoomInfoUpdate(std::function<void(const RoomInfo&)> callback)
{
    Listen(Client().Handlers.OnRoomInfoUpdate, std::move(callback));
}

void MultiplayerManagerX::OnListFriends(std::function<void(const std::optional<PlayerNames>&)> callback)
{
    Listen(Client().Handlers.OnListFriends, std::move(callback));
}

void MultiplayerManagerX::OnListIncomingFriendRequests(std::function<void(const std::optional<PlayerNames>&)> callback)
{
    Listen(Client().Handlers.OnListIncomingFriendRequests, std::move(callback));
}

void MultiplayerManagerX::OnListSentFriendRequests(std::function<void(const std::optional<PlayerNames>&)> callback)
{
    Listen(Client().Handlers.OnListSentFriendRequests, std::move(callback));
}

void MultiplayerManagerX::OnFetchChatMessages(std::function<void(const ChatMessages&)> callback)
{
    Listen(Client().Handlers.OnFetchChatMessages, std::move(callback));
}

void MultiplayerManagerX::OnChatNotification(
    std::function<void(const std::optional<std::vector<ChatNotification>>&)> callback)
{
    Listen(Client().Handlers.OnChatNotifications, std::move(callback));
}

void MultiplayerManagerX::OnLoadPlayerPreferences(std::function<void(const std::optional<PlayerPreferences>&)> callback)
{
    Listen(Client().Handlers.OnLoadPlayerPreferences, std::move(callback));
}

void MultiplayerManagerX::OnGameStart(std::function<void()> callback)
{
    Slot<>& slot = Client().Handlers.OnGameStart;
    // Cleared before listening, or the new callback would go too. The client sets its started
    // flags before it runs this slot, so the game still starts.
    slot.clear();
    // Queued like the others, so the callback runs after the events that came before the start.
    Listen(slot, std::move(callback));
}

} // namespace ZEVO::Tolvane
