#pragma once

// Works out the game's pace; `InputSystem::AdvanceClock` (InputSystem.cpp) makes it each frame's step.

#include <optional>

namespace ZEVO::Engine::Simulation {

/// Folds every request about the game's pace into two numbers. `TimeScale` is how often frames are taken, and has no
/// effect on their outcome. `SpeedFactor` is how much game time a frame covers, and so is part of the game.
class TimeScaleManager {
public:
    static constexpr float MinTimeScale = 0.25f;
    static constexpr float MaxTimeScale = 4;
    static constexpr float MaxDebugTimeScale = 8;

    /// Changes only in `Update`.
    float TimeScale() const { return m_timeScale; }
    bool IsPaused() const { return m_timeScale <= 0; }
    void Update();

    /// Pauses are counted: each needs its resume.
    void SystemPause() { ++m_systemPause; }
    void SystemResume() { --m_systemPause; }
    /// Scripts hear of it only through `InputSystem::SetFastForward`. An update frequency takes precedence.
    void SetFastForward(bool enable) { m_fastForwardTimeScale = enable ? 2 : 1; }

    /// Sets the update frequency as far as its range goes, and leaves the rest to the speed factor.
    void SetSimulationTimeScale(float timeScale);
    float GetSimulationTimeScale() const { return m_simulationTimeScale; }
    void ClearSimulationTimeScale();

    void SetUpdateFrequency(float value);
    float GetUpdateFrequency() const { return m_updateFrequency.value_or(1); }
    void ClearUpdateFrequency() { m_updateFrequency.reset(); }
    /// Forces the time scale for good, without bounds. Only a pause goes before it.
    void OverrideUpdateFrequency(float value) { m_overrideTimeScale = value; }

    void SetSpeedFactor(float value) { m_speedFactor = value > 0 ? value : 0; }
    float GetSpeedFactor() const { return m_speedFactor; }

    void DebugSpeedUp() { m_debugTimeScale *= 1.5f; }
    void DebugSpeedDown() { m_debugTimeScale /= 1.5f; }
    void ResetDebugSpeed() { m_debugTimeScale = 1; }
    /// Toggles the debug pause.
    void DebugPause() { m_setPause = true; }
    /// Lets one frame through a debug pause.
    void DebugStep() { m_setStep = true; }
    /// Takes the developer's two toggles as they stand: a change of either counts as one press.
    void SetDebugToggles(bool pauseFlag, bool stepFlag) { m_toggles = {pauseFlag, stepFlag}; }

private:
    struct DebugToggles {
        bool Pause = false;
        bool Step = false;
    };

    void UpdateDebugPause();

    float m_timeScale = 1;
    float m_speedFactor = 1;
    float m_fastForwardTimeScale = 1;
    float m_simulationTimeScale = 1;
    std::optional<float> m_updateFrequency;
    std::optional<float> m_overrideTimeScale;
    int m_systemPause = 0;

    float m_debugTimeScale = 1;
    bool m_debugPause = false;
    /// The last update let a single step through.
    bool m_step = false;
    bool m_setPause = false;
    bool m_setStep = false;
    DebugToggles m_toggles;
    DebugToggles m_seenToggles;
};

} // namespace ZEVO::Engine::Simulation
