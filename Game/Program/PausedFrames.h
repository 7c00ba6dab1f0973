#pragma once

namespace ZEVO::Platform {
struct SceneTime;
}

namespace ZEVO::Engine::Simulation {
struct SimContext;
}

namespace ZEVO::Tolvane {

/// What `--frames` counts of a game that stands paused (a message that waits for its button, the pause menu, a debug
/// pause). The run's time goes on, and each frame's length of it counts as the frame that the game would have taken,
/// so that a run asked for some frames ends however its level pauses, headless too, where no one can go on. It is
/// measured as the scene measures its fixed ticks: headless, each frame of the loop in a pause is one.
class PausedFrames {
public:
    /// After each rendered frame of a game that took no frame in it.
    void AfterFrame(const Engine::Simulation::SimContext& sim, const Platform::SceneTime& time);
    int Count() const { return m_count; }

private:
    int m_count = 0;
    double m_seconds = 0;
};

} // namespace ZEVO::Tolvane
