// Decides the match's performance figures collected once a rendered frame.

#include "Engine/UI/MatchDiagnostics/PerformanceTrackingSystem.h"

#include "Engine/Common/ObjectTracker.h"
#include "Engine/Common/Tracing.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/EndGameStatistics.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Platform/Scene/Scene.h"

#include <malloc.h>

namespace ZEVO::Engine::UI {
namespace {

/// The C heap: what it holds from the system, and what of that is in use.
std::pair<std::int64_t, std::int64_t> HeapSizes()
{
    // Separately mapped blocks are outside the arena's figures, so they are added to both sums.
    // The reserved size comes first in the pair, and callers unpack it in that order.
    const struct mallinfo2 info = mallinfo2();
    return {static_cast<std::int64_t>(info.arena + info.hblkhd),
            static_cast<std::int64_t>(info.uordblks + info.hblkhd)};
}

} // namespace

PerformanceTrackingSystem::PerformanceTrackingSystem(World& world, const Simulation::SimContext& sim,
                                                     const Platform::SceneTime& hostTime,
                                                     std::function<std::int64_t()> graphicsMemory)
    : PresentationSystem(world, sim.World, "PerformanceTrackingSystem"), m_sim(sim), m_hostTime(hostTime),
      m_graphicsMemory(std::move(graphicsMemory))
{}

void PerformanceTrackingSystem::OnPresentationUpdate()
{
    // Without an input system the simulation's frame count stays 0, and so does its rate.
    const FPSTracker::Game game{.SimulationFrameCount = m_sim.Input ? m_sim.Input->Clock().FrameCount : 0,
                                .UnitCount = [this] { return Simulation::GetUnitCount(m_sim); },
                                .CurrentWaveId =
                                    m_sim.Spawn ? std::function<int()>([this] { return m_sim.Spawn->CurrentWaveId(); })
                                                : std::function<int()>()};
    // Two clocks go in: the unscaled time measures stutters, while the scaled frame time decides
    // when a second closes.
    m_fpsTracker.Update(m_hostTime.UnscaledNow, m_hostTime.Delta, game);
    m_performanceTracer.Update(m_hostTime.Delta);
    // Sent after the update, so the trace gets the rate of the second that may just have closed.
    Common::Perfetto::PresentationCounter(Common::Perfetto::Constants::Fps, m_fpsTracker.FPS());
}

void PerformanceTrackingSystem::ResetPerformanceStats()
{
    m_fpsTracker.Reset();
    m_performanceTracer.Reset();
}

const Platform::Json& PerformanceTrackingSystem::CollectPerformanceStats()
{
    // Replaces the content with an empty object, so no key of an earlier call survives. The
    // returned reference stays valid as long as the system, but the next call changes what it
    // shows.
    m_performanceStats = Platform::Json(Platform::Json::Object());
    AddPerformanceStats(m_performanceStats);
    return m_performanceStats;
}

void PerformanceTrackingSystem::AddPerformanceStats(Platform::Json& output) const
{
    Simulation::CollectDistributionStats("Fps", m_fpsTracker.FpsStats(), output);
    Simulation::CollectDistributionStats("DeltaTime", m_performanceTracer.DeltaTimeStats(), output);
    output["StutterPerMin"] = m_fpsTracker.StutterTracker.StutterPerMinute();
    output["BigStutterPerMin"] = m_fpsTracker.StutterTracker.BigStutterPerMinute();
    output["MinFPSUnitCount"] = m_fpsTracker.MinFps().UnitCount;
    output["MinFPSWave"] = m_fpsTracker.MinFps().WaveCount;
    const auto [heap, used] = HeapSizes();
    // This key and the next carry the C heap's reserved and used bytes.
    output["MonoHeapSize"] = heap;
    output["MonoUsedHeapSize"] = used;
    output["LuaMemorySize"] = m_sim.Scripts.GetLuaMemorySize();
    output["TrackedObjects"] = Common::ObjectTracker::TotalCount();
    // The typed zero gives both branches the same type, so the key holds a 64-bit number either
    // way.
    output["GfxDriver"] = m_graphicsMemory ? m_graphicsMemory() : std::int64_t{0};
}

} // namespace ZEVO::Engine::UI
