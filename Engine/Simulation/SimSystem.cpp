// The clock that every system reads; see SimSystem.h.

#include "Engine/Simulation/SimSystem.h"

#include "Engine/Simulation/Input/InputSystem.h"

namespace ZEVO::Engine::Simulation {

const FrameClock& ClockOf(const SimContext& sim)
{
    return sim.Input->Clock();
}

} // namespace ZEVO::Engine::Simulation
