#pragma once

#include "Engine/Components/Basics.h"
#include "Platform/Navigation/Avoidance/RvoSimulator.h"

namespace ZEVO::Engine::Simulation {

/// Local avoidance among full units. Each frame it decides who avoids whom, and turns the wish in every
/// `RvoComponent` into the point and speed that the move system may use.
class UnitAvoidance {
public:
    void SetObstacles(std::span<const Platform::Navigation::Border> borders);
    void Update(World& world, float deltaTime);

    int ObstacleCount() const { return static_cast<int>(m_simulator.ObstacleCount()); }
    int AgentCount() const { return static_cast<int>(m_units.size()); }

private:
    void DropRemovedUnits(const World& world);
    Platform::Navigation::RvoAgent* FindAgent(Entity unit);
    Platform::Navigation::RvoAgent& AddRvoAgent(Entity unit);

    Platform::Navigation::RvoSimulator m_simulator;
    /// By agent index.
    std::vector<Entity> m_units;
    /// By entity index; -1 for none.
    std::vector<int> m_agents;
};

} // namespace ZEVO::Engine::Simulation
