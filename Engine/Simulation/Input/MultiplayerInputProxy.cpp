// The input source of a match: frames from the server, hashes back, and the desync report (`ReportDesync`). Its replay
// is written on a desync, and at the match's end only when Game/Program/OnlinePlay.cpp asks (`SaveReplay`); a
// single-player game's end is LocalInputProxy.cpp's.

#include "Engine/Simulation/Input/MultiplayerInputProxy.h"

#include "Engine/Proto/Entries.h"
#include "Engine/Simulation/Input/Recording.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {

namespace Log = Platform::Log;

MultiplayerInputProxy::MultiplayerInputProxy(LockstepClient& client, std::string level, ReplayMapData mapData,
                                             ReplayFolder folder)
    : m_client(client), m_level(std::move(level)), m_replayData(std::move(mapData)), m_folder(std::move(folder))
{
    // A match runs at one fixed rate, so the replay data states that rate, whatever the caller's
    // map data held.
    m_replayData.set_frame_rate(TargetFrameRate);
    // The `mutable_` call alone marks the message as present, so a replay has it even when no
    // script call was recorded.
    m_record.mutable_trigger_function_call_data();
}

// Null means that the server has not sent the next frame: the counters stay as they are and the
// caller may ask again. After a frame has arrived, `m_currentFrame` counts it, so its check points
// belong at index `m_currentFrame - 1`.
const FrameInput* MultiplayerInputProxy::NextFrame()
{
    if (!m_client.NextFrame(m_lastFrameHash, m_frame))
        return nullptr;
    m_lastSyncedFrame = m_client.GetLastSyncedFrame();
    // The first desync frame is kept for good. That limits the report to one, and it also stops
    // `RecordCheckPoint` from adding or emptying snapshots.
    if (m_desyncFrame == NoFrame) {
        m_desyncFrame = m_client.GetDesyncFrame();
        if (m_desyncFrame != NoFrame)
            ReportDesync();
    }
    ++m_currentFrame;
    return &m_frame;
}

void MultiplayerInputProxy::ReportDesync()
{
    Log::Error("Desync detected at frame {}", m_desyncFrame);
    // The record is serialised once, so the file on disk and the upload hold the same bytes.
    // `WriteReplay` catches a failed write, and the upload then still goes out.
    const Platform::Bytes file = ReplayFile{CreateReplayRecord()}.ToBytes();
    WriteReplay(file);
    m_client.UploadReplayFile(m_level, file);
}

void MultiplayerInputProxy::RecordCheckPoint(std::string_view name, std::int32_t hash,
                                             std::unique_ptr<FrameSnapshot> snapshot)
{
    // This one check point supplies the hash that the next `NextFrame` call hands to the client.
    // The others are just kept for the replay.
    if (name == EndGameCheckPointName)
        m_lastFrameHash = std::to_string(hash);

    CheckPointData& series = Proto::EntryFor(*m_record.mutable_check_points(), name);
    // Zeros stand for the frames in which this name had no check point, so that a hash's index
    // gives its frame. A name first seen when `m_currentFrame` is 5 gets four zeros, and its hash
    // lands at index 4. `LocalInputProxy` throws in that case instead.
    while (series.frame_hashes_size() < m_currentFrame - 1)
        series.add_frame_hashes(0);
    series.add_frame_hashes(hash);

    if (snapshot && m_desyncFrame == NoFrame) {
        AppendSnapshot(series, m_currentFrame - 1, std::move(*snapshot));
        TrimSnapshots(series);
    }
}

// Emptied entries stay in the list, so the indexes of later ones do not move. With a last synced
// frame of 3 and five snapshots, entries 0 to 2 are emptied. While there is no verdict the bound
// is -1 and the loop does not run.
void MultiplayerInputProxy::TrimSnapshots(CheckPointData& series)
{
    // Frames on which all players agree need no evidence. Clearing a message would keep its memory; a swap frees it.
    for (; m_snapshotStartIndex < std::min(m_lastSyncedFrame, series.frame_snapshots_size()); ++m_snapshotStartIndex)
        FrameSnapshot().Swap(series.mutable_frame_snapshots(m_snapshotStartIndex));
}

SnapshotCollector& MultiplayerInputProxy::CreateSnapshotCollector(std::string_view name,
                                                                  const InputSystemSettings& settings)
{
    // `emplace` destroys the collector made before, so a returned reference is good until the next
    // call.
    return m_collector.emplace(name, *this, settings.SaveSnapshotInReplayFile);
}

void MultiplayerInputProxy::RecordOrCheckTriggerFunctionCall(std::string_view name,
                                                             std::optional<std::string_view> returnValue)
{
    AppendTriggerFunctionCall(m_record, name, returnValue);
}

std::optional<std::string_view> MultiplayerInputProxy::DequeueTriggerBytes(std::string_view, std::size_t)
{
    // `LocalInputProxy` answers the same call with an empty optional; in a match the call itself
    // is an error.
    throw std::runtime_error("Not allowed in multi-player game.");
}

void MultiplayerInputProxy::SaveReplay()
{
    WriteReplay(ReplayFile{CreateReplayRecord()}.ToBytes());
}

ReplayRecord MultiplayerInputProxy::CreateReplayRecord() const
{
    ReplayRecord record = m_client.CreateReplayRecord(m_replayData);
    // `MergeFrom` appends to lists rather than replacing them. This works because the two records
    // hold different parts: the client gives map data and inputs, `m_record` the check points and
    // script calls.
    record.MergeFrom(m_record);
    return record;
}

void MultiplayerInputProxy::WriteReplay(Platform::ByteSpan file) const
{
    const Platform::Path path = m_folder.NewFileIn("Replays/Multiplayer");
    // A write that fails is logged and goes no further, because this also runs in the middle of a
    // match, from `NextFrame` through `ReportDesync`.
    try {
        Platform::WriteFile(path, file);
        Log::Info("Replay file saved to {}", path.string());
    } catch (const std::runtime_error& error) {
        Log::Error("Failed to save the replay: {}", error.what());
    }
}

} // namespace ZEVO::Engine::Simulation
