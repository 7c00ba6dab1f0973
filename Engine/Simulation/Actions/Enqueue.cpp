// Queues actions. What each one does is decided where Actions/Dispatch.cpp sends it.

#include "Engine/Simulation/Actions/Enqueue.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Actions/ActionSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Packs the arguments of a request into an Action and hands it to the queue of ActionSystem, so
// the caller goes on before anything has changed. Fields that a function does not name keep their
// defaults, and the case for that type in Dispatch.cpp decides which fields are read, so the two
// must be changed together. The initialisers have to follow the order in which Action declares its
// members. The presentation command at the end bypasses the queue and goes straight to the
// scripts.
void EnqueueValidEffect(SimContext& sim, const Action& action)
{
    // An effect id of 0 stops here: an error is logged and nothing is queued.
    if (action.EffectId == 0)
        Platform::Log::Error("Invalid effect.");
    else
        EnqueueAction(sim, action);
}

} // namespace

// The single way from this file into the queue. Called from inside a handler, it adds to the drain
// under way, so the action still runs in this frame unless the drain is cut off.
void EnqueueAction(SimContext& sim, const Action& action)
{
    sim.Actions->EnqueueAction(action);
}

void EnqueueEffect(SimContext& sim, int effectId, const EffectCaster& caster, const EffectSource& source,
                   const Target& target)
{
    EnqueueValidEffect(sim, {.Type = ActionType::ApplyEffect,
                             .Caster = caster,
                             .EffectSource = source,
                             .Target = target,
                             .EffectId = effectId});
}

void EnqueueEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity source, const Target& target)
{
    // The source is built from the world now, at the time of queueing, and not when the effect
    // runs.
    EnqueueAction(sim, {.Type = ActionType::ApplyEffect,
                        .Caster = caster,
                        .EffectSource = EffectSource::UnitEffectSource(source, sim.World),
                        .Target = target,
                        .EffectId = effectId});
}

// Turns unit and location into a source and a target, then goes through the first overload and so
// through its check of the id.
void EnqueueEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity source, const FVector& location)
{
    EnqueueEffect(sim, effectId, caster, EffectSource::UnitEffectSource(source, sim.World),
                  Target::FromLocation(location));
}

// Uses the type with a parameter, since a plain ApplyEffect passes on neither a step count nor a
// weapon.
void EnqueueEnumerateUnitListEffect(SimContext& sim, int effectId, const EffectCaster& caster,
                                    const EffectSource& source, const Target& target, int stepCount)
{
    EnqueueValidEffect(sim, {.Type = ActionType::ApplyEffectWithParameter,
                             .Caster = caster,
                             .EffectSource = source,
                             .Target = target,
                             .EffectId = effectId,
                             .StepCount = stepCount});
}

// Has the same action type as the unit list form above; ApplyEffectWithParameter gets the whole
// action and finds the weapon in ChanneledWeaponId.
void EnqueueChannelingEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity source, Entity target,
                             int channelingWeaponId)
{
    EnqueueValidEffect(sim, {.Type = ActionType::ApplyEffectWithParameter,
                             .Caster = caster,
                             .EffectSource = EffectSource::UnitEffectSource(source, sim.World),
                             .Target = Target::FromEntity(target),
                             .EffectId = effectId,
                             .ChanneledWeaponId = channelingWeaponId});
}

void EnqueueKillAction(SimContext& sim, const EffectCaster& caster, const EffectSource& source, const Target& target)
{
    EnqueueAction(sim, {.Type = ActionType::KillUnit, .Caster = caster, .EffectSource = source, .Target = target});
}

// The unit goes into Target, because both removal cases read Target.Entity and not Entity.
void EnqueueRemoveUnitAction(SimContext& sim, Entity unit, bool immediately)
{
    EnqueueAction(sim, {.Type = immediately ? ActionType::RemoveUnitImmediately : ActionType::RemoveUnit,
                        .Target = Target::FromEntity(unit)});
}

void EnqueueStartAbility(SimContext& sim, int abilityId, Entity source, const Target& target)
{
    EnqueueAction(sim, {.Type = ActionType::StartAbility, .Target = target, .Entity = source, .AbilityId = abilityId});
}

// Queues the command form of StartAbility, which has a rule of its own and is the one that is told
// of fromInput.
void EnqueueStartAbilityCmd(SimContext& sim, int abilityId, Entity source, const Target& target, bool fromInput)
{
    EnqueueAction(sim, {.Type = ActionType::StartAbilityCommand,
                        .Target = target,
                        .Entity = source,
                        .AbilityId = abilityId,
                        .FromInput = fromInput});
}

// Goes to the execute rule directly, not through either start rule. ignoreCost is read for this
// type alone.
void EnqueueExecuteAbility(SimContext& sim, int abilityId, Entity source, const Target& target, bool ignoreCost)
{
    EnqueueAction(sim, {.Type = ActionType::ExecuteAbility,
                        .Target = target,
                        .Entity = source,
                        .AbilityId = abilityId,
                        .IgnoreAbilityCost = ignoreCost});
}

// Only an announcement: OnStartAbility has no case in Dispatch.cpp and falls through to the script
// events. Queueing it does not start the ability.
void EnqueueOnCastAbilityEvent(SimContext& sim, Entity caster, int abilityId, const Target& target)
{
    EnqueueAction(sim,
                  {.Type = ActionType::OnStartAbility, .Target = target, .Entity = caster, .AbilityId = abilityId});
}

// One type serves both directions, with IsSet telling them apart.
void EnqueueAbilityOnOffEvent(SimContext& sim, Entity unit, int abilityId, bool isOn)
{
    EnqueueAction(sim, {.Type = ActionType::AbilityOnOff, .Entity = unit, .AbilityId = abilityId, .IsSet = isOn});
}

// The position travels in Position, because Target is built from the entity. Both therefore reach
// the event separately.
void EnqueueOnUnitUseWeaponEvent(SimContext& sim, Entity attacker, int weaponId, Entity target,
                                 const FVector& targetPosition)
{
    EnqueueAction(sim, {.Type = ActionType::OnUnitUseWeapon,
                        .Target = Target::FromEntity(target),
                        .Entity = attacker,
                        .Position = targetPosition,
                        .Id = weaponId});
}

// Queues the plain move, which reaches OrderMoveToLocation with false; MoveToLocationCommand
// reaches it with true.
void EnqueueMoveToLocationAction(SimContext& sim, Entity unit, const FVector& location)
{
    EnqueueAction(sim, {.Type = ActionType::MoveToLocation, .Target = Target::FromLocation(location), .Entity = unit});
}

// The target is kept as an entity, not as a position, so where it stands is looked up no earlier
// than when the order runs.
void EnqueueCommandMoveToUnitAction(SimContext& sim, Entity unit, Entity target)
{
    EnqueueAction(sim, {.Type = ActionType::MoveToUnitCommand, .Target = Target::FromEntity(target), .Entity = unit});
}

void EnqueueMoveAttackToLocationAction(SimContext& sim, Entity unit, const FVector& location)
{
    EnqueueAction(sim,
                  {.Type = ActionType::MoveAttackCommand, .Target = Target::FromLocation(location), .Entity = unit});
}

void EnqueueAttackUnitAction(SimContext& sim, Entity unit, Entity target)
{
    EnqueueAction(sim, {.Type = ActionType::AttackUnit, .Target = Target::FromEntity(target), .Entity = unit});
}

// MoveToLocation here is a UnitCommandType, not the action type of the same name. The action is a
// UnitCommand, so it ends in ProcessUnitCommand with a direction and no location set.
void EnqueueMoveToDirectionCmd(SimContext& sim, Entity unit, FVector2 direction)
{
    EnqueueUnitCommand(sim, unit, {.Type = UnitCommandType::MoveToLocation, .Direction = direction});
}

// The command is stored in the action, so the caller's buffer element may change or go away before
// the drain.
void EnqueueUnitCommand(SimContext& sim, Entity unit, const UnitCommandBufferElement& command)
{
    EnqueueAction(sim, {.Type = ActionType::UnitCommand, .Entity = unit, .UnitCommand = command});
}

// The parameters take dispersal before the node index, while ApplySetWaypoints takes them the
// other way round; the named fields keep them apart.
void EnqueueSetUnitWaypointsAction(SimContext& sim, Entity unit, int waypointsId, FP dispersal, int nodeIndex)
{
    EnqueueAction(sim, {.Type = ActionType::SetWaypoints,
                        .Entity = unit,
                        .WaypointsId = waypointsId,
                        .WaypointsDispersal = dispersal,
                        .WaypointNodeIndex = nodeIndex});
}

// Tells the scripts of a move and does not order one. The position goes into Position, not into
// Target as for the orders above.
void EnqueueOnUnitMoveCommand(SimContext& sim, Entity unit, const FVector& targetPosition)
{
    EnqueueAction(sim, {.Type = ActionType::OnUnitMoveCommand, .Entity = unit, .Position = targetPosition});
}

void EnqueueOnUnitIdle(SimContext& sim, Entity unit)
{
    EnqueueAction(sim, {.Type = ActionType::OnUnitIdle, .Entity = unit});
}

// The change must be a type whose rule reads Entity and Amount, that is the add, set and set
// maximum forms for health, mana and shield. AddMana with 5 ends as ApplyAddMana(sim, unit, 5).
// AddGold would not do, as it takes its player from Id.
void EnqueueVitalChange(SimContext& sim, ActionType change, Entity unit, FP amount)
{
    EnqueueAction(sim, {.Type = change, .Entity = unit, .Amount = amount});
}

void EnqueueSetUnitBounty(SimContext& sim, Entity unit, FP bounty)
{
    EnqueueAction(sim, {.Type = ActionType::SetUnitBounty, .Entity = unit, .Bounty = bounty});
}

// With interpolate the flag is only carried along; ApplySetUnitPosition decides what it changes.
void EnqueueSetUnitPosition(SimContext& sim, Entity unit, const FVector& position, bool interpolate)
{
    EnqueueAction(
        sim, {.Type = ActionType::SetUnitPosition, .Entity = unit, .Position = position, .Interpolate = interpolate});
}

void EnqueueSetBehavior(SimContext& sim, Entity unit, BehaviorType behavior)
{
    EnqueueAction(sim, {.Type = ActionType::SetBehavior, .Entity = unit, .BehaviorType = behavior});
}

void EnqueueSetSelectableEvent(SimContext& sim, Entity unit, bool selectable)
{
    EnqueueAction(sim, {.Type = ActionType::SetSelectable, .Entity = unit, .Selectable = selectable});
}

// Names no unit, because the dispatcher finds the ship itself when the action runs.
void EnqueueRestoreShip(SimContext& sim, FP timeRemaining)
{
    EnqueueAction(sim, {.Type = ActionType::RestoreShip, .TimeRemaining = timeRemaining});
}

// No caster or source is set, so the rule gets their defaults. A count below 1 is passed as it is
// and raised to 1 by the dispatcher.
void EnqueueApplyPassiveBehaviorAction(SimContext& sim, int behaviorId, int stackCount, Entity target)
{
    EnqueueAction(sim, {.Type = ActionType::ApplyPassiveBehavior,
                        .Target = Target::FromEntity(target),
                        .Id = behaviorId,
                        .StackCount = stackCount});
}

void EnqueueApplyPassiveBehaviorWithDurationAction(SimContext& sim, int behaviorId, Entity target, float duration,
                                                   bool extendDuration)
{
    // The float is turned into FP here, so the queue and the rule work with FP alone.
    EnqueueAction(sim, {.Type = ActionType::ApplyPassiveBehaviorWithDuration,
                        .Target = Target::FromEntity(target),
                        .Id = behaviorId,
                        .Duration = FP::FromFloat(duration),
                        .ExtendDuration = extendDuration});
}

void EnqueueRemovePassiveBehaviorAction(SimContext& sim, int behaviorId, int stackCount, const EffectCaster& caster,
                                        const EffectSource& source, const Target& target, bool persistThroughMorph)
{
    // Negative counts become 0 before they are queued: -3 is stored as 0, and 2 stays 2. The
    // dispatcher passes the count on unchanged, so this is where the lower bound is kept.
    EnqueueAction(sim, {.Type = ActionType::RemovePassiveBehavior,
                        .Caster = caster,
                        .EffectSource = source,
                        .Target = target,
                        .Id = behaviorId,
                        .StackCount = std::max(stackCount, 0),
                        .PersistThroughMorph = persistThroughMorph});
}

void EnqueueExpirePassiveBehaviorAction(SimContext& sim, int behaviorId, Entity target)
{
    EnqueueAction(sim,
                  {.Type = ActionType::ExpirePassiveBehavior, .Target = Target::FromEntity(target), .Id = behaviorId});
}

// Enabling and disabling are separate types without a flag; the dispatcher turns them into true or
// false for one shared rule.
void EnqueueEnablePassiveBehaviorAction(SimContext& sim, int behaviorId, Entity target)
{
    EnqueueAction(sim,
                  {.Type = ActionType::EnablePassiveBehavior, .Target = Target::FromEntity(target), .Id = behaviorId});
}

void EnqueueDisablePassiveBehaviorAction(SimContext& sim, int behaviorId, Entity target)
{
    EnqueueAction(sim,
                  {.Type = ActionType::DisablePassiveBehavior, .Target = Target::FromEntity(target), .Id = behaviorId});
}

// Id holds the player, as the dispatcher expects for both gold changes. For a player 2, AddGold
// ends as ApplyAddGold(sim, 2, amount).
void EnqueueAddGold(SimContext& sim, int playerId, FP amount)
{
    EnqueueAction(sim, {.Type = ActionType::AddGold, .Id = playerId, .Amount = amount});
}

void EnqueueSetGold(SimContext& sim, int playerId, FP amount)
{
    EnqueueAction(sim, {.Type = ActionType::SetGold, .Id = playerId, .Amount = amount});
}

// Reports a change and makes none. The player goes into Player here, not into Id as in the two
// functions above.
void EnqueueOnGoldChangedEvent(SimContext& sim, int playerId, FP amountChanged)
{
    EnqueueAction(sim, {.Type = ActionType::OnGoldChanged, .Amount = amountChanged, .Player = playerId});
}

void EnqueueStartWaves(SimContext& sim)
{
    EnqueueAction(sim, {.Type = ActionType::StartWaves});
}

void EnqueueWaveStatusChange(SimContext& sim, int waveId, SpawnStatus status)
{
    EnqueueAction(sim, {.Type = ActionType::WaveStatusChange, .Id = waveId, .WaveStatus = status});
}

void EnqueueGenerateNextWave(SimContext& sim, int waveId)
{
    EnqueueAction(sim, {.Type = ActionType::GenerateNextWave, .Id = waveId});
}

void EnqueueGameEndEvent(SimContext& sim, bool victory)
{
    // The result is stored as a number in Id: true becomes 1 and false 0.
    EnqueueAction(sim, {.Type = ActionType::GameEnd, .Id = victory});
}

// The timer is the action's Entity, and done is kept in Id as 1 or 0.
void EnqueueTimeUpRunTrigger(SimContext& sim, Entity timer, bool done)
{
    EnqueueAction(sim, {.Type = ActionType::RunTimeTrigger, .Entity = timer, .Id = done});
}

// The region is itself an entity and goes into Entity; the Region field is used by the enter and
// leave event below.
void EnqueueRemoveRegionAction(SimContext& sim, Entity region)
{
    EnqueueAction(sim, {.Type = ActionType::RemoveRegion, .Entity = region});
}

// Entity is the unit and Region the region. Entering and leaving share one type, so the flag must
// be read to tell them apart.
void EnqueueUnitEnterLeaveRegionAction(SimContext& sim, Entity unit, Entity region, bool enter)
{
    EnqueueAction(
        sim,
        {.Type = ActionType::OnUnitEnterLeaveRegion, .Entity = unit, .Region = region, .EnterOrLeaveRegion = enter});
}

// Not an action: the command reaches the presentation side at once, ahead of actions that still
// wait in the queue. Commands for a player other than the current one are dropped without a
// message.
void EnqueuePresentationCommandEvent(SimContext& sim, int player, std::string_view command)
{
    if (player == sim.Data.CurrentPlayerId)
        sim.Scripts.PresentationSide().EnqueuePresentationCommand(command);
}

} // namespace ZEVO::Engine::Simulation
