// The effects that change a unit, or give it an order, without moving it; see UnitEffects.h.

#include "Engine/Simulation/Effects/UnitEffects.h"

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Effects/EffectTargets.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Combat/AbilityChanges.h"
#include "Engine/Simulation/Combat/UnitCommands.h"
#include "Engine/Simulation/Effects/UpgradeSystem.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Engine/Simulation/Units/UnitState.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Data::Resolved;

/// For mana and for shield.
FP ModifiedValue(const EffectCall& call, auto change, FP current, FP maximum)
{
    // The expressions and the fixed amount are added together, so data may use either or both.
    const FP amount = call.Sum(change.Expressions()) + FP::FromDouble(change.Amount());
    const bool sets =
        call.Effect.As<Data::EffectModifyUnit>().ModifyType == Views::EffectModifyUnit::Types::ModifyType::Set;
    // A percentage is a fraction of the maximum, not of the current value. With a maximum of 200,
    // a current value of 30 and an amount of 0.25, the result is 80, or 50 when the type is Set.
    // It can leave the valid range, so the callers store it through clamping setters.
    return (sets ? 0 : current) + (change.ValueType() == Views::ValueType::Percentage ? maximum * amount : amount);
}

// Turns the offset from the data into a world offset, which ApplyEffectIssueCommand adds to the
// target location.
FVector CommandOffset(const EffectCall& call, Views::EffectIssueCommand effect, Entity unit)
{
    const FVector offset = Data::ToFVector(effect.TargetOffset());
    // An offset of practically zero needs no rotation, so no facing is looked up for it.
    if (offset.sqrMagnitude() <= FP::Epsilon)
        return {};
    if (const std::optional<FQuaternion> facing = call.Facing(effect.TargetOffsetStart(), effect.TargetOffsetEnd()))
        return *facing * offset;
    // Without a facing between the two roles, the start unit's rotation is used, and failing that
    // the rotation of the unit that gets the command.
    const Resolved<Entity> start = call.Unit(effect.TargetOffsetStart());
    return call.Sim.World.Get<RotationComponent>(start ? *start : unit).Value() * offset;
}

// Sends the event with the caster's entity as its origin and the changed unit as its target. It
// gives back success so that the tag handlers can end with it.
ApplyEffectResult ShowFromCaster(const EffectCall& call, Entity unit)
{
    EnqueueActionEvent(call.Sim, call.Effect.Id, call.Caster, Target::FromEntity(call.Caster.Entity),
                       Target::FromEntity(unit));
    return ApplyEffectResult::Success;
}

} // namespace

// The case that is set in the data picks the one thing to change. An unset or unknown case returns
// before Show, so nothing is displayed for it.
ApplyEffectResult ApplyEffectModifyUnit(SimContext& sim, const EffectCall& call)
{
    using Case = Views::EffectModifyUnit::OneofModifyUnitTypeOneofCase;
    const Views::EffectModifyUnit effect = call.Proto().ModifyUnit();
    const Resolved<Entity> unit = call.FullUnit(effect.WhichUnit());
    if (!unit)
        return unit.Result;

    const auto& settings = call.Effect.As<Data::EffectModifyUnit>();
    // Both components are fetched whatever the case, so a cooldown change also asks the unit for
    // its mana and shield.
    auto& mana = sim.World.Get<UnitManaComponent>(*unit);
    auto& shield = sim.World.Get<UnitShieldComponent>(*unit);
    switch (effect.OneofModifyUnitTypeCase()) {
    case Case::ModifyMana:
        mana.SetCurManaClamped(ModifiedValue(call, effect.ModifyMana(), mana.CurManaClamped(), mana.MaxMana));
        break;
    case Case::ModifyShield:
        shield.SetCurShieldClamped(
            ModifiedValue(call, effect.ModifyShield(), shield.CurShieldClamped(), shield.MaxShield));
        break;
    // Cooldowns and charges do not pass through ModifiedValue. The settings go along, and the
    // ability code applies the change.
    case Case::ModifyAbilityCooldown:
        ModifyAbilityCooldownByType(sim, *unit, effect.ModifyAbilityCooldown(), settings);
        break;
    case Case::ModifyAbilityChargeCount:
        ModifyAbilityChargeCountByType(sim, *unit, effect.ModifyAbilityChargeCount(), settings);
        break;
    default:
        return ApplyEffectResult::InvalidParameter;
    }
    call.Show(*unit);
    return ApplyEffectResult::Success;
}

// Both units and the kind of reference are checked before the ability is looked up, so an error
// return has started nothing.
ApplyEffectResult ApplyEffectIssueAbility(SimContext& sim, const EffectCall& call)
{
    using Case = Views::EffectIssueAbility::OneofAbilityReferenceOneofCase;
    const Views::EffectIssueAbility proto = call.Proto().IssueAbility();
    const Resolved<Entity> caster = call.FullUnit(proto.AbilityCaster());
    if (!caster)
        return caster.Result;
    const Resolved<Entity> target = call.Unit(proto.AbilityTarget());
    if (!target)
        return target.Result;
    const auto& effect = call.Effect.As<Data::EffectIssueAbility>();
    if (effect.IssueType != Case::AbilityName && effect.IssueType != Case::AbilityTag)
        return ApplyEffectResult::InvalidParameter;

    // A name leads straight to an id, while a tag is looked up on the caster. Either way 0 means
    // that there is no ability to start.
    const int abilityId = effect.IssueType == Case::AbilityName ? effect.AbilityRef.Id()
                                                                : TryGetAbilityIdByTag(sim, effect.AbilityTag, *caster);
    if (abilityId != 0)
        ApplyStartAbilityCommand(sim, abilityId, *caster, Target::FromEntity(*target), false, proto.IgnoreCost());
    // Shown even when no ability was found; only the result tells the two outcomes apart.
    call.Show(*target);
    return abilityId != 0 ? ApplyEffectResult::Success : ApplyEffectResult::EffectFailure;
}

// Turns the data's command into an order for one unit. The types handled are an attack on a unit
// and the two moves to a location; any other is refused before anything is shown.
ApplyEffectResult ApplyEffectIssueCommand(SimContext& sim, const EffectCall& call)
{
    using Type = Views::EffectIssueCommand::Types::CommandType;
    const Views::EffectIssueCommand effect = call.Proto().IssueCommand();
    const Resolved<Entity> unit = call.Unit(effect.WhichUnit());
    if (!unit)
        return unit.Result;

    if (effect.Type() == Type::AttackUnit) {
        const Resolved<Entity> target = call.Unit(effect.TargetUnit());
        if (!target)
            return target.Result;
        // The target offset plays no part here; only the commands to a location use it.
        MoveToUnit(sim, *unit, *target, false);
    } else if (effect.Type() == Type::MoveToLocation || effect.Type() == Type::AttackToLocation) {
        const Resolved<FVector> point = call.Position(effect.TargetLocation());
        if (!point)
            return point.Result;
        // The two location commands differ only in the type passed on, and share the point and the
        // offset.
        ProcessUnitCommand(sim, *unit,
                           {.Type = effect.Type() == Type::MoveToLocation ? UnitCommandType::MoveToLocation
                                                                          : UnitCommandType::MoveAttack,
                            .TargetLocation = *point + CommandOffset(call, effect, *unit)});
    } else {
        return ApplyEffectResult::InvalidParameter;
    }
    // Shows the target of the call, which need not be the unit that was commanded.
    call.Show(call.Target.Entity);
    return ApplyEffectResult::Success;
}

// Only queues the change. UpgradeLevel gives the old level until UpgradeSystem next updates, and
// success is reported even for an id that the queue refuses.
ApplyEffectResult ApplyEffectModifyUpgradeLevel(SimContext& sim, const EffectCall& call)
{
    const Views::EffectModifyUpgradeLevel effect = call.Proto().ModifyUpgradeLevel();
    // Data and expressions are summed before rounding, and rounding goes down: 1 plus 1.75 gives
    // 2, and -0.5 gives -1. With Add the result is added to the level, otherwise it replaces it.
    sim.Upgrades->EnqueueUpgradeCommand(call.Effect.As<Data::EffectModifyUpgradeLevel>().UpgradeId,
                                        FP::Floor(effect.Level() + call.Sum(effect.LevelExpressions())).AsInt(),
                                        effect.ModifyType() == Views::EffectModifyUpgradeLevel::Types::ModifyType::Add);
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectApplyTag(SimContext& sim, const EffectCall& call)
{
    const Views::EffectApplyTag effect = call.Proto().ApplyTag();
    const Resolved<Entity> unit = call.Unit(effect.WhichUnit());
    if (!unit)
        return unit.Result;
    // The unit was resolved with Unit, not FullUnit as in ApplyEffectRemoveTag, so its existence
    // is checked here before the tag is added.
    if (!UnitExists(sim.World, *unit))
        return ApplyEffectResult::InvalidTarget;
    sim.Tags->AddTag(*unit, -1, effect.TagName().ToString(), FP::FromDouble(effect.Duration()), effect.StackCount());
    return ShowFromCaster(call, *unit);
}

ApplyEffectResult ApplyEffectRemoveTag(SimContext& sim, const EffectCall& call)
{
    const Views::EffectRemoveTag effect = call.Proto().RemoveTag();
    const Resolved<Entity> unit = call.FullUnit(effect.WhichUnit());
    if (!unit)
        return unit.Result;
    sim.Tags->RemoveTag(*unit, effect.TagName().ToString());
    return ShowFromCaster(call, *unit);
}

// A unit whose target is gone still disengages and reports success; there is just nothing to show.
ApplyEffectResult ApplyEffectDisengage(SimContext& sim, const EffectCall& call)
{
    const Resolved<Entity> unit = call.FullUnit(call.Proto().Disengage().Location());
    if (!unit)
        return unit.Result;
    auto& ai = sim.World.Get<TdBehaviorComponent>(*unit);
    // Read and shown first, because ApplyDisEngage is handed this same component and may change
    // its target.
    if (UnitExists(sim.World, ai.TargetEntity))
        call.Show(ai.TargetEntity);
    ApplyDisEngage(sim.World, ai);
    return ApplyEffectResult::Success;
}

} // namespace ZEVO::Engine::Simulation
