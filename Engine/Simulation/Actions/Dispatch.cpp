// Decides which rule runs each type of action: one line for each `ActionType`.

#include "Engine/Simulation/Actions/Dispatch.h"

#include "Engine/Simulation/Actions/ScriptEvents.h"
#include "Engine/Simulation/Ai/BehaviorSystem.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Combat/UnitCommands.h"
#include "Engine/Simulation/Effects/Death.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Movement/Routes.h"
#include "Engine/Simulation/Movers/Missiles.h"
#include "Engine/Simulation/PassiveBehaviors/PassiveBehaviors.h"
#include "Engine/Simulation/Rules/RegionSystem.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Engine/Simulation/Units/UnitState.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"

namespace ZEVO::Engine::Simulation {

// Maps an action to the rule that carries it out and unpacks the fields which that rule takes.
// ActionSystem calls it for queued and immediate actions alike, so one rule may run in the middle
// of another. Which field names the unit depends on the type: orders and vital values read Entity,
// while removal, selection and passive behaviours read Target. A type with its own case returns
// true whatever its rule did; the others go to RaiseScriptEvent, whose answer tells ActionSystem
// whether to try the player's input.
bool DispatchAction(SimContext& sim, const Action& a)
{
    using Type = ActionType;
    // clang-format off
    switch (a.Type) {
    // Effects and death.
    case Type::ApplyEffect:              ApplyEffect(sim, a.EffectId, a.Caster, a.EffectSource, a.Target); break;
    // The whole action is handed over, because the parameter may be in different fields:
    // EnqueueEnumerateUnitListEffect fills StepCount, EnqueueChannelingEffect fills
    // ChanneledWeaponId.
    case Type::ApplyEffectWithParameter: ApplyEffectWithParameter(sim, a); break;
    case Type::KillUnit:                 ApplyDeath(sim, a.Caster, a.EffectSource, a.Target); break;

    // Passive behaviours.
    case Type::ApplyPassiveBehavior:
        // At least one stack is applied: a StackCount of 0 or -2 becomes 1, and 3 stays 3.
        ApplyPassiveBehavior(sim, a.Id, a.Caster, a.EffectSource, a.Target, {std::max(a.StackCount, 1)});
        break;
    case Type::ApplyPassiveBehaviorWithDuration:
        // This form applies one stack and does not read StackCount. The duration is passed on even
        // if it is zero.
        ApplyPassiveBehavior(sim, a.Id, a.Caster, a.EffectSource, a.Target, {1, a.Duration, a.ExtendDuration});
        break;
    case Type::ApplyPassiveBehaviorInternal:
        // Here the stack count goes through unchanged, without the minimum of 1 used above.
        // HasDuration tells a duration of zero from none at all: without it the rule gets nullopt,
        // whatever Duration holds.
        ApplyPassiveBehavior(sim, a.Id, a.Caster, a.EffectSource, a.Target,
                             {a.StackCount, a.HasDuration ? std::optional(a.Duration) : std::nullopt, a.ExtendDuration,
                              a.RetainCaster, a.PersistThroughMorph});
        break;
    case Type::RemovePassiveBehavior:
        RemovePassiveBehavior(sim, a.Id, a.Caster.Entity, a.EffectSource.Entity, a.Target.Entity, a.StackCount);
        break;
    // Expiry goes by behaviour and target alone; caster and source are not passed on.
    case Type::ExpirePassiveBehavior:  ExpirePassiveBehavior(sim, a.Id, a.Target.Entity); break;
    case Type::EnablePassiveBehavior:  ApplyEnableDisablePassiveBehavior(sim, a.Id, a.Target.Entity, true); break;
    case Type::DisablePassiveBehavior: ApplyEnableDisablePassiveBehavior(sim, a.Id, a.Target.Entity, false); break;

    // Missiles.
    case Type::ApplyLaunchMissileImpactEffect:       ApplyLaunchMissileImpactEffect(sim, a); break;
    // Both search types share one rule, which gets the whole action and so can still tell them
    // apart by Type.
    case Type::ApplyLaunchMissileSearchEffect:
    case Type::ApplyLaunchMissileSimpleSearchEffect: ApplyLaunchMissileSearchEffect(sim, a); break;

    // Abilities.
    case Type::StartAbility:        ApplyStartAbility(sim, a.AbilityId, a.Entity, a.Target); break;
    // FromInput is passed on for the command form only; StartAbility and ExecuteAbility drop it if
    // it is set.
    case Type::StartAbilityCommand: ApplyStartAbilityCommand(sim, a.AbilityId, a.Entity, a.Target, a.FromInput, false); break;
    case Type::ExecuteAbility:      ApplyExecuteAbility(sim, a.AbilityId, a.Entity, a.Target, a.IgnoreAbilityCost); break;

    // Orders.
    case Type::MoveToLocation:        OrderMoveToLocation(sim, a.Entity, a.Target.Location, false); break;
    // The same rule as for MoveToLocation; the last argument is what marks the order as a command.
    case Type::MoveToLocationCommand: OrderMoveToLocation(sim, a.Entity, a.Target.Location, true); break;
    case Type::MoveAttackCommand:     MoveAttackToLocation(sim, a.Entity, a.Target.Location); break;
    case Type::MoveToUnitCommand:     MoveToUnit(sim, a.Entity, a.Target.Entity, true); break;
    case Type::AttackUnit:            AttackUnit(sim, a.Entity, a.Target.Entity); break;
    case Type::UnitCommand:           ProcessUnitCommand(sim, a.Entity, a.UnitCommand); break;

    // Routes.
    case Type::SetWaypoints: ApplySetWaypoints(sim, a.Entity, a.WaypointsId, a.WaypointNodeIndex, a.WaypointsDispersal); break;

    // Waves.
    case Type::StartWaves:  ApplyStartWaves(sim); break;
    // The action carries no ship. It is looked up when the action runs, and without an Ai the rule
    // gets a default Entity.
    case Type::RestoreShip: ApplyRestoreShip(sim, sim.Ai ? sim.Ai->ShipEntity : Entity(), a.TimeRemaining); break;

    // The life of a unit.
    case Type::InitializeUnit:        InitializeUnit(sim, a.Entity, false); break;
    case Type::InitChildren:          InitializeTroop(sim, a.Entity, a.ParentEntity); break;
    case Type::RemoveUnit:            ApplyRemove(sim, a.Target.Entity, false); break;
    // Differs from RemoveUnit in the last argument alone, so a change to ApplyRemove affects both.
    case Type::RemoveUnitImmediately: ApplyRemove(sim, a.Target.Entity, true); break;

    // Its state.
    case Type::AddHealth:       ApplyAddHealth(sim, a.Entity, a.Amount); break;
    case Type::SetHealth:       ApplySetHealth(sim, a.Entity, a.Amount); break;
    case Type::SetMaxHealth:    ApplySetMaxHealth(sim, a.Entity, a.Amount); break;
    case Type::AddMana:         ApplyAddMana(sim, a.Entity, a.Amount); break;
    case Type::SetMana:         ApplySetMana(sim, a.Entity, a.Amount); break;
    case Type::SetMaxMana:      ApplySetMaxMana(sim, a.Entity, a.Amount); break;
    case Type::AddShield:       ApplyAddShield(sim, a.Entity, a.Amount); break;
    case Type::SetShield:       ApplySetShield(sim, a.Entity, a.Amount); break;
    case Type::SetMaxShield:    ApplySetMaxShield(sim, a.Entity, a.Amount); break;
    case Type::SetUnitPosition: ApplySetUnitPosition(sim, a.Entity, a.Position, a.Interpolate); break;
    case Type::SetUnitBounty:   ApplySetUnitBounty(sim, a.Entity, a.Bounty); break;
    case Type::SetBehavior:     ApplySetBehavior(sim, a.Entity, a.BehaviorType); break;
    case Type::SetSelectable:   OnSetSelectable(sim, a.Entity, a.Selectable); break;
    // The unit is taken from Target, unlike in the state changes above. An action that sets only
    // Entity would reach this rule with a default target.
    case Type::SelectUnit:      ApplySelect(sim, a.Target.Entity); break;
    case Type::DeselectUnit:    ApplyDeselect(sim, a.Target.Entity); break;

    // Gold and regions.
    case Type::AddGold:      ApplyAddGold(sim, a.Id, a.Amount); break;
    case Type::SetGold:      ApplySetGold(sim, a.Id, a.Amount); break;
    // The region is created when the action runs, and its entity is not handed back to whoever
    // queued the action.
    case Type::AddRegion:    CreateRegion(sim.World, a.Position, a.RegionWidth, a.RegionHeight); break;
    case Type::RemoveRegion: ApplyRemoveRegion(sim, a.Entity); break;

    // A new ActionType without a case also ends here. If neither the script events nor the
    // player's input takes it, ExecuteAction throws.
    default: return RaiseScriptEvent(sim, a);
    }
    // clang-format on
    return true;
}

} // namespace ZEVO::Engine::Simulation
