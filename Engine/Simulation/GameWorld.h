#pragma once

#include "Engine/Simulation/FrameOrder.h"

namespace ZEVO::Engine::Simulation {

/// What a game is connected to. Each must outlive the game; one that is left null does nothing. Scripts are connected
/// later, through `ActionSystem::SetScriptingSystem`, since they need the game to exist.
struct SimPorts {
    Simulation::Outbox* Outbox = nullptr;
    Simulation::Host* Host = nullptr;
    LevelGeometry* Geometry = nullptr;
};

/// The two worlds of one level. The simulation is complete once it has an input source. The presentation world starts
/// empty: whoever shows the game adds its systems to the two groups.
class GameWorld {
public:
    /// `sharedData` must be loaded, and have its seed and players set. If this throws, nothing is left behind.
    GameWorld(std::string_view worldName, std::shared_ptr<Data::SharedData> sharedData, const SimPorts& ports = {},
              const SimOptions& options = {}, WorldKind kind = WorldKind::Full);

    SimContext& Sim() { return m_sim; }
    const SimContext& Sim() const { return m_sim; }
    World& PresentationWorld() { return m_presentationWorld; }

    /// Update this on every tick.
    Platform::SystemGroup& GetSimulationSystemGroup() { return m_simulation; }
    /// Update this on every rendered frame. It holds the two groups below, in that order.
    Platform::SystemGroup& GetPresentationSystemGroup() { return m_presentation; }
    Platform::SystemGroup& LocalPlayerGroup() { return m_localPlayerGroup; }
    Platform::SystemGroup& PresentationGroup() { return m_presentationGroup; }

    /// Null if there is no such system. For setting up: they search.
    template <typename T>
    T* GetExistingSimulationSystem() const
    {
        return m_simulation.Find<T>();
    }

    template <typename T>
    T* GetExistingPresentationSystem() const
    {
        T* system = m_localPlayerGroup.Find<T>();
        return system ? system : m_presentationGroup.Find<T>();
    }

private:
    // The presentation reads the simulation to its end, so it is declared, and made, last.
    std::shared_ptr<Data::SharedData> m_sharedData;
    SimContext m_sim;
    FrameOrder m_simulation;
    World m_presentationWorld;
    Platform::SystemGroup m_presentation;
    Platform::SystemGroup& m_localPlayerGroup;
    Platform::SystemGroup& m_presentationGroup;
};

} // namespace ZEVO::Engine::Simulation
