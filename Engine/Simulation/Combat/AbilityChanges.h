#pragma once

// Changes of cooldowns and charges from outside. They leave the stage alone, which follows in the next frame.

#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

// These three do nothing for a unit that lacks the ability.

/// A percentage is a fraction of the modified period.
bool TryModifyAbilityCooldown(SimContext& sim, int abilityId, Entity unit, Views::ValueType valueType, FP amount);
/// The cooldown that is running stays.
bool TryModifyAbilityPeriod(SimContext& sim, int abilityId, Entity unit, FP period);
void SetAbilityCurrentCharge(SimContext& sim, Entity unit, int abilityId, int charge, bool clampChargeCount);

void ModifyAbilityCooldownByType(SimContext& sim, Entity unit,
                                 Views::EffectModifyUnit::Types::ModifyAbilityCooldown change,
                                 const Data::EffectModifyUnit& effect);
void ModifyAbilityChargeCountByType(SimContext& sim, Entity unit,
                                    Views::EffectModifyUnit::Types::ModifyAbilityChargeCount change,
                                    const Data::EffectModifyUnit& effect);

} // namespace ZEVO::Engine::Simulation
