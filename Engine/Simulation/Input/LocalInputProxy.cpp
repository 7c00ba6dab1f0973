// The input source of a game played on this machine. It decides whether the game's replay is saved at its end
// (`LocalInputProxy::Finish`); ReplayFile.cpp only writes the format. A match's replay is saved by
// MultiplayerInputProxy.cpp.

#include "Engine/Simulation/Input/LocalInputProxy.h"

#include "Engine/Proto/Entries.h"
#include "Engine/Simulation/Input/Recording.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {

LocalInputProxy::LocalInputProxy(LocalInputOptions options) : m_options(std::move(options))
{
    m_record.add_inputs();
    m_record.mutable_context_data()->mutable_trigger_data();
    m_record.mutable_trigger_function_call_data();
}

int LocalInputProxy::GetTargetFrameRate(const InputSystemSettings& settings)
{
    // A replay runs at the rate that it states, whatever its project says.
    if (m_options.MapData)
        m_options.MapData->set_frame_rate(settings.SimulationFrameRate);
    return settings.SimulationFrameRate;
}

const FrameInput* LocalInputProxy::NextFrame()
{
    if (m_options.Recording)
        AppendCollectingFrame(m_record);
    m_playing.PlayerInputs[0].swap(m_collecting);
    m_collecting.clear();
    ++m_currentFrame;
    return &m_playing;
}

void LocalInputProxy::RecordInput(OneInput&& input)
{
    m_collecting.push_back(std::move(input));
}

void LocalInputProxy::RecordCheckPoint(std::string_view name, std::int32_t hash,
                                       std::unique_ptr<FrameSnapshot> snapshot)
{
    CheckPointData& series = Proto::EntryFor(*m_record.mutable_check_points(), name);
    if (series.frame_hashes_size() != m_currentFrame - 1) {
        throw std::logic_error(
            fmt::format("CheckPoint frame mismatch: current frame {} but we have recorded {} frames.",
                        m_currentFrame - 1, series.frame_hashes_size()));
    }
    series.add_frame_hashes(hash);
    if (snapshot)
        AppendSnapshot(series, m_currentFrame - 1, std::move(*snapshot));
}

void LocalInputProxy::RecordOrCheckTriggerFunctionCall(std::string_view name,
                                                       std::optional<std::string_view> returnValue)
{
    if (m_options.Recording)
        AppendTriggerFunctionCall(m_record, name, returnValue);
}

void LocalInputProxy::EnqueueTriggerBytes(std::string_view key, std::string_view bytes)
{
    if (!m_options.Recording)
        return;
    auto& data = *m_record.mutable_context_data()->mutable_trigger_data();
    data.add_keys(WireText(key));
    data.add_values(std::string(bytes));
}

void LocalInputProxy::SaveReplay()
{
    if (!m_options.Recording || !m_options.MapData)
        return Platform::Log::Error("Saving replay is not supported.");
    const Platform::Path path = m_options.ReplayPath.value_or(m_options.Folder.NewFileIn("Replays"));
    ReplayFile{CreateReplayRecord()}.Save(path);
    Platform::Log::Warning("Replay file saved to \"{}\"", path.string());
}

// Whether a single-player game's replay is written when it ends is decided here: when there is map data, which the
// level load gives only a game that is recorded (`LevelLoad::NewSeat`, for `--record`). Carried out when the game is
// over, by the HUD's ending (Engine/UI/HudManager/MatchEnd.cpp, `EndGame`) and by a `zevo --level` run when it stops
// (Game/Program/LevelRun.cpp, `WriteResults`).
Platform::Routine LocalInputProxy::Finish()
{
    if (m_options.MapData)
        SaveReplay();
    return {};
}

void LocalInputProxy::AppendCollectingFrame(ReplayRecord& record) const
{
    auto& event = *record.mutable_inputs(0)->add_events();
    event.set_frame(m_currentFrame);
    event.mutable_inputs()->Add(m_collecting.begin(), m_collecting.end());
}

ReplayRecord LocalInputProxy::CreateReplayRecord() const
{
    ReplayRecord record = m_record;
    AppendCollectingFrame(record);
    *record.mutable_map_data() = *m_options.MapData;
    return record;
}

} // namespace ZEVO::Engine::Simulation
