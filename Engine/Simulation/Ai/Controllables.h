#pragma once

// One frame of the AI of a unit of the generic controllable kind, which obeys orders. `ai` is the unit's own component.

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

/// Obeys orders, and fights on a leash between them.
void UpdateGenericControllable(const AiUnit& unit, GenericControllableUnitBehavior& ai);

} // namespace ZEVO::Engine::Simulation
