// Decides what `--frames` counts of a game that stands paused: each frame's length of time, as the scene measures its
// fixed ticks; see PausedFrames.h.
#include "Game/Program/PausedFrames.h"

#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/SimContext.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Tolvane {

void PausedFrames::AfterFrame(const Engine::Simulation::SimContext& sim, const Platform::SceneTime& time)
{
    if (!sim.Input->Time().IsPaused())
        return;
    // As the scene ticks: a frame of exactly one step counts once, although the step is only a float.
    constexpr double Tolerance = 1e-6;
    const double step = std::max(time.FixedStep, 0.0001f);
    for (m_seconds += time.Delta; m_seconds + Tolerance >= step; m_seconds -= step)
        ++m_count;
    m_seconds = std::max(0.0, m_seconds);
}

} // namespace ZEVO::Tolvane
