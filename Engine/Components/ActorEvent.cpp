// Builds the actor events that the simulation posts for the presentation, such as `UnitWalkEvent`; the rules that post
// them are in Engine/Simulation.

#include "Engine/Components/ActorEvent.h"

#include "Platform/Core/Text.h"

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Engine::Components {

// Checks the whole name first, then copies as much of it as the field can hold. The check counts
// UTF-16 code units and the copy counts UTF-8 bytes, so a name can pass the one and still be cut
// by the other. Sixteen characters that need a surrogate pair count as 32 units and throw, while
// 31 ASCII letters pass and fit whole.
ActorEvent CompiledActorActionEvent(Entity entity, std::int32_t compiledActorActionId, std::string_view targetActorName)
{
    // Scripts count characters in UTF-16 code units; the field holds UTF-8 and ends with a zero byte.
    if (Platform::ToUtf16(targetActorName).size() > MaxTargetActorNameLength)
        throw std::invalid_argument("Complied actor action has a target actor name too long (limit is 31).");
    ActorEvent e{.Type = ActorEventType::CompiledActorAction, .SourceEntity = entity, .ActorId = compiledActorActionId};
    // One byte is kept back for the closing zero, here 32 - 1 = 31. The room follows the size of
    // the array, but `MaxTargetActorNameLength` is a constant of its own and has to be kept in
    // step by hand.
    const std::size_t room = e.TargetActorName.size() - 1;
    std::size_t kept = 0;
    for (std::size_t at = 0; at < targetActorName.size();) {
        // Moves `at` past one whole character; the loop header has no step of its own.
        Platform::NextCodePoint(targetActorName, at);
        // `at` is now the end of the character just read, so this asks whether that character fits
        // in full. For 31 letters of two bytes each, `at` runs 2, 4, up to 30, and then 32 > 31
        // ends the loop with `kept` at 30, which is 15 whole letters. Cutting at `room` instead
        // would split the sixteenth.
        if (at > room)
            break;
        kept = at;
    }
    // The array starts out all zeros and at most 31 bytes are written, so the last byte stays zero
    // and ends the text. An empty name writes nothing.
    std::ranges::copy(targetActorName.substr(0, kept), e.TargetActorName.begin());
    return e;
}

// The base of the unit events here: the other unit builders call it and then fill in what their
// type adds. `UnitAttachEvent` does not, since it sets no source entity.
ActorEvent UnitEvent(ActorEventType type, Entity source, const UnitComponent& unit)
{
    return {.Type = type, .SourceEntity = source, .SourceUnit = unit};
}

ActorEvent UnitSpawnEvent(Entity source, const UnitComponent& unit)
{
    return UnitEvent(ActorEventType::UnitSpawn, source, unit);
}

ActorEvent UnitMorphEvent(Entity source, const UnitComponent& unit)
{
    ActorEvent e = UnitEvent(ActorEventType::UnitMorph, source, unit);
    // Read from the same `unit` that is copied into `SourceUnit`, so both name the same type. The
    // type before the change is nowhere in the event, and a caller that posts it before changing
    // the unit would announce the old type as the new one.
    e.MorphTargetUnitType = unit.TypeId();
    return e;
}

ActorEvent UnitStandEvent(Entity source, const UnitComponent& unit)
{
    return UnitEvent(ActorEventType::UnitStand, source, unit);
}

ActorEvent UnitWalkEvent(Entity source, const UnitComponent& unit, FP walkSpeed)
{
    ActorEvent e = UnitEvent(ActorEventType::UnitWalk, source, unit);
    e.UnitWalkSpeed = walkSpeed;
    return e;
}

ActorEvent UnitRemoveEvent(Entity source, const UnitComponent& unit)
{
    return UnitEvent(ActorEventType::UnitRemove, source, unit);
}

ActorEvent UnitRemoveImmediatelyEvent(Entity source, const UnitComponent& unit)
{
    return UnitEvent(ActorEventType::UnitRemoveImmediately, source, unit);
}

ActorEvent UnitMoveCommandReceived(Entity source, const UnitComponent& unit)
{
    return UnitEvent(ActorEventType::UnitMoveCommandReceived, source, unit);
}

ActorEvent UnitAttackCommandReceived(Entity source, const UnitComponent& unit)
{
    return UnitEvent(ActorEventType::UnitAttackCommandReceived, source, unit);
}

// Takes a whole `Target`, where the weapon's start event takes an entity and wraps it.
ActorEvent UnitAbilityStartEvent(Entity source, std::int32_t abilityId, const UnitComponent& unit, const Target& target,
                                 const FVector& direction, FP duration)
{
    ActorEvent e = UnitEvent(ActorEventType::UnitAbilityStart, source, unit);
    e.ActionTarget = target;
    e.AbilityId = abilityId;
    e.AnimationDuration = duration;
    e.Direction = direction;
    return e;
}

ActorEvent UnitAbilityStopEvent(Entity source, std::int32_t abilityId, const UnitComponent& unit)
{
    ActorEvent e = UnitEvent(ActorEventType::UnitAbilityStop, source, unit);
    e.AbilityId = abilityId;
    return e;
}

ActorEvent UnitWeaponStartEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit, Entity target,
                                const FVector& direction, FP duration, bool isCriticalHit)
{
    ActorEvent e = UnitEvent(ActorEventType::UnitWeaponStart, source, unit);
    e.ActionTarget = Target::FromEntity(target);
    // The critical hit is passed in here because there is no `EffectCaster` at this point;
    // `ActionEvent` reads it from the caster instead.
    e.EventContext.IsCriticalHit = isCriticalHit;
    e.WeaponId = weaponId;
    e.AnimationDuration = duration;
    e.Direction = direction;
    return e;
}

namespace {

// Serves the weapon events that need nothing beyond the unit and the weapon's id.
// `UnitWeaponStartEvent` sets `WeaponId` itself, together with its target, direction and duration.
ActorEvent WeaponEvent(ActorEventType type, Entity source, std::int32_t weaponId, const UnitComponent& unit)
{
    ActorEvent e = UnitEvent(type, source, unit);
    e.WeaponId = weaponId;
    return e;
}

// Shared by the four passive behaviour events. The count goes into the event unchecked and with
// its sign unchanged; `Type` is what tells an increase from a decrease.
ActorEvent BehaviorEvent(ActorEventType type, std::int32_t behaviorId, Entity source, const UnitComponent& unit,
                         std::int32_t count)
{
    ActorEvent e = UnitEvent(type, source, unit);
    e.BehaviorId = behaviorId;
    e.EventContext.BehaviorStackCountDelta = count;
    return e;
}

} // namespace

ActorEvent UnitWeaponStopEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit)
{
    return WeaponEvent(ActorEventType::UnitWeaponStop, source, weaponId, unit);
}

ActorEvent UnitWeaponDamagePointEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit)
{
    return WeaponEvent(ActorEventType::UnitWeaponDamagePoint, source, weaponId, unit);
}

ActorEvent PassiveBehaviorOnEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit)
{
    // Zero, because switching on or off reports no change in stacks; `PassiveBehaviorOffEvent`
    // does the same.
    return BehaviorEvent(ActorEventType::BehaviorOn, behaviorId, source, unit, 0);
}

ActorEvent PassiveBehaviorOffEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit)
{
    return BehaviorEvent(ActorEventType::BehaviorOff, behaviorId, source, unit, 0);
}

ActorEvent PassiveBehaviorStackIncreaseEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit,
                                             std::int32_t count)
{
    return BehaviorEvent(ActorEventType::BehaviorStackIncrease, behaviorId, source, unit, count);
}

ActorEvent PassiveBehaviorStackDecreaseEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit,
                                             std::int32_t count)
{
    return BehaviorEvent(ActorEventType::BehaviorStackDecrease, behaviorId, source, unit, count);
}

// The effect's own entity is the source, and `SourceUnit` keeps its default, so a reader must not
// look for a unit in it. This is a different type from the `ActionCreate` event that
// `PersistentEvent` builds for the same kind of entity.
ActorEvent PersistentEffectOnEvent(std::int32_t effectId, Entity effect)
{
    return {.Type = ActorEventType::PersistentEffectOn, .SourceEntity = effect, .EffectId = effectId};
}

ActorEvent PersistentEffectOffEvent(std::int32_t effectId, Entity effect)
{
    return {.Type = ActorEventType::PersistentEffectOff, .SourceEntity = effect, .EffectId = effectId};
}

// The base of the area search, missile and persistent events. Of `caster` only the critical hit
// flag is kept, so the event does not tell who cast the effect. `SourceEntity` stays at its
// default unless a builder on top of this one sets it.
ActorEvent ActionEvent(std::int32_t effectId, const EffectCaster& caster, const Target& launch, const Target& target,
                       const FVector& direction, const LaunchEffectContext& launchEffect)
{
    // Designated initialisers have to follow the order in which `ActorEvent` declares its fields,
    // so moving a field there means moving it here too.
    return {.Type = ActorEventType::ActionCreate,
            .ActionLaunch = launch,
            .ActionTarget = target,
            .EffectId = effectId,
            .EventContext = {.IsCriticalHit = caster.IsCriticalHit},
            .Direction = direction,
            .LaunchEffectContext = launchEffect};
}

ActorEvent AreaSearchActionEvent(std::int32_t effectId, const EffectCaster& caster, const Target& launch,
                                 const Target& target, FP radius, const FVector& direction,
                                 const LaunchEffectContext& launchEffect)
{
    ActorEvent e = ActionEvent(effectId, caster, launch, target, direction, launchEffect);
    // Set on its own field, so that the critical hit flag that `ActionEvent` put into the same
    // context survives.
    e.EventContext.AreaSearchRadius = radius;
    return e;
}

ActorEvent LaunchMissileEvent(std::int32_t effectId, Entity missile, const EffectCaster& caster, const Target& launch,
                              const Target& target, const FVector& direction,
                              const LaunchEffectContext& launchMissileEffect)
{
    ActorEvent e = ActionEvent(effectId, caster, launch, target, direction, launchMissileEffect);
    // Naming the missile as the source is all that sets this event apart from a plain
    // `ActionEvent`.
    e.SourceEntity = missile;
    return e;
}

ActorEvent PersistentEvent(std::int32_t effectId, Entity persistent, const EffectCaster& caster, const Target& launch,
                           const Target& target, const FVector& direction, const LaunchEffectContext& launchEffect)
{
    ActorEvent e = ActionEvent(effectId, caster, launch, target, direction, launchEffect);
    e.SourceEntity = persistent;
    return e;
}

// Built directly rather than through `ActionEvent`, because it has no caster to read and needs the
// unit and the facing flag. The direction and the launch context stay zero, and the critical hit
// flag stays false.
ActorEvent UnitAttachEvent(std::int32_t effectId, const UnitComponent& targetUnit, const Target& launch,
                           const Target& target, bool useChildFacing)
{
    return {.Type = ActorEventType::ActionCreate,
            .SourceUnit = targetUnit,
            .ActionLaunch = launch,
            .ActionTarget = target,
            .EffectId = effectId,
            .EventContext = {.UseChildFacing = useChildFacing}};
}

// Also an `ActionCreate` event, so its type does not tell it from an attachment. It carries only
// the effect's id and the target; the launch and the unit keep their defaults.
ActorEvent UnitDetachEvent(std::int32_t effectId, const Target& target)
{
    return {.Type = ActorEventType::ActionCreate, .ActionTarget = target, .EffectId = effectId};
}

} // namespace ZEVO::Engine::Components
