#pragma once

// Finding the units in an area. The effects that act on them are in SearchEffects.h.

#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

/// Fills the empty list with the units that a search effect finds: filtered, shuffled, sorted and cut to its maximum.
void AreaSearch(const EffectCall& call, std::optional<FP> dynamicLength, std::vector<Entity>& units);
void SimpleAreaSearch(const EffectCall& call, std::optional<FP> dynamicLength, std::vector<Entity>& units);

} // namespace ZEVO::Engine::Simulation
