// The effects that make units and change their type; see Spawning.h.

#include "Engine/Simulation/Effects/Spawning.h"

#include "Engine/Common/Build.h"
#include "Engine/Data/Effects/EffectTargets.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Movement/GridPartitionSystem.h"
#include "Engine/Simulation/ScratchList.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Platform/Core/Log.h"

#include <fmt/core.h>

#include <stdexcept>

namespace ZEVO::Engine::Simulation {
namespace {

/// The team and player of the new units. A caster or source that is gone still names its own.
Resolved<UnitComponent> OwnerOf(const EffectCall& call, Views::EffectSpawn spawn)
{
    // A non-zero OwnerId serves as both team and player and settles the matter before the owner
    // role is looked at: id 3 gives player 3 on team 3.
    if (spawn.OwnerId() != 0)
        return {{spawn.OwnerId(), spawn.OwnerId()}, true};
    // A unit that can still be resolved comes first, so its present owner wins over the ids that
    // the call carries.
    const Resolved<Entity> unit = call.FullUnit(spawn.Owner());
    if (unit)
        return {call.Sim.World.Get<UnitComponent>(*unit), true};
    if (spawn.Owner() == UnitRole::SourceUnit)
        return {{call.Source.TeamId, call.Source.PlayerId}, true};
    if (spawn.Owner() == UnitRole::CasterUnit)
        return {{call.Caster.TeamId, call.Caster.PlayerId}, true};
    // A number that names no role is a fault of the data, not of the moment.
    if (spawn.Owner() != UnitRole::None && spawn.Owner() != UnitRole::TargetUnit)
        throw std::out_of_range(
            fmt::format("GetPlayerAndTeamId: the owner type {} is out of range (parameter location).",
                        static_cast<int>(spawn.Owner())));
    // Only None and an unresolved target get this far. The call offers no ids for them here, so
    // the lookup's own result goes back and ApplyEffectSpawn stops before it makes a unit.
    if (Build::OutputDebugLog)
        Platform::Log::Error("Spawn effect <{}> failed. Cannot get player ID and team ID to spawn unit.",
                             call.Effect.Name);
    return {.Result = unit.Result};
}

// The fallback stands in when the role resolves to no unit, so the caller has a rotation to work
// with either way.
FQuaternion RotationAt(const EffectCall& call, PlaceRole role, const FQuaternion& fallback)
{
    const Resolved<Entity> unit = call.Unit(role);
    return unit ? call.Sim.World.Get<RotationComponent>(*unit).Value() : fallback;
}

} // namespace

// Settles owner, place and facing once, then makes Count units that share all three. Whatever can
// return an error is checked before the first unit exists. A Count of 0 or less makes none, yet
// still shows the effect and reports success.
ApplyEffectResult ApplyEffectSpawn(SimContext& sim, const EffectCall& call)
{
    const auto& effect = call.Effect.As<EffectSpawn>();
    const Views::EffectSpawn spawn = call.Proto().Spawn();
    const Resolved<UnitComponent> owner = OwnerOf(call, spawn);
    if (!owner)
        return owner.Result;
    const Resolved<FVector> location = call.Position(spawn.Location());
    // A failed lookup keeps its own result; InvalidParameter means that the place was found but
    // the data names no unit.
    if (!location || !effect.Unit)
        return location ? ApplyEffectResult::InvalidParameter : location.Result;

    // The offset is turned by the unit at the location. If that unit has made half a turn about
    // the vertical axis, an offset of (1, 0, 2) lands at (-1, 0, -2) from it.
    const FQuaternion base = RotationAt(call, spawn.Location(), FQuaternion::identity);
    FVector position = *location + base * ToFVector(spawn.Offset());
    // This has to follow the offset, which can lead off the walkable ground. If no point is found,
    // the position stays as it was.
    if (effect.SpawnOnNavmesh)
        position = sim.Queries->NearestWalkablePoint(position).value_or(position);
    // Three choices in order: the facing that the two roles give together, the rotation of the
    // start unit, then the rotation at the location.
    const FQuaternion facing =
        call.Facing(spawn.OffsetStart(), spawn.OffsetEnd()).value_or(RotationAt(call, spawn.OffsetStart(), base));
    call.Show(Target::FromLocation(position), base * FVector::forward);

    // The player goes before the team here, while the braces in OwnerOf put the team first.
    const UnitComponent identity = UnitIdentity(sim, effect.Unit.Id(), owner.Value.PlayerId, owner.Value.TeamId);
    for (int i = 0; i < effect.Count; ++i) {
        const Entity unit = SpawnUnit(sim, identity, position, facing);
        // Initialisation comes before the follow-up effect, so that effect meets a unit that is
        // set up. It is applied once for each unit: a Count of 3 applies it three times.
        InitializeUnit(sim, unit, false);
        if (effect.Effect)
            call.Apply(effect.Effect.Id(), Target::FromEntity(unit));
    }
    return ApplyEffectResult::Success;
}

// The source unit becomes the parent of the new troops and gives them its player and team.
ApplyEffectResult ApplyEffectSpawnTroop(SimContext& sim, const EffectCall& call)
{
    const auto& effect = call.Effect.As<EffectSpawnTroop>();
    const Resolved<Entity> parent = call.Unit(PlaceRole::SourceUnit);
    if (!parent || !effect.Unit)
        return parent ? ApplyEffectResult::InvalidParameter : parent.Result;

    const World& world = sim.World;
    const auto& owner = world.Get<UnitComponent>(*parent);
    const UnitComponent identity = UnitIdentity(sim, effect.Unit.Id(), owner.PlayerId, owner.TeamId);
    // Either offset is added to the parent's position unturned, so the way the parent faces does
    // not move the spawn point.
    const FVector offset = call.Proto().SpawnTroop().SpawnAtRallyPoint()
                               ? world.Get<RallyPointComponent>(*parent).RallyPointLocalPosition
                               : effect.PositionOffset;
    const FVector position = world.Get<PositionComponent>(*parent).Value + offset;
    constexpr FQuaternion HalfTurn(0, 1, 0, 0);
    // With SpawnUpTo, the children already there count towards the total: a Count of 5 with 3
    // children makes 2 more. With 7 children the difference is -2, which must stay signed so that
    // the loop does not run.
    const std::ptrdiff_t present =
        effect.SpawnUpTo ? std::ssize(world.Buffer<ChildrenEntityBufferElement>(*parent)) : 0;
    for (std::ptrdiff_t left = effect.Count - present; left > 0; --left) {
        const Entity troop = SpawnUnit(sim, identity, position, HalfTurn);
        InitializeUnit(sim, troop, false);
        InitializeTroop(sim, troop, *parent);
    }
    call.Show(call.Target.Entity);
    return ApplyEffectResult::Success;
}

// Reports success even when ApplyMorph leaves the unit alone because it is being removed.
ApplyEffectResult ApplyEffectMorph(SimContext& sim, const EffectCall& call)
{
    const auto& effect = call.Effect.As<EffectMorph>();
    const Resolved<Entity> unit = call.FullUnit(call.Proto().Morph().WhichUnit());
    if (!unit || !effect.TargetEntityRef)
        return unit ? ApplyEffectResult::InvalidParameter : unit.Result;
    ApplyMorph(sim, *unit, effect.TargetEntityRef.Id(), effect.PreserveHealthPercentage, effect.PreserveManaPercentage);
    call.Show(call.Target.Entity);
    return ApplyEffectResult::Success;
}

// Morphs the children of the target, not the target itself. A target without children still counts
// as a success.
ApplyEffectResult ApplyEffectMorphTroop(SimContext& sim, const EffectCall& call)
{
    const auto& effect = call.Effect.As<EffectMorphTroop>();
    if (!call.Target.IsUnit() || !effect.TargetEntityRef)
        return call.Target.IsUnit() ? ApplyEffectResult::InvalidParameter : ApplyEffectResult::InvalidTarget;
    ScratchList troops(sim);
    GetChildrenUnits(sim.World, call.Target.Entity, troops);
    for (const Entity troop : troops)
        ApplyMorph(sim, troop, effect.TargetEntityRef.Id(), effect.PreserveHealthPercentage,
                   effect.PreserveManaPercentage);
    call.Show(call.Target.Entity);
    return ApplyEffectResult::Success;
}

void ApplyMorph(SimContext& sim, Entity unit, int targetUnitId, bool preserveHealth, bool preserveMana)
{
    // Silently passes over such a unit, so one dying troop does not stop ApplyEffectMorphTroop
    // from morphing the rest.
    if (!UnitExists(sim.World, unit) || sim.World.Get<UnitStatsComponent>(unit).EntityState == EntityState::Removing)
        return;
    // Both references are used again after InitializeUnit, so nothing in between may move these
    // components.
    auto& health = sim.World.Get<UnitHealthComponent>(unit);
    auto& mana = sim.World.Get<UnitManaComponent>(unit);
    // Taken before the type changes, because the old maximum is needed: 50 of 200 health is 0.25,
    // and a new maximum of 400 then gives 100.
    const FP healthFraction = health.Fraction();
    const FP manaFraction = mana.Fraction();
    const GameStatistics::Card oldCard = GetUnitCardName(sim, unit);

    // Only Info is taken from the new identity. The zeros for player and team are dropped, and the
    // unit keeps its owner.
    sim.World.Get<UnitComponent>(unit).Info = UnitIdentity(sim, targetUnitId, 0, 0).Info;
    const GameStatistics::Card newCard = GetUnitCardName(sim, unit);
    // Must come after the new Info, which tells it the type, and before the lines below, which
    // scale the new maximums and would otherwise be overwritten.
    InitializeUnit(sim, unit, true);
    if (preserveHealth)
        health.CurHealth = health.MaxHealth * healthFraction;
    if (preserveMana)
        mana.CurMana = mana.MaxMana * manaFraction;
    // A morph that stays within the same card does not count as another tower built.
    if (newCard != oldCard)
        sim.Statistics->AddCardTowerBuilt(newCard);
}

} // namespace ZEVO::Engine::Simulation
