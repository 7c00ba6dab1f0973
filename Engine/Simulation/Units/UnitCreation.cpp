// Makes units: spawns them, initialises them from their type, chooses a tower's rally point (`InitRallyPoint`), and
// refuses a unit past the level's limit.

#include "Engine/Simulation/Units/UnitCreation.h"

#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Movement/GridPartitionSystem.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Units/Loadout.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Simulation {
namespace {

// Units come into being in two steps: `SpawnUnit` makes the entity with its identity and pose, and
// `InitializeUnit` fills in the rest from the unit type. `CreateUnit` does both at once, while the
// enqueuing functions spawn now and queue the rest, so their callers receive an entity that is not
// yet initialised. `InitializeTroop` then ties a child to its parent, whose rally point must be
// set by that time. A morph runs `InitializeUnit` again with `reInit` set. `ApplyRemove` marks a
// unit as Removing, after which the initialising functions leave it alone.
template <typename IdOrName>
const UnitInfo& RequireType(const SimContext& sim, IdOrName key)
{
    // Tested first, so that an unused type ends in an exception that names it and the dereference
    // below always has a target.
    if (!sim.Data.UnitTypeData.Exists(key))
        throw std::invalid_argument(fmt::format("The level does not use the unit type <{}>.", key));
    return *sim.Data.UnitTypeData.Get(key);
}

// To be called only once `UnitExists` has passed, since it reads a component of the unit.
bool IsRemoving(const World& world, Entity unit)
{
    return world.Get<UnitStatsComponent>(unit).EntityState == EntityState::Removing;
}

template <typename... Ts>
void ResetToDefaults(World& world, Entity unit, const UnitInfo& type)
{
    ((world.Get<Ts>(unit) = type.GetComponent<Ts>()), ...);
}

void InitBody(World& world, Entity unit, const UnitInfo& type)
{
    // These are overwritten on a morph too, so health, mana and shield start again from the new
    // type's defaults.
    ResetToDefaults<UnitStatsComponent, UnitHealthComponent, UnitManaComponent, UnitShieldComponent, MovementComponent>(
        world, unit, type);
    // Has to follow the reset, which has just overwritten the state.
    world.Get<UnitStatsComponent>(unit).EntityState = EntityState::Normal;
    // Only the cost is taken over; the other fields of the component keep their values.
    world.Get<UnitValueComponent>(unit).UnitGoldCost = type.GetComponent<UnitValueComponent>().UnitGoldCost;
    world.Get<WaypointsMoveComponent>(unit) = {};
    // Turning starts from the present rotation, which must therefore be set before.
    world.Get<TurningComponent>(unit) = TurningComponent(world.Get<RotationComponent>(unit).Value(),
                                                         type.GetComponent<TurningComponent>().TurningSpeed);
}

/// Replaces the unit's AI of this kind by `fresh`, but for the `kept` fields. A morph keeps its centre too.
template <typename Ai, typename... Fields>
void ReplaceAi(World& world, Entity unit, Ai fresh, bool reInit, FVector Ai::*centre, Fields Ai::*... kept)
{
    Ai& ai = world.Get<Ai>(unit);
    // On first initialisation the centre is where the unit stands, so its position must be set
    // already.
    fresh.*centre = reInit ? ai.*centre : world.Get<PositionComponent>(unit).Value;
    fresh.IdleParams.CheckIdle = ai.IdleParams.CheckIdle;
    ((fresh.*kept = ai.*kept), ...);
    // Comes last, because `ai` refers to the live component and the kept fields are read from it
    // above.
    ai = fresh;
}

// Built from the definition: the catalogue's default is switched off for a type that names no AI, and a unit's is not.
void InitBehaviorComponentData(World& world, Entity unit, const UnitInfo& type, bool reInit)
{
    using Case = Views::BehaviorComponent::OneofBehaviorTypeOneofCase;
    using Td = TdBehaviorComponent;
    using Generic = GenericControllableUnitBehavior;
    const auto replaceTd = [&](const Td& fresh) {
        ReplaceAi(world, unit, fresh, reInit, &Td::DefenseAreaCenter, &Td::TargetEntity, &Td::EngageStatus,
                  &Td::FormationPartner, &Td::LastChildrenCount, &Td::AttackPosition, &Td::FollowUnitParams);
    };

    const Views::BehaviorComponent behavior = type.Proto.Components().Behavior();
    switch (behavior.OneofBehaviorTypeCase()) {
    // A type without an AI, or with one that does nothing, still gets the `Td` component, with
    // battle data from the unit's components rather than from the behaviour.
    case Case::None:
    case Case::DoNothing:
        return replaceTd(FromProto(behavior.BehaviorType(), type.Proto.Components().UnitBattleData()));
    case Case::TdTypes:
        return replaceTd(FromProto(behavior.TdTypes().BehaviorType(), behavior.TdTypes().UnitBattleData()));
    case Case::GenericControllableUnit:
        return ReplaceAi(world, unit, FromProto(behavior.GenericControllableUnit()), reInit, &Generic::LeashCenter,
                         &Generic::TargetEntity, &Generic::FollowUnitParams);
    case Case::Wander:
        return ReplaceAi(world, unit, FromProto(behavior.Wander()), reInit, &WanderBehavior::WanderCenter);
    }
}

/// Troops gather on the nearest road unless told otherwise.
void InitRallyPoint(SimContext& sim, Entity unit)
{
    FVector& offset = sim.World.Get<RallyPointComponent>(unit).RallyPointLocalPosition;
    const FVector position = sim.World.Get<PositionComponent>(unit).Value;
    // Zero stands for not set. The result is relative: a unit at (10, 0, 4) with the nearest road
    // point at (12, 0, 4) gets (2, 0, 0). A later initialisation finds that offset and keeps it.
    if (offset == FVector::zero)
        offset = sim.Data.WaypointsData.FindClosestPointOnRoad(position, true) - position;
}

} // namespace

UnitComponent UnitIdentity(const SimContext& sim, int unitTypeId, int playerId, int teamId)
{
    return {teamId, playerId, RequireType(sim, unitTypeId).TypeInfo()};
}

FVector SpawnPosition(const SimContext& sim, int unitTypeId, FVector2 ground)
{
    // The second ground coordinate becomes z, and the height comes from the type: ground (3, 7)
    // with a height of 2 gives (3, 2, 7).
    return {ground.x, RequireType(sim, unitTypeId).GetComponent<MovementComponent>().Height, ground.y};
}

void RequireRoomForUnit(const SimContext& sim)
{
    const World& world = sim.World;
    // A count of pages, a few hundred at the limit: cheap beside what making a unit costs.
    const int units = world.Count(Query().With<UnitComponent>()) + world.Count(Query().With<SimpleUnitMetaComponent>());
    // Asked before the new unit exists, so at one below the limit a last unit is still let in, and
    // at the limit none.
    if (units >= MaxUnits)
        throw LevelLimitError(
            fmt::format("The level would hold more than {} units, the most that a level may hold.", MaxUnits));
}

Entity SpawnUnit(SimContext& sim, const UnitComponent& unit, const FVector& position, const FQuaternion& rotation)
{
    // Checked before anything is made, so a refusal leaves no half-built entity behind. The
    // position is then used as given, so callers get the height from `SpawnPosition`.
    RequireRoomForUnit(sim);
    const Entity entity = CreateUnitEntity(sim.World);
    sim.World.Get<UnitComponent>(entity) = unit;
    sim.World.Get<PositionComponent>(entity) = PositionComponent(position);
    sim.World.Get<RotationComponent>(entity).SetValue(rotation);
    return entity;
}

void InitializeUnit(SimContext& sim, Entity unit, bool reInit)
{
    // A queued initialisation may run after its unit has been removed, and is then dropped
    // quietly.
    if (!UnitExists(sim.World, unit) || IsRemoving(sim.World, unit))
        return;
    const UnitInfo& type = RequireType(sim, sim.World.Get<UnitComponent>(unit).TypeId());
    InitBody(sim.World, unit, type);
    InitBehaviorComponentData(sim.World, unit, type, reInit);
    InitRallyPoint(sim, unit);
    InitWeaponData(sim, unit, type);
    InitAbilityData(sim, unit, type);
    // A morphing unit is in the grid already and is not announced as a spawn. The radius is read
    // after `InitBody` has set it, and the spawn event is queued before the passive behaviours are
    // applied, so that theirs come after it.
    if (!reInit) {
        sim.Grid->AddUnit(unit, sim.World.Get<PositionComponent>(unit).Value,
                          sim.World.Get<UnitStatsComponent>(unit).Radius());
        sim.Outbox.EnqueueActorEvent(UnitSpawnEvent(unit, sim.World.Get<UnitComponent>(unit)));
    }
    InitPassiveBehaviors(sim, unit, type, reInit);
    ApplyInitialTags(sim, unit, type);
    // Raised last, so that scripts meet a unit complete with weapons, abilities, behaviours and
    // tags.
    if (!reInit)
        sim.Scripts.Raise(&IScriptingSystem::OnUnitSpawn, unit);
}

void InitializeTroop(SimContext& sim, Entity troop, Entity parent)
{
    World& world = sim.World;
    // A troop that is being removed would never leave its parent's list again.
    if (!UnitExists(world, troop) || !UnitExists(world, parent) || IsRemoving(world, troop))
        return;
    world.Buffer<ChildrenEntityBufferElement>(parent).push_back({troop});
    // Turned into a world position once, here: a parent at (10, 0, 4) with an offset of (2, 0, 0)
    // gives (12, 0, 4). The troop stores that point, so a later change of the parent's offset does
    // not reach it through this value.
    const FVector rallyPoint =
        world.Get<PositionComponent>(parent).Value + world.Get<RallyPointComponent>(parent).RallyPointLocalPosition;
    world.Get<ChildrenComponent>(troop) = ChildrenComponent(rallyPoint, parent);
}

Entity CreateUnit(SimContext& sim, std::string_view unitTypeName, int playerId, int teamId, const FVector& position,
                  const FQuaternion& rotation)
{
    const int typeId = RequireType(sim, unitTypeName).Id;
    // Only x and z of the given position count; its y is replaced by the type's height.
    const Entity unit = SpawnUnit(sim, UnitIdentity(sim, typeId, playerId, teamId),
                                  SpawnPosition(sim, typeId, position.xz()), rotation);
    InitializeUnit(sim, unit, false);
    return unit;
}

Entity CreateChildUnit(SimContext& sim, Entity parent, std::string_view unitTypeName, const FVector& position,
                       const FQuaternion& rotation)
{
    const UnitComponent& owner = sim.World.Get<UnitComponent>(parent);
    const Entity child = CreateUnit(sim, unitTypeName, owner.PlayerId, owner.TeamId, position, rotation);
    // The child has been fully initialised by now, so its spawn event reaches scripts before it is
    // linked to the parent.
    InitializeTroop(sim, child, parent);
    return child;
}

Entity EnqueueSpawnUnitAction(SimContext& sim, const UnitComponent& unit, FVector2 position,
                              const FQuaternion& rotation)
{
    const Entity entity = SpawnUnit(sim, unit, SpawnPosition(sim, unit.TypeId(), position), rotation);
    EnqueueInitUnitAction(sim, entity);
    return entity;
}

Entity EnqueueSpawnChildUnitAction(SimContext& sim, Entity parent, const UnitComponent& unit, FVector2 position)
{
    const Entity child = EnqueueSpawnUnitAction(sim, unit, position);
    // Queued after the child's own initialisation, which `EnqueueSpawnUnitAction` has just
    // enqueued.
    EnqueueInitChildUnitAction(sim, child, parent);
    return child;
}

void EnqueueInitUnitAction(SimContext& sim, Entity unit)
{
    EnqueueAction(sim, {.Type = ActionType::InitializeUnit, .Entity = unit});
}

void EnqueueInitChildUnitAction(SimContext& sim, Entity troop, Entity parent)
{
    EnqueueAction(sim, {.Type = ActionType::InitChildren, .Entity = troop, .ParentEntity = parent});
}

void InitUnitStatsComponentData(SimContext& sim, Entity unit, const UnitStatsComponent& stats)
{
    auto& current = sim.World.Get<UnitStatsComponent>(unit);
    const UnitStatsComponent old = std::exchange(current, stats);
    // The state survives the exchange, or a unit under removal would look normal again and could
    // be removed twice.
    current.EntityState = old.EntityState;
    current.RadiusModifier = old.RadiusModifier;
}

void ApplyRemove(SimContext& sim, Entity unit, bool immediately)
{
    World& world = sim.World;
    // A second removal of the same unit does nothing, so scripts and actors hear of it once.
    if (!UnitExists(world, unit) || IsRemoving(world, unit))
        return;
    // A unit without a parent has no list to be taken from, and the lookup then yields null.
    if (auto* troops = world.TryBuffer<ChildrenEntityBufferElement>(world.Get<ChildrenComponent>(unit).Parent))
        std::erase_if(*troops, [&](ChildrenEntityBufferElement troop) { return troop.ChildUnit == unit; });
    // Set before scripts are told: a script that removes the same unit again ends at the check
    // above instead of recursing.
    world.Get<UnitStatsComponent>(unit) = {.EntityState = EntityState::Removing};
    sim.Scripts.Raise(&IScriptingSystem::OnUnitRemoved, unit);
    // Stack entities are separate from the unit and would outlive it if not destroyed one by one.
    for (const PassiveBehaviorBufferElement& buff : world.Buffer<PassiveBehaviorBufferElement>(unit))
        sim.ActionBarrier.Destroy(buff.StackBufferEntity);
    // The unit's identity is still read below, so this relies on the barrier destroying it later
    // and not at once.
    sim.ActionBarrier.Destroy(unit);
    const UnitComponent& identity = world.Get<UnitComponent>(unit);
    sim.Outbox.EnqueueActorEvent(immediately ? UnitRemoveImmediatelyEvent(unit, identity)
                                             : UnitRemoveEvent(unit, identity));
}

} // namespace ZEVO::Engine::Simulation
