// Decides the frame rate (`FPSTracker`), the stutters (`RecentFrameDurationTracker`) and the trace's frame marks
// (`PerformanceTracer`).

#include "Engine/UI/MatchDiagnostics/FrameRateTracking.h"

#include <algorithm>
#include <limits>

namespace ZEVO::Engine::UI {

void RecentFrameDurationTracker::Track(float duration)
{
    // Judged before the frame enters the window, so the average is of the frames before it and a
    // long frame does not raise its own yardstick.
    if (m_sum > 3)
        Benchmark(duration);
    m_sum += duration;
    // Swaps the oldest duration for the new one, which keeps the sum right without adding up the
    // window. The slot must be read before the next line overwrites it.
    m_slidingWindowSum += duration - m_durations[m_ptr];
    m_durations[m_ptr] = duration;
    m_ptr = (m_ptr + 1) % m_durations.size();
}

void RecentFrameDurationTracker::Benchmark(float duration)
{
    if (duration <= GetAverage() * 0.5f)
        return;
    // The larger limit is tested first, so a frame counts once: 0.13 s is a big stutter only, 0.1
    // s a plain one.
    if (duration > 0.125f)
        ++m_bigStutterCount;
    else if (duration > 0.084f)
        ++m_stutterCount;
}

void RecentFrameDurationTracker::Reset()
{
    m_stutterCount = m_bigStutterCount = 0;
    m_sum = m_slidingWindowSum = 0;
    m_ptr = 0;
    std::ranges::fill(m_durations, 0.0f);
}

void FPSTracker::Update(double now, float delta, const Game& game)
{
    // Until a first call has stored its time there is no earlier frame to measure from.
    if (m_lastFrameTime > std::numeric_limits<float>::denorm_min())
        StutterTracker.Track(static_cast<float>(now - m_lastFrameTime));
    m_lastFrameTime = now;
    m_progress += delta;
    ++m_counter;
    if (m_progress < 1)
        return;

    m_fps = m_counter;
    m_counter = 0;
    // Keeps the overshoot: a second closed at 1.02 starts the next at 0.02.
    m_progress -= 1;
    m_simulationFps = game.SimulationFrameCount - m_lastSimulationFrameCount;
    m_lastSimulationFrameCount = game.SimulationFrameCount;
    if (++m_fpsCount < 4)
        return;
    ++m_fpsStats[m_fps];
    MinFPSGameInfo& slowest = m_minFpsGameInfoTracker;
    // 0 means nothing is recorded yet. An equal rate replaces the record, so the latest of equally
    // slow seconds stays.
    if (slowest.FPS != 0 && slowest.FPS < m_fps)
        return;
    slowest = {m_fps, game.UnitCount ? game.UnitCount() : 0, game.CurrentWaveId ? game.CurrentWaveId() : 0};
}

void FPSTracker::Reset()
{
    m_fpsStats.clear();
    m_fps = 0;
    m_progress = 0;
    m_counter = 0;
    m_minFpsGameInfoTracker = {};
    StutterTracker.Reset();
}

void PerformanceTracer::Update(float delta)
{
    m_progress += delta;
    // The cast cuts the fraction off: 0.0167 s is counted under 16.
    if (m_progress >= 3)
        ++m_deltaTimeStats[static_cast<int>(delta * 1000)];
}

} // namespace ZEVO::Engine::UI
