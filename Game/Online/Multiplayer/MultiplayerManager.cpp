// Decides the flows that lead a lockstep client to a game (connect, match making, reconnect) and gives the level player
// its match (`MultiplayerManager::Match`); see MultiplayerManager.h.
#include "Game/Online/Multiplayer/MultiplayerManager.h"

#include "Engine/Player/ZEVOPlayer.h"
#include "Game/Online/OnlineTrust.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;

/// The lockstep client of one match, while it is the manager's. The level's input source keeps it for the whole
/// level, and must not reach a client that a later flow or the manager's end has freed.
class MatchClient final : public Engine::Simulation::LockstepClient {
public:
    // CurrentClientNumber makes a client first when the manager has none, so the number kept here
    // is 1 or more and names a client that exists at this moment.
    explicit MatchClient(MultiplayerManager& manager) : m_manager(manager), m_number(manager.CurrentClientNumber()) {}

    // With no live client it gives false and leaves `frame` as the caller passed it.
    bool NextFrame(std::string_view lastFrameHash, Engine::Simulation::FrameInput& frame) override
    {
        MultiplayerClient* const client = Live();
        return client && client->NextFrame(lastFrameHash, frame);
    }
    void RecordInput(Engine::Simulation::OneInput&& input) override
    {
        if (MultiplayerClient* const client = Live())
            client->RecordInput(std::move(input));
    }
    float FrameRateMultiplier() override
    {
        // A multiplier of 1 leaves the rate as it is, so a level whose client has gone is neither
        // hurried nor slowed.
        MultiplayerClient* const client = Live();
        return client ? client->FrameRateMultiplier() : 1;
    }
    int GetLastSyncedFrame() override
    {
        MultiplayerClient* const client = Live();
        return client ? client->GetLastSyncedFrame() : -1;
    }
    int GetDesyncFrame() override
    {
        MultiplayerClient* const client = Live();
        return client ? client->GetDesyncFrame() : -1;
    }
    /// A gone client's frames went with it: the record then holds the map alone.
    Engine::Simulation::ReplayRecord CreateReplayRecord(const Engine::Simulation::ReplayMapData& mapData) override
    {
        if (MultiplayerClient* const client = Live())
            return client->CreateReplayRecord(mapData);
        Engine::Simulation::ReplayRecord record;
        *record.mutable_map_data() = mapData;
        return record;
    }
    void UploadReplayFile(std::string_view level, ByteSpan file) override
    {
        if (MultiplayerClient* const client = Live())
            client->UploadReplayFile(level, file);
    }
    void EndGame(const Engine::Components::PlayerEndResults& results) override
    {
        if (MultiplayerClient* const client = Live())
            client->EndGame(results);
    }
    void Quit() override
    {
        if (MultiplayerClient* const client = Live())
            client->Quit();
    }
    Routine Finish() override
    {
        MultiplayerClient* const client = Live();
        // There is no one left to tell that the match stops.
        return client ? client->Finish() : Routine();
    }

private:
    // Looked up again on each call, since NewClient frees the client before. The handle is tested
    // first, because the manager itself may be gone. For example, a match made at number 3 gets
    // null from ClientNumber(3) as soon as a flow has made client 4.
    MultiplayerClient* Live() const { return m_manager ? m_manager->ClientNumber(m_number) : nullptr; }

    Handle<MultiplayerManager> m_manager;
    std::uint64_t m_number;
};

// GameId, Players and PlayerPosition read whichever client the manager holds at the time of the
// call, while `m_client` stays bound to the number it took at construction. After another flow has
// started, the two can therefore speak of different clients.
class ManagedMatch final : public Engine::Player::MultiplayerMatch {
public:
    explicit ManagedMatch(MultiplayerManager& manager) : m_manager(manager), m_client(manager) {}

    bool IsRunning() const override
    {
        return m_manager && m_manager->Client().GameMetadata.Started && !m_manager->Client().GameMetadata.Finished;
    }
    std::string GameId() const override { return m_manager->Client().GameMetadata.GameId; }
    std::vector<Engine::Scripting::ScriptHud::MultiplayerPlayer> Players() const override
    {
        std::vector<Engine::Scripting::ScriptHud::MultiplayerPlayer> players;
        // A player without a name stays in the list with an empty one, so the list keeps the
        // length and order of the metadata.
        for (const PlayerInfo& player : m_manager->Client().GameMetadata.Players)
            players.push_back({player.Id, player.Name.value_or("")});
        return players;
    }
    int PlayerPosition() const override { return m_manager->Client().GameMetadata.PlayerPosition; }
    // Refers to a member of this match, so a caller must hold on to the match for as long as it
    // uses the reference.
    Engine::Simulation::LockstepClient& Client() override { return m_client; }

private:
    Handle<MultiplayerManager> m_manager;
    MatchClient m_client;
};

/// An address that cannot be used at all, such as none, ends a flow at once, as a server that is away does later.
void EndUnreached(const MultiplayerManager::ResultCallback& resultCallback, const std::exception& error)
{
    Log::Error("Multiplayer: the game server cannot be reached: {}", error.what());
    // Calling an empty std::function throws, and a flow may be started without a callback.
    if (resultCallback)
        resultCallback(false, error.what());
}

} // namespace

MultiplayerClient& MultiplayerManager::Client()
{
    // `Address` is read only when a client is made, so changing it does nothing to one that
    // exists. The reference lasts until the next NewClient or the manager's end.
    return m_client ? *m_client : NewClient(Address);
}

MultiplayerClient& MultiplayerManager::NewClient(const GameServerAddress& address)
{
    // The client before is disposed of, so that its connections do not linger.
    GameServerAddress trusted = address;
    // Filled in on the copy, so `Address` keeps its empty CaFile, and a CaFile that the address
    // brings itself is kept.
    if (trusted.CaFile.empty())
        trusted.CaFile = StoredCaFile(GetScene());
    // The new client is built before the assignment frees the old one. If building it throws, the
    // old client and its number both stay.
    m_client = std::make_unique<MultiplayerClient>(GetScene().RealClock(), std::move(trusted), &m_wallClock);
    // Must go up with each replacement, as it is all that tells a waiting flow or an older match
    // that its client is gone. The first client gets 1.
    ++m_clientNumber;
    return *m_client;
}

void MultiplayerManager::OnUpdate()
{
    // Tests the member instead of calling Client(), which would make a client that no one had
    // asked for.
    if (m_client)
        m_client->Poll();
}

std::shared_ptr<Engine::Player::MultiplayerMatch> MultiplayerManager::Match()
{
    // Bound to the client current now, so a match taken before a flow starts doesn't follow it to
    // the new client: call this again afterwards.
    return std::make_shared<ManagedMatch>(*this);
}

void MultiplayerManager::Connect(RoomListCallback onRoomListUpdate, RoomInfoCallback onRoomInfoUpdate,
                                 StatusCallback statusUpdateCallback, ResultCallback resultCallback)
{
    MultiplayerClient& client = NewClient(Address);
    // Handlers belong to the client and go with it, so callbacks of an earlier flow are not called
    // for this one. They are added before the connection opens, so no update can precede them.
    client.Handlers.OnRoomInfoUpdate.push_back(std::move(onRoomInfoUpdate));
    client.Handlers.OnRoomListUpdate.push_back(std::move(onRoomListUpdate));
    m_statusUpdateCallback = std::move(statusUpdateCallback);
    // Stored before the call below that may throw: ConnectAndPlay has moved its own callback in
    // here, and reports the failure through this member.
    m_resultCallback = std::move(resultCallback);
    client.GameServerClient.Connect(std::nullopt);
}

Routine MultiplayerManager::ConnectAndPlay(RoomListCallback onRoomListUpdate, RoomInfoCallback onRoomInfoUpdate,
                                           StatusCallback statusUpdateCallback, ResultCallback resultCallback)
{
    try {
        Connect(std::move(onRoomListUpdate), std::move(onRoomInfoUpdate), std::move(statusUpdateCallback),
                std::move(resultCallback));
    } catch (const std::exception& error) {
        EndUnreached(m_resultCallback, error);
        co_return;
    }
    m_client->GameServerClient.ListRooms();
    Log::Info("Multiplayer: Connected to game server");
    // Number and callback are both passed by value, so a later Connect that overwrites the members
    // doesn't change what this wait watches or whom it tells.
    co_await WaitForGame(m_clientNumber, m_resultCallback);
}

bool MultiplayerManager::Open(MultiplayerClient& client, const ResultCallback& resultCallback)
{
    try {
        client.GameServerClient.Connect(std::nullopt);
        // Says only that the attempt has begun. A server that is away shows later as a closed
        // connection, which WaitForGame reports.
        return true;
    } catch (const std::exception& error) {
        EndUnreached(resultCallback, error);
        return false;
    }
}

Routine MultiplayerManager::Matchmake(StatusCallback, ResultCallback resultCallback)
{
    if (!Open(NewClient(Address), resultCallback))
        co_return;
    // Taken before the first suspension, because another flow may raise `m_clientNumber` while
    // this one waits.
    const std::uint64_t number = m_clientNumber;
    for (;;) {
        const MultiplayerClient* const current = ClientNumber(number);
        // WaitForGame meets the same condition on its first pass and picks the reason, so the
        // callback is still called just once.
        if (!current || current->GameServerClient.IsClosed())
            co_return co_await WaitForGame(number, std::move(resultCallback));
        // An id below 1 counts as not yet given, and the request below has to name this player.
        if (current->GameMetadata.PlayerId >= 1)
            break;
        co_await NextFrame();
    }
    // Nothing suspends between the check of the number and the request, so `m_client` is still
    // this flow's client. The reference must not be used after the next co_await.
    MultiplayerClient& client = *m_client;
    const std::optional<Engine::Player::LevelSource>& pending =
        Engine::Player::PlayerServices::Of(GetScene()).OverridingLevelSource;
    if (!pending) {
        Log::Error("Multiplayer: no level waits to be played, so no match can be made.");
        if (resultCallback)
            resultCallback(false, "No level waits to be played.");
        co_return;
    }
    Log::Info("Multiplayer: making a match for {}", pending->Level);
    const PlayerInfo self{client.GameMetadata.PlayerId, std::nullopt};
    client.GameServerClient.Matchmake(pending->Level, pending->Level, 2, std::span(&self, 1), "");
    co_await WaitForGame(number, std::move(resultCallback));
}

Routine MultiplayerManager::Reconnect(bool useTestEnv, std::string, StatusCallback, ResultCallback resultCallback)
{
    // The choice holds for this client alone: `Address` is not written, so later flows go where
    // they did before.
    MultiplayerClient& client = NewClient(useTestEnv ? GameServerAddress::TestEnvironment() : Address);
    if (!Open(client, resultCallback))
        co_return;
    client.GameServerClient.ReconnectToGame();
    co_await WaitForGame(m_clientNumber, std::move(resultCallback));
}

// The callback is taken by value so that it lives in the coroutine's frame across suspensions; a
// reference could outlast what the caller passed.
Routine MultiplayerManager::WaitForGame(std::uint64_t clientNumber, ResultCallback resultCallback)
{
    const auto finish = [&](bool connected, const std::string& reason) {
        if (resultCallback)
            resultCallback(connected, reason);
    };
    for (;;) {
        // Fetched anew after every suspension, and tested for null before the checks that read it.
        const MultiplayerClient* const client = ClientNumber(clientNumber);
        if (!client)
            co_return finish(false, "Another connection took the place of this one.");
        // Comes before the checks for failure, so a game that is ready counts as a success even if
        // the game server's connection has closed by the same frame.
        if (client->IsMultiplayerServerConnected)
            co_return finish(true, "");
        // Tested before IsClosed, so that a recorded cause is reported rather than the general
        // message.
        if (client->Failure())
            co_return finish(false, *client->Failure());
        if (client->GameServerClient.IsClosed())
            co_return finish(false, "The game server could not be reached, or closed the connection.");
        // The loop has no time limit of its own: it goes on until the client connects, fails,
        // closes or is replaced.
        co_await NextFrame();
    }
}

} // namespace ZEVO::Tolvane
