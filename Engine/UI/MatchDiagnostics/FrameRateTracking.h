#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// The measures of how smoothly a match runs on this machine. Times are seconds.
namespace ZEVO::Engine::UI {

/// Counts the frames that last too long against the few before them.
class RecentFrameDurationTracker {
public:
    explicit RecentFrameDurationTracker(int numberFramesForTracking) : m_durations(numberFramesForTracking) {}

    /// Counts a stutter if the frame is one, then adds it.
    void Track(float duration);
    float GetAverage() const { return m_slidingWindowSum / static_cast<float>(m_durations.size()); }
    /// Whether the frame counts as a stutter or a big one, once more than 3 s have been tracked.
    void Benchmark(float duration);
    /// Both are 0 until some time has been tracked.
    float StutterPerMinute() const { return PerMinute(m_stutterCount); }
    float BigStutterPerMinute() const { return PerMinute(m_bigStutterCount); }
    int StutterCount() const { return m_stutterCount; }
    int BigStutterCount() const { return m_bigStutterCount; }
    void Reset();

private:
    /// Not a number before any time is tracked.
    float PerMinute(int count) const { return static_cast<float>(count * 60) / m_sum; }

    std::vector<float> m_durations;
    float m_slidingWindowSum = 0;
    float m_sum = 0;
    std::size_t m_ptr = 0;
    int m_stutterCount = 0;
    int m_bigStutterCount = 0;
};

/// The game at the slowest second.
struct MinFPSGameInfo {
    int FPS = 0;
    int UnitCount = 0;
    int WaveCount = 0;
};

/// Rendered and simulated frames per second, and how often each rate was seen.
class FPSTracker {
public:
    /// What the game was doing, read when a second closes.
    struct Game {
        int SimulationFrameCount = 0;
        std::function<int()> UnitCount;
        /// Null without waves.
        std::function<int()> CurrentWaveId;
    };

    /// `now` is the real time since start-up, `delta` the host's scaled frame time.
    void Update(double now, float delta, const Game& game);
    void Reset();

    int FPS() const { return m_fps; }
    int SimulationFPS() const { return m_simulationFps; }
    /// From the highest rate down; the first three seconds are left out.
    const std::map<int, int, std::greater<>>& FpsStats() const { return m_fpsStats; }
    const MinFPSGameInfo& MinFps() const { return m_minFpsGameInfoTracker; }

    RecentFrameDurationTracker StutterTracker{3};

private:
    int m_fps = 0;
    int m_simulationFps = 0;
    std::map<int, int, std::greater<>> m_fpsStats;
    float m_progress = 0;
    int m_counter = 0;
    int m_fpsCount = 0;
    int m_lastSimulationFrameCount = 0;
    double m_lastFrameTime = 0;
    MinFPSGameInfo m_minFpsGameInfoTracker;
};

/// How long frames take, in whole milliseconds, after the first 3 s.
class PerformanceTracer {
public:
    void Update(float delta);
    /// Keeps the warm-up behind it.
    void Reset() { m_deltaTimeStats.clear(); }
    const std::map<int, int>& DeltaTimeStats() const { return m_deltaTimeStats; }

private:
    std::map<int, int> m_deltaTimeStats;
    float m_progress = 0;
};

} // namespace ZEVO::Engine::UI
