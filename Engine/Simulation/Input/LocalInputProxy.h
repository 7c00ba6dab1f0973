#pragma once

// The input source of a single-player game (`LocalInputProxy`), which also decides whether its replay is saved
// (`Finish`).

#include "Engine/Simulation/Input/FrameInput.h"
#include "Engine/Simulation/Input/InputProxy.h"
#include "Engine/Simulation/Input/ReplayFile.h"

namespace ZEVO::Engine::Simulation {

struct LocalInputOptions {
    /// Keep the whole game. Otherwise only the frame being played and the next are kept, and nothing can be saved.
    bool Recording = false;
    /// What a replay needs to rebuild the level; without it nothing can be saved.
    std::optional<ReplayMapData> MapData;
    ReplayFolder Folder;
    /// Save to this file instead of a new one in the folder.
    std::optional<Platform::Path> ReplayPath;
};

/// The source of a single-player game: it never waits, and an input applies in the next frame.
class LocalInputProxy final : public InputProxy {
public:
    explicit LocalInputProxy(LocalInputOptions options = {});

    int GetTargetFrameRate(const InputSystemSettings& settings) override;
    const FrameInput* NextFrame() override;
    void RecordInput(OneInput&& input) override;
    /// Throws `std::logic_error` unless the name has had exactly one check point in every earlier frame.
    void RecordCheckPoint(std::string_view name, std::int32_t hash, std::unique_ptr<FrameSnapshot> snapshot) override;
    void RecordOrCheckTriggerFunctionCall(std::string_view name, std::optional<std::string_view> returnValue) override;

    /// Throws if the file cannot be written.
    void SaveReplay() override;
    /// Saves the replay if there is map data.
    Platform::Routine Finish() override;

private:
    std::optional<std::string_view> DequeueTriggerBytes(std::string_view, std::size_t) override { return {}; }
    void EnqueueTriggerBytes(std::string_view key, std::string_view bytes) override;
    void AppendCollectingFrame(ReplayRecord& record) const;
    ReplayRecord CreateReplayRecord() const;

    LocalInputOptions m_options;
    ReplayRecord m_record;
    FrameInput m_playing;
    std::vector<OneInput> m_collecting;
    int m_currentFrame = 0;
};

} // namespace ZEVO::Engine::Simulation
