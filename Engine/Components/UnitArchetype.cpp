// Makes the entity of a full unit with every component it will ever have (`CreateUnitEntity`); a unit's type and start
// are set in Engine/Simulation/Units/UnitCreation.cpp (`InitializeUnit`).

#include "Engine/Components/UnitArchetype.h"

namespace ZEVO::Engine::Components {
namespace {

// One component list feeds both creation and query, so the two cannot drift apart: a type added to
// `UnitArchetype` is put on each new unit and required by `UnitQuery` at once.
template <typename... Ts>
struct Archetype {
    static Entity Create(World& world) { return world.Create<Ts...>(); }
    static Query All() { return Query().With<Ts...>(); }
};

using UnitArchetype =
    Archetype<PositionComponent, RotationComponent, TurningComponent, UnitComponent, UnitStatsComponent,
              UnitHealthComponent, UnitManaComponent, UnitShieldComponent, DamageStatsComponent,
              UnitPropertyModifierComponent, SelectableComponent, WeaponComponent, AbilityComponent,
              DynamicBuffer<PassiveBehaviorBufferElement>, GenericControllableUnitBehavior, WanderBehavior,
              TdBehaviorComponent, RallyPointComponent, DynamicBuffer<AbilityBufferElement>,
              DynamicBuffer<ChildrenEntityBufferElement>, DynamicBuffer<UnitCommandBufferElement>,
              DynamicBuffer<WeaponBufferElement>, DynamicBuffer<UnitTagBufferElement>, UnitTagComponent,
              ChildrenComponent, UnitAttachStateComponent, UnitValueComponent, MoverComponent, MovementComponent,
              WaypointsMoveComponent, DynamicBuffer<PathfindingWayPoints>, PathfindingStateComponent, RvoComponent,
              DynamicBuffer<MoverMotionOverlay>, InterpolationInitializationData>;

} // namespace

Entity CreateUnitEntity(World& world)
{
    // The components get no values here, so `UnitStatsComponent::EntityState` starts as
    // `Uninitialized` and `Alive` is false until the unit is set up.
    return UnitArchetype::Create(world);
}

Query UnitQuery()
{
    // Matches by the presence of components, not by their values, so dead units and those not yet
    // set up are found too; a walk that wants living ones has to test `Alive`.
    return UnitArchetype::All();
}

} // namespace ZEVO::Engine::Components
