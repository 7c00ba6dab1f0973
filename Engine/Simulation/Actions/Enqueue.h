#pragma once

// Asks for a change of the game. Each function queues one action, which runs in the drain under way, or else in the
// next. New units are queued from "Units/UnitCreation.h".

#include "Engine/Components/Action.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

void EnqueueAction(SimContext& sim, const Action& action);

// Effects. Id 0 is logged and refused, but by a unit's effect aimed at a target record: the queue logs that one.
void EnqueueEffect(SimContext& sim, int effectId, const EffectCaster& caster, const EffectSource& source,
                   const Target& target);
/// `source` must be a unit.
void EnqueueEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity source, const Target& target);
/// `source` must be a unit.
void EnqueueEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity source, const FVector& location);
void EnqueueEnumerateUnitListEffect(SimContext& sim, int effectId, const EffectCaster& caster,
                                    const EffectSource& source, const Target& target, int stepCount);
void EnqueueChannelingEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity source, Entity target,
                             int channelingWeaponId);

// The end of a unit.
void EnqueueKillAction(SimContext& sim, const EffectCaster& caster, const EffectSource& source, const Target& target);
void EnqueueRemoveUnitAction(SimContext& sim, Entity unit, bool immediately = false);

// Abilities and weapons.
void EnqueueStartAbility(SimContext& sim, int abilityId, Entity source, const Target& target);
void EnqueueStartAbilityCmd(SimContext& sim, int abilityId, Entity source, const Target& target, bool fromInput);
void EnqueueExecuteAbility(SimContext& sim, int abilityId, Entity source, const Target& target, bool ignoreCost);
void EnqueueOnCastAbilityEvent(SimContext& sim, Entity caster, int abilityId, const Target& target);
void EnqueueAbilityOnOffEvent(SimContext& sim, Entity unit, int abilityId, bool isOn);
void EnqueueOnUnitUseWeaponEvent(SimContext& sim, Entity attacker, int weaponId, Entity target,
                                 const FVector& targetPosition);

// Orders.
void EnqueueMoveToLocationAction(SimContext& sim, Entity unit, const FVector& location);
void EnqueueCommandMoveToUnitAction(SimContext& sim, Entity unit, Entity target);
void EnqueueMoveAttackToLocationAction(SimContext& sim, Entity unit, const FVector& location);
void EnqueueAttackUnitAction(SimContext& sim, Entity unit, Entity target);
void EnqueueMoveToDirectionCmd(SimContext& sim, Entity unit, FVector2 direction);
void EnqueueUnitCommand(SimContext& sim, Entity unit, const UnitCommandBufferElement& command);
void EnqueueSetUnitWaypointsAction(SimContext& sim, Entity unit, int waypointsId, FP dispersal, int nodeIndex);
void EnqueueOnUnitMoveCommand(SimContext& sim, Entity unit, const FVector& targetPosition);
void EnqueueOnUnitIdle(SimContext& sim, Entity unit);

// The state of a unit.
/// `change` is one of the nine types from `AddHealth` to `SetMaxShield`.
void EnqueueVitalChange(SimContext& sim, ActionType change, Entity unit, FP amount);
void EnqueueSetUnitBounty(SimContext& sim, Entity unit, FP bounty);
void EnqueueSetUnitPosition(SimContext& sim, Entity unit, const FVector& position, bool interpolate);
void EnqueueSetBehavior(SimContext& sim, Entity unit, BehaviorType behavior);
void EnqueueSetSelectableEvent(SimContext& sim, Entity unit, bool selectable);
void EnqueueRestoreShip(SimContext& sim, FP timeRemaining);

// Passive behaviours.
void EnqueueApplyPassiveBehaviorAction(SimContext& sim, int behaviorId, int stackCount, Entity target);
void EnqueueApplyPassiveBehaviorWithDurationAction(SimContext& sim, int behaviorId, Entity target, float duration,
                                                   bool extendDuration);
/// A count of 0 or less removes the whole passive behaviour.
void EnqueueRemovePassiveBehaviorAction(SimContext& sim, int behaviorId, int stackCount, const EffectCaster& caster,
                                        const EffectSource& source, const Target& target, bool persistThroughMorph);
void EnqueueExpirePassiveBehaviorAction(SimContext& sim, int behaviorId, Entity target);
void EnqueueEnablePassiveBehaviorAction(SimContext& sim, int behaviorId, Entity target);
void EnqueueDisablePassiveBehaviorAction(SimContext& sim, int behaviorId, Entity target);

// Gold.
void EnqueueAddGold(SimContext& sim, int playerId, FP amount);
void EnqueueSetGold(SimContext& sim, int playerId, FP amount);
void EnqueueOnGoldChangedEvent(SimContext& sim, int playerId, FP amountChanged);

// The course of the match.
void EnqueueStartWaves(SimContext& sim);
void EnqueueWaveStatusChange(SimContext& sim, int waveId, SpawnStatus status);
void EnqueueGenerateNextWave(SimContext& sim, int waveId);
void EnqueueGameEndEvent(SimContext& sim, bool victory);
void EnqueueTimeUpRunTrigger(SimContext& sim, Entity timer, bool done);
void EnqueueRemoveRegionAction(SimContext& sim, Entity region);
void EnqueueUnitEnterLeaveRegionAction(SimContext& sim, Entity unit, Entity region, bool enter);

/// Hands the command to the presentation's scripts at once, if `player` is the local one.
void EnqueuePresentationCommandEvent(SimContext& sim, int player, std::string_view command);

} // namespace ZEVO::Engine::Simulation
