// Decides the lockstep protocol of one player: frames taken in order, uploads sent again until a frame shows them, the
// stop frame and the replay record; see MultiplayerClient.h.
#include "Game/Online/Multiplayer/MultiplayerClient.h"

#include "Engine/Proto/Wire.h"
#include "Engine/Proto/multiplayer.pb.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Tolvane {
namespace {

using namespace Platform;
using namespace Engine::Simulation;
using zevo::engine::proto::InputDataEvent;

constexpr double UploadInterval = 0.05;
/// Beyond a round trip, what a frame may take to show an upload: the relay puts it in its next frame, 32 a second, and
/// the client reads that frame in its next poll. Waiting longer only spends the time that is left before the game's
/// last frame: where most datagrams are lost, an upload needs many tries, and a copy too many is harmless.
constexpr double ResendMargin = 0.1;
constexpr int FramesBetweenPings = 80;
/// Two days of play.
constexpr int MaxFrameId = 32 * 60 * 60 * 48;

int FrameIdOf(const Json::Member& frame)
{
    const int id = ParseDecimal(frame.Key);
    if (id < 0 || id > MaxFrameId)
        throw std::runtime_error("No match has a frame " + frame.Key);
    return id;
}

/// A player is known by its place in the launch's list; any other would give its commands as someone not in the game.
int PlayerIndexOf(const std::string& key, std::size_t playerCount)
{
    const int index = ParseDecimal(key);
    if (index < 0 || static_cast<std::size_t>(index) >= playerCount)
        throw std::runtime_error("No player " + key + " is in this game.");
    return index;
}

ReceivedFrame FromJsonObject(const Json& uploadsByPlayer, std::size_t playerCount)
{
    ReceivedFrame frame;
    if (uploadsByPlayer.IsNull())
        return frame;
    for (const auto& [player, uploads] : uploadsByPlayer.Members()) {
        const int index = PlayerIndexOf(player, playerCount);
        auto& inputs = frame.PlayerInputs[index];
        auto& timestamps = frame.PlayerInputTimestamps[index];
        for (const Json& upload : uploads.Items()) {
            const auto event = Engine::Proto::Decode<InputDataEvent>(FromBase64(upload.AsString()));
            if (!event.inputs().empty())
                frame.Uploads.push_back(
                    {index, upload.AsString(), inputs.size(), static_cast<std::size_t>(event.inputs_size())});
            inputs.insert(inputs.end(), event.inputs().begin(), event.inputs().end());
            timestamps.push_back(event.timestamp());
        }
    }
    return frame;
}

/// The frame as it is played: an upload that an earlier frame, or this one, has applied gives no commands again.
FrameInput Played(const ReceivedFrame& frame, AppliedUploads& applied)
{
    FrameInput played = frame;
    std::vector<const ReceivedFrame::Upload*> repeats;
    for (const ReceivedFrame::Upload& upload : frame.Uploads) {
        if (!applied[upload.Player].insert(upload.Text).second)
            repeats.push_back(&upload);
    }
    // From the last, so that the places of the others hold.
    for (auto repeat = repeats.rbegin(); repeat != repeats.rend(); ++repeat) {
        std::vector<OneInput>& inputs = played.PlayerInputs.at((*repeat)->Player);
        const auto first = inputs.begin() + static_cast<std::ptrdiff_t>((*repeat)->First);
        inputs.erase(first, first + static_cast<std::ptrdiff_t>((*repeat)->Count));
    }
    return played;
}

/// How long the player's own commands took from upload to execution.
Json InputLatencies(const FrameInput& frame, int playerIndex, std::int64_t now)
{
    const auto own = frame.PlayerInputTimestamps.find(playerIndex);
    if (own == frame.PlayerInputTimestamps.end())
        return nullptr;
    Json::Array latencies;
    for (const std::int64_t sent : own->second) {
        if (sent > 0)
            latencies.push_back(now - sent);
    }
    return latencies;
}

Routine WaitAFrame()
{
    co_await Platform::NextFrame();
}

} // namespace

MultiplayerClient::MultiplayerClient(const Clock& clock, const GameServerAddress& address, const Clock* lineClock)
    : GameServerClient(address, Handlers, lineClock ? *lineClock : clock), MultiplayerServerClient(clock, Handlers),
      m_clock(clock)
{
    AddDefaultHandlers(address.LocalMultiplayerPort);
}

void MultiplayerClient::AddDefaultHandlers(std::optional<int> localMultiplayerPort)
{
    Handlers.OnGameServerConnected.push_back([this](int playerId) { GameMetadata.PlayerId = playerId; });
    Handlers.OnCreateRoom.push_back([this](const std::string& roomId) {
        GameMetadata.IsGameHost = true;
        GameServerClient.JoinRoom(roomId);
    });
    Handlers.OnJoinRoom.push_back([this](const std::string& roomId) { GameMetadata.RoomId = roomId; });
    Handlers.OnListMultiplayerServers.push_back([](const std::vector<std::string>& servers) {
        for (const std::string& server : servers)
            Log::Info("{}", server);
    });

    Handlers.OnGameLaunch.push_back(
        [=, this](const std::string& gameId, const std::string& ip, int port, const std::vector<PlayerInfo>& players) {
            const auto self = std::ranges::find(players, GameMetadata.PlayerId, &PlayerInfo::Id);
            GameMetadata.GameId = gameId;
            GameMetadata.Players = players;
            GameMetadata.PlayerPosition = self == players.end() ? 0 : static_cast<int>(self - players.begin()) + 1;
            MultiplayerServerClient.Address = localMultiplayerPort ? "127.0.0.1" : ip;
            MultiplayerServerClient.Port = localMultiplayerPort.value_or(port);
            GameServerClient.InitMultiplayerServerConnection(gameId);
        });
    Handlers.OnInitMultiplayerServerConnection.push_back(
        [this](const std::string& id, const Bytes& key, const Bytes& iv) {
            MultiplayerServerClient.ConnectionId = id;
            MultiplayerServerClient.Encryption = {key, iv};
            MultiplayerServerClient.Connect(GameMetadata.GameId, GameMetadata.PlayerId);
        });
    Handlers.OnGameStart.push_back([this] { m_nextUpload = m_clock.Seconds() + UploadInterval; });
    Handlers.OnGameUpdate.push_back([this](const Json& message) {
        try {
            OnGameUpdate(message);
        } catch (const std::runtime_error& error) {
            Log::Error("failed parsing game update message : {}", error.what());
        }
    });
    Handlers.OnGameStop.push_back([this] {
        GameData.FrameInputs.emplace_back(std::make_unique<ReceivedFrame>())->FinishedPlayers = {
            GameMetadata.PlayerPosition};
    });
}

void MultiplayerClient::Poll()
{
    GameServerClient.Poll();
    MultiplayerServerClient.Poll();
    if (!IsMultiplayerServerConnected && MultiplayerServerClient.HasAnswered())
        StartPlaying();
    // A "connect" that got through may have started the game on the relay though no answer came back: the others would
    // play on against a side that no one plays. This player leaves it as one who stops does, which ends it for them.
    if (Failure() && !std::exchange(m_leftUnplayed, true))
        StopGame();
    if (m_nextUpload && m_clock.Seconds() >= *m_nextUpload) {
        m_nextUpload = m_clock.Seconds() + UploadInterval;
        if (!GameData.LocalInputBuffer.empty())
            UploadLocalInput({});
    }
    ResendUnconfirmed();
}

void MultiplayerClient::StartPlaying()
{
    IsMultiplayerServerConnected = GameMetadata.Started = true;
    Handlers.OnGameStart();
}

double MultiplayerClient::ResendDelay() const
{
    return ResendMargin + MultiplayerServerClient.Latency() / 1000.0;
}

void MultiplayerClient::ResendUnconfirmed()
{
    // Once the game is over for this player, its commands do nothing.
    if (GameMetadata.Finished)
        return;
    const double now = m_clock.Seconds();
    int resent = 0;
    for (Unconfirmed& upload : m_unconfirmed) {
        if (resent == MaxResendsAPoll)
            break;
        if (upload.ResendAt > now)
            continue;
        upload.ResendAt = now + ResendDelay();
        ++resent;
        // Only its event goes again: the frame, hash and statistics of its first sending are old by now.
        MultiplayerServerClient.UploadLocalGameUpdates({.GameId = GameMetadata.GameId,
                                                        .PlayerPosition = GameMetadata.PlayerPosition,
                                                        .FrameId = GameData.NextFrameId,
                                                        .BufferedFrameId = GameData.BufferedLatestFrameId,
                                                        .Event = upload.Event});
    }
}

void MultiplayerClient::OnGameUpdate(const Json& message)
{
    GameData.LastSyncedFrame = std::max(GameData.LastSyncedFrame, message.GetInt("lastSyncedFrame", -1));
    if (const int desync = message.GetInt("desyncFrame", -1); desync != -1)
        GameData.DesyncFrame = desync;

    const Json::Object& frames = message.At("data").Members();
    if (frames.empty())
        throw std::runtime_error("It holds no frame.");
    const int lastReceived = static_cast<int>(GameData.FrameInputs.size());
    const int nowReceived = FrameIdOf(*std::ranges::max_element(frames, {}, FrameIdOf));
    if (nowReceived - lastReceived > 1)
        GameData.GameUpdateLossTracker.push_back(Json::Object{
            {"nextFrame", GameData.NextFrameId}, {"lastReceived", lastReceived}, {"nowReceived", nowReceived}});

    const int self = GameMetadata.PlayerPosition - 1;
    for (const Json::Member& frame : frames) {
        const std::size_t id = FrameIdOf(frame);
        GameData.FrameInputs.resize(std::max(GameData.FrameInputs.size(), id + 1));
        GameData.FrameInputs[id] =
            std::make_unique<ReceivedFrame>(FromJsonObject(frame.Value, GameMetadata.Players.size()));
        for (const ReceivedFrame::Upload& upload : GameData.FrameInputs[id]->Uploads) {
            if (upload.Player == self)
                std::erase_if(m_unconfirmed, [&](const Unconfirmed& sent) { return sent.Text == upload.Text; });
        }
    }
    while (HasFrame(GameData.BufferedLatestFrameId + 1))
        ++GameData.BufferedLatestFrameId;
}

bool MultiplayerClient::HasFrame(int frameId) const
{
    return frameId < std::ssize(GameData.FrameInputs) && GameData.FrameInputs[frameId];
}

bool MultiplayerClient::NextFrame(std::string_view lastFrameHash, FrameInput& frame)
{
    if (!IsMultiplayerServerConnected || !HasFrame(GameData.NextFrameId))
        return false;
    frame = Played(*GameData.FrameInputs[GameData.NextFrameId], m_applied);
    UploadLocalInput(
        {.FrameHash = lastFrameHash,
         .InputLatencies = InputLatencies(frame, GameMetadata.PlayerPosition - 1, UnixMilliseconds(m_clock)),
         .PacketLossTracker = std::exchange(GameData.GameUpdateLossTracker, {})});
    if (++GameData.NextFrameId % FramesBetweenPings == 0)
        MultiplayerServerClient.PingMultiplayerServer();
    return true;
}

void MultiplayerClient::RecordInput(OneInput&& input)
{
    GameData.LocalInputBuffer.push_back(std::move(input));
}

void MultiplayerClient::UploadLocalInput(MultiplayerServerClient::Update update)
{
    InputDataEvent event;
    event.set_frame(GameData.NextFrameId);
    // Never the same twice, so that no two uploads of this client are alike and a repeat can be told by its text.
    m_lastTimestamp = std::max(UnixMilliseconds(m_clock), m_lastTimestamp + 1);
    event.set_timestamp(m_lastTimestamp);
    for (OneInput& input : std::exchange(GameData.LocalInputBuffer, {}))
        *event.add_inputs() = std::move(input);

    update.GameId = GameMetadata.GameId;
    update.PlayerPosition = GameMetadata.PlayerPosition;
    update.FrameId = GameData.NextFrameId;
    update.BufferedFrameId = GameData.BufferedLatestFrameId;
    update.Event = Engine::Proto::Encode(event);
    if (!event.inputs().empty())
        m_unconfirmed.push_back({update.Event, ToBase64(update.Event), m_clock.Seconds() + ResendDelay()});
    MultiplayerServerClient.UploadLocalGameUpdates(std::move(update));
}

float MultiplayerClient::FrameRateMultiplier()
{
    // Never 1: a game that always asks a little early stays at the head of the frames.
    const auto backlog = std::ssize(GameData.FrameInputs) - GameData.NextFrameId;
    const float factor = backlog > 30 ? 10 : backlog > 10 ? 4 : backlog > 2 ? 1.3f : backlog > 1 ? 1.15f : 1.05f;
    if (backlog > 2)
        m_backlogReports.LogMessage(fmt::format("unconsumed input buffer {} with multiplier {}", backlog, factor));
    return factor;
}

ReplayRecord MultiplayerClient::CreateReplayRecord(const ReplayMapData& mapData)
{
    ReplayRecord record;
    *record.mutable_map_data() = mapData;
    const int players = static_cast<int>(GameMetadata.Players.size());
    for (int player = 0; player < players; ++player)
        record.add_inputs();
    // The frames as they were played, and would be: a repeated upload is left out as it was in the game.
    AppliedUploads applied;
    for (int id = 0; id < std::ssize(GameData.FrameInputs); ++id) {
        if (!HasFrame(id))
            continue;
        const FrameInput frame = Played(*GameData.FrameInputs[id], applied);
        for (const auto& [player, inputs] : frame.PlayerInputs) {
            if (player < 0 || player >= players)
                continue;
            InputDataEvent& event = *record.mutable_inputs(player)->add_events();
            event.set_frame(id);
            event.mutable_inputs()->Add(inputs.begin(), inputs.end());
        }
    }
    // A replay is as long as its last event. The game may have played on after the last command, up to its end: an
    // empty event for the last frame played keeps those frames, so that the replay reaches the same end.
    const int lastPlayed = GameData.NextFrameId - 1;
    for (auto& input : *record.mutable_inputs()) {
        auto& events = *input.mutable_events();
        if (lastPlayed >= 0 && (events.empty() || events.rbegin()->frame() < lastPlayed))
            events.Add()->set_frame(lastPlayed);
    }
    return record;
}

void MultiplayerClient::UploadReplayFile(std::string_view level, ByteSpan file)
{
    GameServerClient.UploadReplayFile(GameMetadata.GameId, GameMetadata.PlayerId, level, file);
}

void MultiplayerClient::EndGame(const Engine::Components::PlayerEndResults& results)
{
    GameMetadata.Finished = true;
    GameData.GameResult = results;
}

Routine MultiplayerClient::Finish()
{
    StopGame();
    return WaitAFrame();
}

} // namespace ZEVO::Tolvane
