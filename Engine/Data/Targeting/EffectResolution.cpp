// Decides which unit or point an effect's role, such as "the target unit", stands for, and how the units' radii widen a
// range.

#include "Engine/Data/Targeting/EffectResolution.h"

#include "Engine/Components/Ai.h"
#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Platform/Entities/World.h"

#include <stdexcept>

namespace ZEVO::Engine::Data {
namespace {

bool IsThere(const World& world, Entity entity, Presence presence)
{
    switch (presence) {
    case Presence::FullUnit:
        return UnitExists(world, entity);
    // Only the component is asked for here and in the next case, so an entity may pass without
    // being a full or simple unit.
    case Presence::HasAi:
        return world.Has<TdBehaviorComponent>(entity);
    case Presence::HasPosition:
        return world.Has<PositionComponent>(entity);
    default:
        return UnitExists(world, entity) || SimpleUnitExists(world, entity);
    }
}

/// Whose unit a place role means; each of the three has three roles in a row.
UnitRole OwnerOf(PlaceRole role)
{
    // Rounds up to groups of three: 0 gives 0, 1 to 3 give 1, 4 to 6 give 2, 7 to 9 give 3. Both
    // enums must keep this numbering.
    return static_cast<UnitRole>((static_cast<int>(role) + 2) / 3);
}

bool IsKnown(PlaceRole role)
{
    // The bounds are the first and last roles, so a role added after the last one is refused until
    // this is changed.
    return role >= PlaceRole::None && role <= PlaceRole::CasterUnitOrLocation;
}

} // namespace

Resolved<Entity> GetEffectUnit(const World& world, UnitRole role, const EffectCaster& caster,
                               const EffectSource& source, const Target& target, Presence presence)
{
    // A role that was never filled is a fault of the data; a unit that has gone since is the course of the game.
    const auto resolve = [&](Entity entity, bool isUnit, ApplyEffectResult ifNull) -> Resolved<Entity> {
        if (isUnit && IsThere(world, entity, presence))
            return {entity, true};
        // A null target gives `InvalidTarget`, but one that was set and no longer passes the
        // presence test gives `EffectFailure`.
        return {.Result = entity.IsNull() ? ifNull : ApplyEffectResult::EffectFailure};
    };

    switch (role) {
    case UnitRole::TargetUnit:
        return resolve(target.Entity, target.IsUnit(), ApplyEffectResult::InvalidTarget);
    case UnitRole::SourceUnit:
        return resolve(source.Entity, source.IsUnit(), ApplyEffectResult::InvalidSource);
    case UnitRole::CasterUnit:
        // Unlike target and source, the caster is not asked whether it is a unit, so only the
        // presence test decides.
        return resolve(caster.Entity, true, ApplyEffectResult::InvalidCaster);
    default:
        return {.Result = ApplyEffectResult::InvalidUnit};
    }
}

Resolved<Entity> GetEffectUnit(const World& world, PlaceRole role, const EffectCaster& caster,
                               const EffectSource& source, const Target& target)
{
    // `OwnerOf` would turn a pure location role into its owner's unit, so these are refused first.
    // The roles that accept either go on.
    if (!IsKnown(role) || role == PlaceRole::TargetLocation || role == PlaceRole::SourceLocation ||
        role == PlaceRole::CasterLocation)
        return {.Result = ApplyEffectResult::InvalidUnit};
    return GetEffectUnit(world, OwnerOf(role), caster, source, target, Presence::FullUnit);
}

Resolved<FVector> GetEffectPosition(const World& world, PlaceRole role, const EffectCaster& caster,
                                    const EffectSource& source, const Target& target, Presence presence)
{
    // An unknown role throws here, while the overload above returns `InvalidUnit` for it.
    if (!IsKnown(role))
        throw std::runtime_error("Unhandled target type " + Native::EnumName(role));
    const UnitRole owner = OwnerOf(role);
    if (owner == UnitRole::None)
        return {.Result = ApplyEffectResult::InvalidLocation};
    if (owner == UnitRole::TargetUnit && !target.IsUnit())
        return role == PlaceRole::TargetUnit ? Resolved<FVector>() : Resolved<FVector>{target.Location, true};
    // Holds for all three source roles, `SourceUnit` too, whereas `TargetUnit` above does not
    // accept a location.
    if (owner == UnitRole::SourceUnit && !source.IsUnit())
        return {source.Location, true};

    // What remains is a caster role, or a target or source that is a unit. Even a location role
    // then follows the unit to where it stands now.
    const Resolved<Entity> unit = GetEffectUnit(world, owner, caster, source, target, presence);
    if (!unit)
        return {.Result = unit.Result};
    // Whatever `presence` asked for, the unit needs a `PositionComponent` here.
    return {world.Get<PositionComponent>(*unit).Value, true};
}

FP ExtendedRange(FP range, Entity source, Entity target, const World& world, Views::DistanceCheckModes checkMode,
                 Views::DistanceExtendModes extendMode)
{
    const auto radiusOf = [&](Entity entity) {
        const auto* const stats = world.TryGet<UnitStatsComponent>(entity);
        return stats ? stats->Radius() : FP::Zero;
    };
    // The two modes are independent and their radii add up: a range of 5 with a target radius of 1
    // and a source radius of 0.5 gives 6.5 if both apply, and 6 with the closest edge alone.
    if (checkMode == Views::DistanceCheckModes::CheckClosestEdge)
        range += radiusOf(target);
    if (extendMode == Views::DistanceExtendModes::IncludeSourceUnitRadius)
        range += radiusOf(source);
    return range;
}

} // namespace ZEVO::Engine::Data
