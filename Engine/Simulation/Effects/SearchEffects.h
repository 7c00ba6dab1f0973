#pragma once

// Effects that act on the units in an area. Which units those are, AreaSearch.h decides.

#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

/// How a missile searches along its flight.
struct SearchOptions {
    /// Replaces a rectangle's length, and turns it the way its source faces.
    std::optional<FP> DynamicLength;
    /// Skips the units in the source's `SearchedUnits`, and adds the others to it.
    bool UniqueTargetsOnly = false;
};

/// Both apply their effect to the units, last first, and give the number of units that it was meant for.
int ApplyEffectAreaSearch(SimContext& sim, const EffectCall& call, const SearchOptions& options);
int ApplyEffectSimpleAreaSearch(SimContext& sim, const EffectCall& call, std::optional<FP> dynamicLength);

/// Hits the found units one at a time. With a step delay it hits one, and a timer starts a new search from there.
ApplyEffectResult ApplyEffectEnumerateUnitList(SimContext& sim, const EffectCall& call, int stepCount);

} // namespace ZEVO::Engine::Simulation
