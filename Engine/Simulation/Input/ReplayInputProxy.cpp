// Plays a recorded game back, and decides when it has left the recording (`NoteHashMismatch`, `NoteDivergence`).

#include "Engine/Simulation/Input/ReplayInputProxy.h"

#include "Engine/Proto/Entries.h"
#include "Engine/Simulation/CheckPoints/SnapshotDifferences.h"
#include "Engine/Simulation/Input/Recording.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {

namespace Log = Platform::Log;

ReplayInputProxy::ReplayInputProxy(ReplayFile replay, std::function<void()> debugBreak)
    : m_debugBreak(std::move(debugBreak))
{
    replay.Validate();
    m_record = std::move(replay.Record);
    CollectFrames();
    FindPlayedFrames();

    if (!m_record.check_points().empty()) {
        // A place for developers' dumps of frames. A replay plays without it.
        std::error_code ignored;
        std::filesystem::create_directory("Frames", ignored);
    }
    if (const auto& data = m_record.context_data().trigger_data(); data.keys_size() != data.values_size()) {
        Log::Error("Replay file contains corrupted trigger data.");
        m_record.clear_context_data();
    }
}

void ReplayInputProxy::CollectFrames()
{
    for (int player = 0; player < m_record.inputs_size(); ++player) {
        for (const auto& event : m_record.inputs(player).events()) {
            m_frameCount = std::max(m_frameCount, event.frame() + 1);
            // A later event replaces an earlier one, also when it is empty.
            if (!event.inputs().empty() || m_frameInputs.contains(event.frame()))
                m_frameInputs[event.frame()].PlayerInputs[player].assign(event.inputs().begin(), event.inputs().end());
        }
    }
}

// Every frame that a game finishes ends with its hash. A single-player game's record holds an event for each frame that
// the game began and one more, for the commands that it was collecting when the record was made: a game that began k
// frames and finished them all has k + 1 events and k hashes, and one that failed in its last frame has one hash less.
// A match's record may also hold frames that its client had received and not yet played, so its events cannot tell;
// only the single-player game's record has context data.
void ReplayInputProxy::FindPlayedFrames()
{
    const CheckPointData* hashes = Proto::FindEntry(m_record.check_points(), EndGameCheckPointName);
    if (!hashes) {
        m_playedFrames = m_frameCount;
        return;
    }
    const int hashed = hashes->frame_hashes_size();
    m_playedFrames = std::min(hashed, m_frameCount);
    if (m_record.has_context_data() && m_frameCount == hashed + 2) {
        m_unfinishedFrame = hashed;
        m_playedFrames = hashed + 1;
    }
}

int ReplayInputProxy::GetTargetFrameRate(const InputSystemSettings&)
{
    const int stated = m_record.map_data().frame_rate();
    return stated != 0 ? stated : 16;
}

const FrameInput* ReplayInputProxy::NextFrame()
{
    if (m_currentFrame == m_frameCount)
        return nullptr;
    const auto frame = m_frameInputs.find(m_currentFrame++);
    return frame != m_frameInputs.end() ? &frame->second : &m_emptyFrame;
}

auto ReplayInputProxy::FindCheckPoint(std::string_view name) const -> std::optional<RecordedCheckPoint>
{
    const int frame = m_currentFrame - 1;
    const CheckPointData* series = Proto::FindEntry(m_record.check_points(), name);
    if (m_checkPointDesync || !series || frame < 0 || frame >= series->frame_hashes_size())
        return std::nullopt;
    const bool hasSnapshot = frame < series->frame_snapshots_size();
    return RecordedCheckPoint{series->frame_hashes(frame), hasSnapshot ? &series->frame_snapshots(frame) : nullptr};
}

void ReplayInputProxy::RecordCheckPoint(std::string_view name, std::int32_t hash,
                                        std::unique_ptr<FrameSnapshot> snapshot)
{
    if (name == EndGameCheckPointName && m_unfinishedFrame == m_currentFrame - 1) {
        Log::Error("The recorded game failed in frame {}, which the replay finished.", *m_unfinishedFrame);
        NoteDivergence();
        return;
    }
    const std::optional<RecordedCheckPoint> recorded = FindCheckPoint(name);
    if (!recorded || recorded->Hash == hash)
        return;

    Log::Error("Desync has happened at frame {} in {}. Replay file hash {} vs. runtime {}", m_currentFrame - 1, name,
               recorded->Hash, hash);
    m_checkPointDesync = true;
    if (recorded->Snapshot && snapshot) {
        try {
            ReportSnapshotDifferences(*recorded->Snapshot, *snapshot);
        } catch (const std::runtime_error& error) {
            Log::Error("{}", error.what());
        }
    }
    NoteHashMismatch();
}

SnapshotCollector& ReplayInputProxy::CreateSnapshotCollector(std::string_view name, const InputSystemSettings& settings)
{
    const std::optional<RecordedCheckPoint> recorded = FindCheckPoint(name);
    if (!recorded)
        return InputProxy::CreateSnapshotCollector(name, settings);
    return m_collector.emplace(name, recorded->Hash, recorded->Snapshot, [this] { NoteHashMismatch(); });
}

void ReplayInputProxy::RecordOrCheckTriggerFunctionCall(std::string_view name,
                                                        std::optional<std::string_view> returnValue)
{
    const auto& calls = m_record.trigger_function_call_data().calls();
    if (m_triggerCallIndex == calls.size()) {
        NoteDivergence();
        throw std::runtime_error(
            fmt::format("Deterministic issue: trigger API {} is called but it's not expected.", name));
    }
    const auto& expected = calls[m_triggerCallIndex++];
    const std::string value = WireText(returnValue.value_or(""));
    if (WireText(name) != expected.name() || value != expected.return_value()) {
        NoteDivergence();
        throw std::runtime_error(fmt::format("Deterministic issue: trigger API {} is called with return value {} but "
                                             "expected is {} with return value {}.",
                                             Log::Name(name), Log::Name(value), Log::Name(expected.name()),
                                             Log::Name(expected.return_value())));
    }
}

std::optional<std::string_view> ReplayInputProxy::DequeueTriggerBytes(std::string_view key, std::size_t minSize)
{
    if (m_triggerDataDesync)
        return std::nullopt;

    const auto& data = m_record.context_data().trigger_data();
    const int index = m_triggerDataIndex;
    if (index == data.keys_size()) {
        Log::Error("Deterministic issue: some trigger APIs are called more times than expected.");
    } else if (data.keys(index) != WireText(key)) {
        Log::Error("Deterministic issue: unexpected trigger API call with key {} (expected {}).", Log::Name(key),
                   Log::Name(data.keys(index)));
    } else if (data.values(index).size() < minSize) {
        Log::Error("Deterministic issue: the value recorded for {} has {} bytes instead of {}.", Log::Name(key),
                   data.values(index).size(), minSize);
    } else {
        return data.values(m_triggerDataIndex++);
    }
    m_triggerDataDesync = true;
    NoteDivergence();
    return std::nullopt;
}

void ReplayInputProxy::NoteDivergence()
{
    m_diverged |= m_currentFrame <= m_playedFrames;
}

void ReplayInputProxy::NoteHashMismatch()
{
    m_diverged = true;
    if (m_debugBreak)
        m_debugBreak();
}

} // namespace ZEVO::Engine::Simulation
