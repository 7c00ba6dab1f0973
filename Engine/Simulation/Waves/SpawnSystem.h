#pragma once

#include "Engine/Components/Action.h"
#include "Engine/Simulation/SimSystem.h"
#include "Engine/Simulation/Waves/SpawnGroupTask.h"
#include "Engine/Simulation/Waves/WaveIndicators.h"

#include <deque>
#include <optional>

namespace ZEVO::Engine::Data {
struct SpawnWaveOptions;
}

namespace ZEVO::Engine::Simulation {

/// Runs the enemy's waves: the level's own in their order, then those that scripts add. A wave waits out its start
/// delay, then a countdown that the player may cut short for gold, then spawns; the first wave waits until it is
/// called. The system's first frame also places the level's units.
class SpawnSystem final : public SimSystem {
public:
    /// For how many seconds of a countdown a call earns the whole bonus; `WaveIndicatorController::Place` draws it.
    static constexpr FP AwardGoldBuffer = 4;

    explicit SpawnSystem(SimContext& sim);
    ~SpawnSystem() override;

    /// Queues a wave, and starts it if none is current and the waves have not finished. Throws if it is faulty, and
    /// throws `LevelLimitError`, adding nothing, past `MaxScriptWaves` or `MaxScriptWaveParts` (LevelLimits.h), which
    /// counts the wave's names too (`TextBytesPerEntry`).
    void AddDynamicSpawnWave(int waveId, const Data::SpawnWaveOptions& options);
    /// Counts spawn groups and patterns that a script has registered, each unit of a group as one more, and each KiB
    /// of their names (`TextBytesPerEntry`). Throws `LevelLimitError` once they go past `MaxScriptSpawnDefinitions`.
    void CountScriptSpawnDefinitions(std::size_t count);
    /// Announces how many waves the scripts will add; -1 is no end.
    void AddDynamicSpawnWaves(int count) { m_dynamicWaveCount = count; }

    /// Makes the next wave current. What the old one has left to spawn is kept, but spawns only while the new one
    /// spawns, so it waits out the new wave's start delay and countdown. Without a next wave the waves finish, and it
    /// is false.
    bool CallNextWave();
    /// Calls the current wave and pays for it. Gives the seconds skipped, or nothing if there was nothing to call.
    std::optional<FP> SkipStartDelay();

    SpawnStatus Status() const { return m_status; }
    /// 0 without a current wave.
    int CurrentWaveId() const;
    /// For display: without a current wave it is the last one's number.
    int GetCurrentWaveId() const;
    int StaticWaveCount() const { return m_staticWaveCount; }
    int DynamicWaveCount() const { return m_dynamicWaveCount; }
    /// -1 if there is no end.
    int TotalWaveCount() const { return m_dynamicWaveCount == -1 ? -1 : AnnouncedWaveCount(); }
    /// Seconds left. It is 0 while the wave spawns, and negative while it waits to be called.
    FP CallWaveCountdown() const { return m_callWaveCountdown; }
    FP CallWaveCountdownPeriod() const;

    /// They depend on the camera, so they are for the HUD alone.
    const std::vector<WaveIndicator>& WaveIndicators() const { return m_waveIndicators; }
    /// To be called when the camera's area changes.
    void UpdateWaveIndicators();

    /// Freezes the start delay and the countdown, but not the spawning.
    bool TimerPaused = false;
    /// A countdown that runs out waits for a call.
    bool DisableAutoSpawn = false;

private:
    void OnDeterministicUpdate() override;
    void StartLevel();
    void StartNextWave();
    void ResetCountdown();
    void UpdateStartDelay(FP deltaTime);
    void UpdateCountdown(FP deltaTime);
    void AnnounceSpawning();
    void UpdateSpawning(FP deltaTime);
    void AwardEarlyCall();
    int AnnouncedWaveCount() const;

    bool m_gameWorldCreated = false;
    SpawnStatus m_status = SpawnStatus::None;
    int m_staticWaveCount = 0;
    int m_dynamicWaveCount = 0;

    /// The level's waves belong to the catalogue.
    std::vector<std::unique_ptr<Data::Wave>> m_dynamicWaves;
    /// The parts of `m_dynamicWaves`, and what `CountScriptSpawnDefinitions` has counted.
    std::size_t m_dynamicWaveParts = 0;
    std::size_t m_scriptSpawnDefinitions = 0;
    std::deque<Data::Wave*> m_currWavesQueue;
    Data::Wave* m_currentWave = nullptr;
    FP m_waveStartDelay;
    FP m_callWaveCountdown;
    bool m_isStartByCallWave = false;

    /// These two may still hold the work of earlier waves.
    std::vector<SpawnSource> m_spawningSubwaves;
    std::vector<SpawnGroupTask> m_currentSpawnTasks;
    std::vector<WaveIndicator> m_waveIndicators;
};

/// The player's call: skips the countdown and tells the scripts.
void ApplyStartWaves(SimContext& sim);

} // namespace ZEVO::Engine::Simulation
