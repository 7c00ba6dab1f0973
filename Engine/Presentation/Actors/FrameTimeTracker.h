#pragma once

#include <algorithm>
#include <array>
#include <utility>

namespace ZEVO::Engine::Presentation {

/// Estimates how long a rendered frame will take. One that follows a simulation frame takes longer than the others, so
/// the first, the second and all later ones after a simulation frame are averaged apart.
class FrameTimeTracker {
public:
    /// Once in every rendered frame. `deltaTime` is how long the one before took. Gives 0 while it knows nothing.
    float UpdateAndGetEstimatedDeltaTime(int simulationFrame, float deltaTime)
    {
        if (m_sameSimulationFrameCount != 0)
            Current().Add(deltaTime);
        m_sameSimulationFrameCount =
            simulationFrame == m_lastSimulationFrame ? std::min(m_sameSimulationFrameCount + 1, Kinds) : 1;
        m_lastSimulationFrame = simulationFrame;
        return Current().Average();
    }

private:
    static constexpr int Kinds = 3;

    /// The mean of the latest samples.
    class Recorder {
    public:
        void Add(float value) { m_sum += value - std::exchange(m_values[m_added++ % m_values.size()], value); }

        float Average() const
        {
            return m_added == 0 ? 0 : m_sum / static_cast<float>(std::min(m_added, m_values.size()));
        }

    private:
        std::array<float, 16> m_values{};
        std::size_t m_added = 0;
        float m_sum = 0;
    };

    Recorder& Current() { return m_recorders[m_sameSimulationFrameCount - 1]; }

    int m_lastSimulationFrame = 0;
    int m_sameSimulationFrameCount = 0;
    std::array<Recorder, Kinds> m_recorders;
};

} // namespace ZEVO::Engine::Presentation
