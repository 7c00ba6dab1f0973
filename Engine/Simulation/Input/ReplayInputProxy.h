#pragma once

#include "Engine/Simulation/CheckPoints/NamedValues.h"
#include "Engine/Simulation/Input/FrameInput.h"
#include "Engine/Simulation/Input/InputProxy.h"
#include "Engine/Simulation/Input/ReplayFile.h"

namespace ZEVO::Engine::Simulation {

/// Plays a recorded game back, and compares its hashes, script calls and logged values with the recording. A
/// difference is reported and the game goes on. Live input is dropped.
class ReplayInputProxy final : public InputProxy {
public:
    /// Throws what `ReplayFile::Validate` throws. `debugBreak` is called when a hash differs.
    explicit ReplayInputProxy(ReplayFile replay, std::function<void()> debugBreak = {});

    const ReplayRecord& Record() const { return m_record; }
    /// Whether every frame that the recorded game played has been handed out, the one that it began and did not
    /// finish included (see `UnfinishedFrame`). A record also holds the inputs of frames that the game never came to,
    /// and `NextFrame` goes on through those, with nothing to compare them to.
    bool IsAtEnd() const { return m_currentFrame >= m_playedFrames; }
    /// The frame that the recorded game began and never finished, as a game that fails in a frame (a script that runs
    /// away, a level past a limit) does: the replay plays it too, so that it fails alike. A replay that finishes it
    /// has diverged. Only a single-player game's record can tell.
    std::optional<int> UnfinishedFrame() const { return m_unfinishedFrame; }
    /// Whether anything differed in a frame that the recorded game played.
    bool HasDiverged() const { return m_diverged; }

    int GetTargetFrameRate(const InputSystemSettings& settings) override;
    const FrameInput* NextFrame() override;
    void RecordInput(OneInput&&) override {}
    void RecordCheckPoint(std::string_view name, std::int32_t hash, std::unique_ptr<FrameSnapshot> snapshot) override;
    SnapshotCollector& CreateSnapshotCollector(std::string_view name, const InputSystemSettings& settings) override;
    void RecordOrCheckTriggerFunctionCall(std::string_view name, std::optional<std::string_view> returnValue) override;

private:
    struct RecordedCheckPoint {
        std::int32_t Hash;
        const FrameSnapshot* Snapshot;
    };

    std::optional<std::string_view> DequeueTriggerBytes(std::string_view key, std::size_t minSize) override;
    void CollectFrames();
    void FindPlayedFrames();
    /// What there is to compare with in the current frame.
    std::optional<RecordedCheckPoint> FindCheckPoint(std::string_view name) const;
    void NoteDivergence();
    void NoteHashMismatch();

    ReplayRecord m_record;
    std::function<void()> m_debugBreak;
    /// Only the frames that have inputs.
    std::map<int, FrameInput> m_frameInputs;
    FrameInput m_emptyFrame;
    std::optional<ReplayCollector> m_collector;

    int m_frameCount = 0;
    int m_playedFrames = 0;
    std::optional<int> m_unfinishedFrame;
    int m_currentFrame = 0;
    int m_triggerDataIndex = 0;
    int m_triggerCallIndex = 0;
    /// After the first mismatch of their kind, later ones would only repeat it.
    bool m_triggerDataDesync = false;
    bool m_checkPointDesync = false;
    bool m_diverged = false;
};

} // namespace ZEVO::Engine::Simulation
