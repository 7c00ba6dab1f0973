// Finds units for scripts; see UnitQueries.h.

#include "Engine/Simulation/Units/UnitQueries.h"

#include "Engine/Components/Movement.h"
#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/Transform.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Answers questions about units by walking the world's components and keeping what passes a test.
// The searches by name, player and team share one walk that gathers matching entities into a list
// of their own, and a name is first turned into a type id so that the walk compares numbers. The
// searches for one unit pick from such a list. The remaining functions look at a given unit,
// count, or test a circle against the others, and nothing here changes the world.
template <typename Identity, typename Test>
std::vector<Entity> FindWhere(const World& world, Test test)
{
    std::vector<Entity> found;
    world.Each([&](Entity entity, const Identity& identity) {
        if (test(identity))
            found.push_back(entity);
    });
    return found;
}

/// Nothing for a type that the level does not use.
std::optional<int> TypeIdOf(const SimContext& sim, std::string_view name)
{
    const Data::UnitInfo* type = sim.Data.UnitTypeData.TryGet(name);
    return type ? std::optional(type->Id) : std::nullopt;
}

} // namespace

std::vector<Entity> FindUnitsByName(const SimContext& sim, std::string_view unitTypeName)
{
    const std::optional<int> typeId = TypeIdOf(sim, unitTypeName);
    // For an unknown name `typeId` is empty and equals no unit's id, so the result is an empty
    // list and not an error.
    return FindWhere<UnitComponent>(sim.World, [&](const UnitComponent& unit) { return unit.TypeId() == typeId; });
}

Entity FindUnitByName(const SimContext& sim, std::string_view unitTypeName)
{
    const std::vector<Entity> units = FindUnitsByName(sim, unitTypeName);
    return units.empty() ? Entity::Null : units.front();
}

Entity FindUnitAtPositionByName(const SimContext& sim, std::string_view unitTypeName, float x, float z)
{
    const FVector2 point(FP::FromFloat(x), FP::FromFloat(z));
    Entity nearest;
    FP least;
    for (const Entity unit : FindUnitsByName(sim, unitTypeName)) {
        const FP distance = (sim.World.Get<PositionComponent>(unit).xz() - point).sqrMagnitude();
        // The null test must come first, since `least` holds no distance until a unit is taken.
        // Squared distances rank like real ones: of 9, 4 and 4 the second unit wins, as an equal
        // distance does not replace it.
        if (!nearest || distance < least) {
            nearest = unit;
            least = distance;
        }
    }
    return nearest;
}

std::vector<Entity> FindUnitsByPlayerId(const SimContext& sim, int playerId, bool includeMissileUnits)
{
    return FindWhere<UnitComponent>(sim.World, [&](const UnitComponent& unit) {
        return unit.PlayerId == playerId && (includeMissileUnits || unit.UnitType() != UnitType::Missile);
    });
}

std::vector<Entity> FindUnitsByTeamId(const SimContext& sim, int teamId)
{
    return FindWhere<UnitComponent>(sim.World, [&](const UnitComponent& unit) {
        return unit.TeamId == teamId && unit.UnitType() != UnitType::Missile;
    });
}

std::vector<Entity> FindSimpleUnitsByName(const SimContext& sim, std::string_view unitTypeName)
{
    const std::optional<int> typeId = TypeIdOf(sim, unitTypeName);
    return FindWhere<SimpleUnitMetaComponent>(sim.World, [&](const auto& unit) { return unit.TypeId == typeId; });
}

std::vector<Entity> FindSimpleUnitsByPlayerId(const SimContext& sim, int playerId)
{
    return FindWhere<SimpleUnitMetaComponent>(sim.World, [&](const auto& unit) { return unit.PlayerId == playerId; });
}

int GetUnitCount(const SimContext& sim)
{
    // No type or owner is left out, so missiles count here.
    return sim.World.Count(Query().With<UnitComponent>());
}

bool IsUnitSelected(const SimContext& sim, Entity unit)
{
    const auto* selectable = sim.World.TryGet<SelectableComponent>(unit);
    return selectable && selectable->State == SelectableState::Selected;
}

bool IsUnitMoving(const SimContext& sim, Entity unit)
{
    const auto* movement = sim.World.TryGet<MovementComponent>(unit);
    return movement && IsMoving(movement->AnimationState);
}

bool UnitCollisionTestCircleCircle(const SimContext& sim, Entity unit, const FVector& targetPosition)
{
    const FP radius = sim.World.Get<UnitStatsComponent>(unit).Radius();
    bool free = true;
    sim.World.Each([&](Entity other, const UnitStatsComponent& stats, const PositionComponent& position) {
        // The unit would otherwise collide with itself. A radius of 0 marks something that takes
        // up no room.
        if (other == unit || stats.Radius() <= 0 || stats.UnitState.SuppressCollision)
            return;
        const FP reach = radius + stats.Radius();
        // Touching counts as a collision: radii 1 and 2 give a reach of 3, and at distance 3 the
        // test 9 > 9 fails. Height plays no part.
        free = free && (position.xz() - targetPosition.xz()).sqrMagnitude() > reach * reach;
    });
    return free;
}

} // namespace ZEVO::Engine::Simulation
