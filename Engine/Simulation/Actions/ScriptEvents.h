#pragma once

#include "Engine/Components/Action.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

/// Runs an action that only tells the scripts of something that happened in the game. False for any other.
bool RaiseScriptEvent(SimContext& sim, const Action& action);

/// As scripts know it: "CountDown".
std::string_view ToString(SpawnStatus status);

} // namespace ZEVO::Engine::Simulation
