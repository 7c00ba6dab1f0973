#pragma once

// One frame of a wanderer's AI. `ai` is the unit's own component.

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

/// Strolls around its centre.
void UpdateWander(const AiUnit& unit, TdBehaviorComponent& ai);
void UpdateWander(const AiUnit& unit, WanderBehavior& ai);

} // namespace ZEVO::Engine::Simulation
