#pragma once

#include <string>

namespace ZEVO::Engine::Simulation {
class GameStatistics;
}

namespace ZEVO::Platform {
class Label;
class SceneObject;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

/// A developer's table of the match's figures by card, while the switch for damage statistics is on.
class CardStatisticsController {
public:
    explicit CardStatisticsController(Platform::SceneObject& panel);

    void Update(bool shown, const Simulation::GameStatistics* statistics);
    /// The table's text, rebuilt each frame that it shows.
    static std::string Print(const Simulation::GameStatistics& statistics);

private:
    Platform::SceneObject& m_panel;
    Platform::Label& m_text;
};

} // namespace ZEVO::Engine::UI
