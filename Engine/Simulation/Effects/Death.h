#pragma once

// How units die. A dead unit's entity is removed later, by its AI: `RemoveIfDead` in Ai/AiUnit.cpp.

#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

ApplyEffectResult ApplyEffectKill(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectRemove(SimContext& sim, const EffectCall& call);

/// The one place where a unit dies, and it dies only once. Its entity stays until the AI has it removed.
ApplyEffectResult ApplyDeath(SimContext& sim, const EffectCaster& caster, const EffectSource& source,
                             const Target& target);

} // namespace ZEVO::Engine::Simulation
