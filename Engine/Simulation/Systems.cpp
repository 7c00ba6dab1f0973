// The two kinds of system that make up a level; see Systems.h.

#include "Engine/Simulation/Systems.h"

namespace ZEVO::Engine::Simulation {

DeterministicSystem::DeterministicSystem(World& world, const FrameClock& clock, std::string_view name)
    : System(world, name), m_clock(clock), m_marker(Name() + ".OnDeterministicUpdate")
{}

void DeterministicSystem::OnUpdate()
{
    if (!m_clock.NewFrame)
        return;
    // The slice also closes when the update throws, so that the trace stays well nested for what follows.
    const auto slice = m_marker.Auto();
    OnDeterministicUpdate();
}

PresentationSystem::PresentationSystem(World& world, const World& simulationWorld, std::string_view name)
    : System(world, name), m_simulationWorld(simulationWorld), m_marker(Name() + ".OnPresentationUpdate")
{}

void PresentationSystem::OnUpdate()
{
    const auto slice = m_marker.Auto();
    OnPresentationUpdate();
}

} // namespace ZEVO::Engine::Simulation
