#pragma once

// One frame of a creep's AI. `ai` is the unit's own component.

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

/// Walks its lane, fights who blocks it, and turns on the ship when that is near. An aggressive one also picks fights.
void UpdateTdCreep(const AiUnit& unit, TdBehaviorComponent& ai, bool aggressive);
/// A creep without a lane.
void UpdateJungleCreep(const AiUnit& unit, TdBehaviorComponent& ai);

} // namespace ZEVO::Engine::Simulation
