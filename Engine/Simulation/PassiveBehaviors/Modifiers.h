#pragma once

#include "Engine/Definitions/Forward.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

/// Works out anew, from the unit's type and all its enabled passive behaviours, the stats that the `changed` modifiers
/// touch. Nothing is ever changed by increments, so no rounding piles up. A maximum that rises takes its value up with
/// it; one that falls only caps it.
void ResetModifications(SimContext& sim, Views::BehaviorModifiers changed, Entity unit);

} // namespace ZEVO::Engine::Simulation
