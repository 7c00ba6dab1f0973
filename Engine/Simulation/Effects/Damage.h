#pragma once

#include "Engine/Simulation/Effects/EffectCall.h"

// How units are hurt, and how they die.
namespace ZEVO::Engine::Simulation {

ApplyEffectResult ApplyEffectDamage(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectSimpleDamage(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectKill(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectRemove(SimContext& sim, const EffectCall& call);

/// The one place where a unit dies, and it dies only once. Its entity stays until the AI has it removed.
ApplyEffectResult ApplyDeath(SimContext& sim, const EffectCaster& caster, const EffectSource& source,
                             const Target& target);

} // namespace ZEVO::Engine::Simulation
