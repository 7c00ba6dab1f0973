#pragma once

#include "Engine/Simulation/Effects/EffectCall.h"

// How units are hurt. How they die is in Death.h.
namespace ZEVO::Engine::Simulation {

ApplyEffectResult ApplyEffectDamage(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectSimpleDamage(SimContext& sim, const EffectCall& call);

} // namespace ZEVO::Engine::Simulation
