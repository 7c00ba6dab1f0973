// Works out the game's pace from the requests of scripts, the player and the developer. `InputSystem::AdvanceClock` in
// InputSystem.cpp makes it the frame's step.

#include "Engine/Simulation/Input/TimeScaleManager.h"

#include <algorithm>
#include <utility>

namespace ZEVO::Engine::Simulation {
namespace {

/// A script may pass NaN, which must not become the host's time step.
float Bounded(float value, float max)
{
    return value > TimeScaleManager::MinTimeScale ? std::min(value, max) : TimeScaleManager::MinTimeScale;
}

} // namespace

void TimeScaleManager::Update()
{
    UpdateDebugPause();
    const float requested = m_debugTimeScale * m_updateFrequency.value_or(m_fastForwardTimeScale);
    const bool paused = m_systemPause > 0 || m_debugPause;
    m_timeScale = paused ? 0 : m_overrideTimeScale.value_or(Bounded(requested, MaxDebugTimeScale));
}

void TimeScaleManager::UpdateDebugPause()
{
    const DebugToggles before = std::exchange(m_seenToggles, m_toggles);
    const bool toggle = std::exchange(m_setPause, false) || before.Pause != m_toggles.Pause;
    const bool step = std::exchange(m_setStep, false) || before.Step != m_toggles.Step;

    const bool paused = (m_debugPause || m_step) != toggle;
    m_step = paused && step;
    m_debugPause = paused && !step;
}

void TimeScaleManager::SetSimulationTimeScale(float timeScale)
{
    m_simulationTimeScale = timeScale;
    SetUpdateFrequency(timeScale);
    SetSpeedFactor(timeScale / GetUpdateFrequency());
}

void TimeScaleManager::ClearSimulationTimeScale()
{
    ClearUpdateFrequency();
    m_speedFactor = 1;
}

void TimeScaleManager::SetUpdateFrequency(float value)
{
    m_updateFrequency = Bounded(value, MaxTimeScale);
}

} // namespace ZEVO::Engine::Simulation
