#pragma once

#include "Engine/Simulation/CheckPoints/NamedValues.h"
#include "Engine/Simulation/Input/InputProxy.h"
#include "Engine/Simulation/Input/LockstepClient.h"
#include "Engine/Simulation/Input/ReplayFile.h"

namespace ZEVO::Engine::Simulation {

/// The source of a match. Frames come from the server, which is sent each frame's hash in return. When the server
/// finds that the players' games differ, a replay is saved and uploaded, once, and the match goes on.
class MultiplayerInputProxy final : public InputProxy {
public:
    static constexpr int TargetFrameRate = 32;

    /// The client must outlive the source. `level` is the name under which a replay is uploaded.
    MultiplayerInputProxy(LockstepClient& client, std::string level, ReplayMapData mapData, ReplayFolder folder);

    int GetTargetFrameRate(const InputSystemSettings&) override { return TargetFrameRate; }
    float FrameRateMultiplier() override { return m_client.FrameRateMultiplier(); }
    const FrameInput* NextFrame() override;
    void RecordInput(OneInput&& input) override { m_client.RecordInput(std::move(input)); }
    void RecordCheckPoint(std::string_view name, std::int32_t hash, std::unique_ptr<FrameSnapshot> snapshot) override;
    SnapshotCollector& CreateSnapshotCollector(std::string_view name, const InputSystemSettings& settings) override;
    void RecordOrCheckTriggerFunctionCall(std::string_view name, std::optional<std::string_view> returnValue) override;

    /// A failure to write is logged.
    void SaveReplay() override;
    void RecordEndGameResult(const Components::PlayerEndResults& results) override { m_client.EndGame(results); }
    /// Saves no replay, unlike `LocalInputProxy::Finish`; `--play-online` saves it (Game/Program/OnlinePlay.cpp).
    Platform::Routine Finish() override { return m_client.Finish(); }
    void Quit() override { m_client.Quit(); }

private:
    static constexpr int NoFrame = -1;

    std::optional<std::string_view> DequeueTriggerBytes(std::string_view key, std::size_t minSize) override;
    void ReportDesync();
    void TrimSnapshots(CheckPointData& series);
    ReplayRecord CreateReplayRecord() const;
    void WriteReplay(Platform::ByteSpan file) const;

    LockstepClient& m_client;
    std::string m_level;
    ReplayMapData m_replayData;
    ReplayFolder m_folder;
    /// The check points and the script calls; the client has the inputs.
    ReplayRecord m_record;
    FrameInput m_frame;
    std::optional<RecordCollector> m_collector;
    /// The first snapshot not yet emptied. One counter serves every series: the series recorded first in a frame
    /// advances it, and a later one of the same frame finds it advanced and keeps its older snapshots.
    int m_snapshotStartIndex = 0;

    std::string m_lastFrameHash = "start";
    int m_currentFrame = 0;
    int m_lastSyncedFrame = NoFrame;
    int m_desyncFrame = NoFrame;
};

} // namespace ZEVO::Engine::Simulation
