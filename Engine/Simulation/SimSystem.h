#pragma once

// The base of every system of the simulation (`SimSystem`), and the clock that they all read (`ClockOf`).

#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Systems.h"

namespace ZEVO::Engine::Simulation {

/// The game's time. `ScaledDeltaTime` is the step of every rule.
const FrameClock& ClockOf(const SimContext& sim);

/// A deterministic system with the whole game in reach. Its constructor may read the shared data, the options and the
/// input system; the other systems exist from `Initialize` on.
class SimSystem : public DeterministicSystem {
public:
    /// Called once, in frame order, when all systems exist.
    virtual void Initialize() {}

protected:
    SimSystem(SimContext& sim, std::string_view name) : DeterministicSystem(sim.World, ClockOf(sim), name), m_sim(sim)
    {}

    SimContext& m_sim;
};

} // namespace ZEVO::Engine::Simulation
