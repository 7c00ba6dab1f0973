#pragma once

// The lockstep protocol of one player in one match: frames from the relay in order, commands out and again until a
// frame shows them, the replay record. It owns the match's two connections.

#include "Engine/Simulation/Input/FrameInput.h"
#include "Engine/Simulation/Input/LockstepClient.h"
#include "Game/Online/Multiplayer/GameServerClient.h"
#include "Game/Online/Multiplayer/MultiplayerServerClient.h"
#include "Game/Online/ThrottledLogger.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Tolvane {

struct GameMetadata {
    /// On the game server; below 1 until it has said.
    int PlayerId = 0;
    std::optional<std::string> RoomId;
    std::string GameId;
    /// This player's place in `Players`, from 1, and so its id in the simulation.
    int PlayerPosition = 0;
    bool IsGameHost = false;
    std::vector<PlayerInfo> Players;
    bool Started = false;
    bool Finished = false;
    bool PlayerQuit = false;
    /// The one to ask for when this player starts a game.
    std::optional<std::string> MultiplayerServer;
};

/// A frame as the relay sent it. Its uploads that carry commands are listed, so that one that comes again is told.
struct ReceivedFrame : Engine::Simulation::FrameInput {
    struct Upload {
        /// The player's index.
        int Player = 0;
        /// As the relay passed it on. Each upload of a client has a timestamp of its own, so the same text is the same
        /// upload.
        std::string Text;
        /// Where its commands are in the player's list.
        std::size_t First = 0, Count = 0;
    };
    std::vector<Upload> Uploads;
};

/// By player index, the uploads with commands that frames have applied.
using AppliedUploads = std::map<int, std::set<std::string>>;

struct GameData {
    int NextFrameId = 0;
    /// All frames from 1 to this one have come. The server sends the later ones again.
    int BufferedLatestFrameId = 0;
    /// By frame number; null for one that has not come. As they came: an upload that was sent again may be in two.
    std::vector<std::unique_ptr<ReceivedFrame>> FrameInputs;
    std::vector<Engine::Simulation::OneInput> LocalInputBuffer;
    /// The gaps that were seen since the last frame was taken.
    Platform::Json::Array GameUpdateLossTracker;
    int LastSyncedFrame = -1;
    int DesyncFrame = -1;
    std::optional<Engine::Components::PlayerEndResults> GameResult;
};

/// One player's side of one lockstep match, from the login to the result. It gets on only while it is polled.
///
/// The game starts once the relay has answered the player's "connect", or fails when it stays silent (`Failure`). An
/// upload with commands goes again until a frame shows it; a frame that shows it again applies its commands only the
/// first time, on every player's device alike, since all see the same frames in the same order.
class MultiplayerClient final : public Engine::Simulation::LockstepClient {
public:
    /// At most this many uploads go again in one poll, the oldest first, so that a long silence does not flood the
    /// relay once it is over.
    static constexpr int MaxResendsAPoll = 4;

    /// `clock` paces the relay; `lineClock`, when given, bounds the game server's lines instead. A headless game runs
    /// its scene's clock as fast as frames go, so there the bound on a hostile server is kept by the machine's own
    /// time.
    MultiplayerClient(const Platform::Clock& clock, const GameServerAddress& address,
                      const Platform::Clock* lineClock = nullptr);

    Tolvane::GameMetadata GameMetadata;
    Tolvane::GameData GameData;
    /// They start with the reactions that carry a game from its launch to its start.
    Tolvane::Handlers Handlers;
    Tolvane::GameServerClient GameServerClient;
    Tolvane::MultiplayerServerClient MultiplayerServerClient;
    /// True once the relay has answered; the game starts then.
    bool IsMultiplayerServerConnected = false;
    /// Why the game could not start, for the player: "connect" could not be sent, or the relay did not answer. The game
    /// server is then told that this player stops, so that a relay that started the game ends it for the others.
    const std::optional<std::string>& Failure() const { return MultiplayerServerClient.Failure(); }

    /// Once in every rendered frame.
    void Poll();
    void StartGame() { GameServerClient.StartGame(GameMetadata.RoomId, GameMetadata.MultiplayerServer); }
    void StopGame() { GameServerClient.StopGame(GameMetadata.PlayerId, GameMetadata.RoomId); }

    bool NextFrame(std::string_view lastFrameHash, Engine::Simulation::FrameInput& frame) override;
    void RecordInput(Engine::Simulation::OneInput&& input) override;
    float FrameRateMultiplier() override;
    int GetLastSyncedFrame() override { return GameData.LastSyncedFrame; }
    int GetDesyncFrame() override { return GameData.DesyncFrame; }
    Engine::Simulation::ReplayRecord CreateReplayRecord(const Engine::Simulation::ReplayMapData& mapData) override;
    void UploadReplayFile(std::string_view level, Platform::ByteSpan file) override;
    void EndGame(const Engine::Components::PlayerEndResults& results) override;
    void Quit() override { GameMetadata.Finished = GameMetadata.PlayerQuit = true; }
    Platform::Routine Finish() override;

private:
    void AddDefaultHandlers(std::optional<int> localMultiplayerPort);
    void OnGameUpdate(const Platform::Json& message);
    bool HasFrame(int frameId) const;
    void UploadLocalInput(MultiplayerServerClient::Update update);
    void StartPlaying();
    void ResendUnconfirmed();
    /// How long an upload waits for the frame that shows it before it goes again, in seconds.
    double ResendDelay() const;

    const Platform::Clock& m_clock;
    /// When waiting commands are next sent even without a frame; unset until the game has started.
    std::optional<double> m_nextUpload;
    /// Uploads with commands that no frame has shown yet, in the order sent.
    struct Unconfirmed {
        Platform::Bytes Event;
        std::string Text;
        double ResendAt = 0;
    };
    std::vector<Unconfirmed> m_unconfirmed;
    /// Those of the frames taken so far.
    AppliedUploads m_applied;
    std::int64_t m_lastTimestamp = 0;
    /// Set once the game that could not start has been stopped.
    bool m_leftUnplayed = false;
    /// The lockstep client reports its backlog once in a thousand frames.
    ThrottledLogger m_backlogReports{[](const std::string& message) { Platform::Log::Info("{}", message); }, 1000};
};

} // namespace ZEVO::Tolvane
