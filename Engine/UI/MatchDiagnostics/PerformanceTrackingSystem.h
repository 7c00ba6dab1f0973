#pragma once

#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Systems.h"
#include "Engine/UI/MatchDiagnostics/FrameRateTracking.h"
#include "Platform/Core/Json.h"

namespace ZEVO::Platform {
struct SceneTime;
}

namespace ZEVO::Engine::UI {

/// Measures, once a rendered frame, how smoothly the match runs here: frame rates, stutters, frame times and the
/// game at the slowest second. Its figures go to the developer's HUD, the end-of-match statistics and scripts.
class PerformanceTrackingSystem final : public Simulation::PresentationSystem {
public:
    /// What is given must outlive the system. `graphicsMemory` gives the bytes that the graphics driver holds; null
    /// reports 0.
    PerformanceTrackingSystem(World& world, const Simulation::SimContext& sim, const Platform::SceneTime& hostTime,
                              std::function<std::int64_t()> graphicsMemory = {});

    int FPS() const { return m_fpsTracker.FPS(); }
    int SimulationFPS() const { return m_fpsTracker.SimulationFPS(); }
    const FPSTracker& Frames() const { return m_fpsTracker; }
    const PerformanceTracer& FrameTimes() const { return m_performanceTracer; }

    void ResetPerformanceStats();
    /// The same table every time, refilled.
    const Platform::Json& CollectPerformanceStats();
    void AddPerformanceStats(Platform::Json& output) const;

private:
    void OnPresentationUpdate() override;

    const Simulation::SimContext& m_sim;
    const Platform::SceneTime& m_hostTime;
    std::function<std::int64_t()> m_graphicsMemory;
    FPSTracker m_fpsTracker;
    PerformanceTracer m_performanceTracer;
    Platform::Json m_performanceStats;
};

} // namespace ZEVO::Engine::UI
