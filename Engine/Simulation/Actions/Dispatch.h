#pragma once

#include "Engine/Components/Action.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

/// Runs the rule for an action's type; false if there is none. To run an action, use `ActionSystem::ExecuteAction`.
bool DispatchAction(SimContext& sim, const Action& action);

} // namespace ZEVO::Engine::Simulation
