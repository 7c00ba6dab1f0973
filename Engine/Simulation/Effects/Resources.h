#pragma once

// Effects on health, mana and gold. Their amounts are the catalogue's, which upgrades change and overrides do not.

#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

ApplyEffectResult ApplyEffectHeal(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectAddGold(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectConsumeMana(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectSell(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectChangeBounty(SimContext& sim, const EffectCall& call);

} // namespace ZEVO::Engine::Simulation
