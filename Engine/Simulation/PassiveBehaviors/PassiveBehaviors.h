#pragma once

// Putting passive behaviours on units and taking them off. Each change keeps the unit's stats, tags and owner in step
// with its list of passive behaviours, and tells the presentation and the scripts. Effects and scripts may run before
// any of these return.

#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

struct PassiveBehaviorApplication {
    int Count = 1;
    /// Replaces the passive behaviour's duration, or with `ExtendDuration` is added to it.
    std::optional<FP> UpdatedDuration;
    bool ExtendDuration = false;
    /// The passive behaviour's later effects are the caster's instead of its carrier's.
    bool RetainCaster = false;
    /// It is carried over a morph, and so does not start anew.
    bool Morph = false;
};

/// Makes the passive behaviour or stacks onto it. Does nothing for a dead unit or if the passive behaviour's validators
/// object.
void ApplyPassiveBehavior(SimContext& sim, int behaviorId, const EffectCaster& caster, const EffectSource& source,
                          const Target& target, const PassiveBehaviorApplication& how);

/// The same for scripts; all three must be units.
void ApplyPassiveBehavior(SimContext& sim, int behaviorId, Entity caster, Entity source, Entity target,
                          const PassiveBehaviorApplication& how);

/// A `count` of 0 or less, or of all its stacks, removes the whole passive behaviour.
void RemovePassiveBehavior(SimContext& sim, int behaviorId, Entity caster, Entity source, Entity target, int count);

/// Only tells the scripts; the removal follows as an action of its own.
void ExpirePassiveBehavior(SimContext& sim, int behaviorId, Entity target);

void ApplyEnableDisablePassiveBehavior(SimContext& sim, int behaviorId, Entity target, bool toEnabled);
/// The same for one of the unit's passive behaviours, without telling anybody.
void SwitchPassiveBehaviorSilently(SimContext& sim, Entity unit, PassiveBehaviorBufferElement& behavior, bool enabled);

ApplyEffectResult ApplyEffectApplyBehavior(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectRemoveBehavior(SimContext& sim, const EffectCall& call);

} // namespace ZEVO::Engine::Simulation
