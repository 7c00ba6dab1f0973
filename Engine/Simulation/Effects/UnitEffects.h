#pragma once

// Effects that change a unit, or give it an order, without moving it.

#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

/// Changes mana, shield, cooldowns or charges.
ApplyEffectResult ApplyEffectModifyUnit(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectIssueAbility(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectIssueCommand(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectModifyUpgradeLevel(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectApplyTag(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectRemoveTag(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectDisengage(SimContext& sim, const EffectCall& call);

} // namespace ZEVO::Engine::Simulation
