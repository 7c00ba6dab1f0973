#pragma once

// One frame of the AI of a hero, a summoned troop or another unit that obeys orders. `ai` is the unit's own component.

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

/// Obeys orders, and defends an area between them. A hero searches that whole area, others what their weapons see.
void UpdateTdGenericControllable(const AiUnit& unit, TdBehaviorComponent& ai, bool isTdHero);
/// The step of `WaypointMove`, for towers too: walks the lane without a fight, and stays where it ends.
void FollowWaypoint(const AiUnit& unit, TdBehaviorComponent& ai);

} // namespace ZEVO::Engine::Simulation
