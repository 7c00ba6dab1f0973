#pragma once

// How units are hurt. How they die is in Death.h.

#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

ApplyEffectResult ApplyEffectDamage(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectSimpleDamage(SimContext& sim, const EffectCall& call);

} // namespace ZEVO::Engine::Simulation
