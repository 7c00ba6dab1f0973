#pragma once

#include "Engine/Components/Action.h"

#include <string>

namespace ZEVO::Engine::Simulation {

constexpr int ActionTypeCount = static_cast<int>(ActionType::ApplyLaunchMissileSimpleSearchEffect) + 1;

/// For traces and errors. A type without a name gives its number.
std::string NameOf(ActionType type);

} // namespace ZEVO::Engine::Simulation
