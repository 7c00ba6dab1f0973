#pragma once

// The launch of a missile, and the effects that it delivers. The paths that missiles fly, homing too, are in
// Motions.cpp
// (`GuidedMove`); their stages are run by MoverSystem.h.

#include "Engine/Components/Action.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

struct EffectCall;

/// Sends a new missile unit on its way, or the launching unit itself if the effect names none.
ApplyEffectResult ApplyEffectLaunchMissile(SimContext& sim, const EffectCall& call);

void EnqueueLaunchMissileImpactEffect(SimContext& sim, int launchEffectId, int effectId, const EffectCaster& caster,
                                      Entity missile, const Target& target);
void EnqueueLaunchMissileSearchEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity missile);
void EnqueueLaunchSimpleMissileSearchEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity missile);

/// Whatever the impact shows, and any missile that it launches, carries the id of the launch that delivered it.
void ApplyLaunchMissileImpactEffect(SimContext& sim, const Action& action);
/// For both kinds of search.
void ApplyLaunchMissileSearchEffect(SimContext& sim, const Action& action);

} // namespace ZEVO::Engine::Simulation
