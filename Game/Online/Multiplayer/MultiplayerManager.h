#pragma once

// The engine's way into multiplayer: holds and polls the current lockstep client, and runs the flows that lead it to a
// game (connect, match making, reconnect).

#include "Engine/Player/MultiplayerMatch.h"
#include "Game/Online/Multiplayer/MultiplayerClient.h"
#include "Platform/Scene/Component.h"

namespace ZEVO::Tolvane {

/// How the engine reaches multiplayer: the current lockstep client, and the flows that connect it to a game. Each flow
/// makes a fresh client and disposes of the one before. A flow ends in one result: true once the game's frames can
/// flow, false with the reason when the game server cannot be reached, refuses its certificate or closes, or when the
/// relay does not answer.
class MultiplayerManager final : public Platform::Component {
public:
    using StatusCallback = std::function<void(const std::string&)>;
    using ResultCallback = std::function<void(bool connected, const std::string& reason)>;
    using RoomListCallback = std::function<void(const std::vector<RoomInfo>&)>;
    using RoomInfoCallback = std::function<void(const RoomInfo&)>;

    /// Where the game server is. Flows started afterwards use it.
    GameServerAddress Address;

    /// The first is made on first use.
    MultiplayerClient& Client();
    Tolvane::GameServerClient& GameServerClient() { return Client().GameServerClient; }
    Tolvane::GameMetadata& GameMetadata() { return Client().GameMetadata; }

    /// Opens the game server connection of a fresh client, without an access token, and throws when the address
    /// cannot be used at all. The status callback is kept and never called; the result comes only through
    /// `ConnectAndPlay`, whose result such an address makes false.
    void Connect(RoomListCallback onRoomListUpdate, RoomInfoCallback onRoomInfoUpdate,
                 StatusCallback statusUpdateCallback, ResultCallback resultCallback);
    /// `Connect`, then the rooms are asked for; ends when the game has started or the connection failed.
    Platform::Routine ConnectAndPlay(RoomListCallback onRoomListUpdate, RoomInfoCallback onRoomInfoUpdate,
                                     StatusCallback statusUpdateCallback, ResultCallback resultCallback);
    /// Asks for a two-player match of the level that waits to be played.
    Platform::Routine Matchmake(StatusCallback statusUpdateCallback, ResultCallback resultCallback);
    /// Asks to go back into a game that this player has not left. The player id is not sent.
    Platform::Routine Reconnect(bool useTestEnv, std::string playerId, StatusCallback statusUpdateCallback,
                                ResultCallback resultCallback);

    float FrameRateMultiplier() { return Client().FrameRateMultiplier(); }
    void RecordInput(Engine::Simulation::OneInput&& input) { Client().RecordInput(std::move(input)); }
    Engine::Simulation::ReplayRecord CreateReplayRecord(const Engine::Simulation::ReplayMapData& mapData)
    {
        return Client().CreateReplayRecord(mapData);
    }
    void UploadReplayFile(std::string_view level, Platform::ByteSpan file) { Client().UploadReplayFile(level, file); }

    /// What the client recorded at the end of its game.
    const std::optional<Engine::Components::PlayerEndResults>& GameResult() { return Client().GameData.GameResult; }
    bool PlayerQuit() { return Client().GameMetadata.PlayerQuit; }
    bool Finished() { return Client().GameMetadata.Finished; }

    /// The match as the level player sees it, while this manager lives. Its lockstep client is the current one, for as
    /// long as that stays the manager's: once a flow has replaced it, or the manager has gone, the level gets no frame
    /// and sends nothing, and so stands and can still be left.
    std::shared_ptr<Engine::Player::MultiplayerMatch> Match();

    /// Tells the current client from those made before and after it, which may be made where a freed one was.
    std::uint64_t CurrentClientNumber()
    {
        Client();
        return m_clientNumber;
    }
    /// The client of that number, while it is still the current one.
    MultiplayerClient* ClientNumber(std::uint64_t number) const
    {
        return number == m_clientNumber ? m_client.get() : nullptr;
    }

private:
    void OnUpdate() override;
    void OnDestroy() override { m_client.reset(); }

    MultiplayerClient& NewClient(const GameServerAddress& address);
    /// Opens the client's game server connection; when it cannot even be tried, calls back false and gives false.
    bool Open(MultiplayerClient& client, const ResultCallback& resultCallback);
    /// Until the game has started or its connection has failed, and for no client but the one of that number.
    Platform::Routine WaitForGame(std::uint64_t clientNumber, ResultCallback resultCallback);

    /// Outlives every client, whose game server connection reads it.
    Platform::SystemClock m_wallClock;
    std::unique_ptr<MultiplayerClient> m_client;
    std::uint64_t m_clientNumber = 0;
    StatusCallback m_statusUpdateCallback;
    ResultCallback m_resultCallback;
};

} // namespace ZEVO::Tolvane
