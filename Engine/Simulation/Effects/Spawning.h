#pragma once

// Effects that make units or change their type. The units are complete when the handler returns.

#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

ApplyEffectResult ApplyEffectSpawn(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectSpawnTroop(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectMorph(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectMorphTroop(SimContext& sim, const EffectCall& call);

/// Health and mana are kept as fractions, or start afresh; the shield always does.
void ApplyMorph(SimContext& sim, Entity unit, int targetUnitId, bool preserveHealth, bool preserveMana);

} // namespace ZEVO::Engine::Simulation
