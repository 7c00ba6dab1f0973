// Makes, configures, kills and removes simple units; see SimpleUnits.h.

#include "Engine/Simulation/Crowds/SimpleUnits.h"

#include "Engine/Components/Transform.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Units/UnitCreation.h"

namespace ZEVO::Engine::Simulation {

using namespace SimpleComponents;

// Builds the whole unit in one creation and then adds its collision parts, so the caller may use
// the returned entity straight away.
Entity CreateSimpleUnit(SimContext& sim, int playerId, const SimpleUnitOptions& unitOptions,
                        const CollisionOptions& collisionOptions, const FVector& position, const FQuaternion& rotation,
                        const FVector& velocity)
{
    // Asked before anything is made, so that an exception here leaves no half-built unit behind.
    RequireRoomForUnit(sim);
    // An unknown type name does not stop the creation; the unit then gets type id 0.
    const auto* const type = sim.Data.UnitTypeData.Get(unitOptions.TypeName);
    const FP health = FP::FromFloat(unitOptions.MaxHealth);
    // The velocity is split into a speed and a direction: (3, 0, 4) gives a MaxSpeed of 5 and the
    // direction (0.6, 0, 0.8). Health starts full, and the loot id stays 0 until AddLootData picks
    // another.
    const Entity unit = sim.World.Create(
        SimpleUnitMetaComponent{playerId, playerId, type ? type->Id : 0}, PositionComponent(),
        RotationComponent(rotation), UnitAttachStateComponent(), InterpolationInitializationData(),
        Movement{.MaxSpeed = velocity.magnitude(), .CalculatedVelocity = velocity},
        DirectionTarget{velocity.normalized()}, LocationTarget(), Platform::DynamicBuffer<MovementSpeedModifier>(),
        Health{health, health}, SimpleLootComponent{.DropRate = FP::FromFloat(unitOptions.DropRate)});
    sim.World.Get<PositionComponent>(unit).Value = position;
    SetCollisionComponentData(sim, unit, collisionOptions);
    return unit;
}

void SetCollisionComponentData(SimContext& sim, Entity unit, const CollisionOptions& options)
{
    // The signed masks are taken over bit for bit, so -1 becomes a mask with all 32 bits set.
    sim.World.Add(unit, CollisionComponent{FP::FromFloat(options.Radius),
                                           {static_cast<std::uint32_t>(options.BelongsToLayerMask),
                                            static_cast<std::uint32_t>(options.CollidesWithLayerMask)}});
    sim.World.Add(unit, CollisionEffects());
    // This buffer is what makes a unit damageable: ApplyEffectSimpleDamage skips a target that has
    // none.
    if (options.TakeDamage)
        sim.World.AddBuffer<ReceivedDamage>(unit);
    if (options.UseRvoAgent)
        sim.World.Add<SimpleTags::NeedRvoAgent>(unit);
}

void SetSimpleHealthComponentData(SimContext& sim, Entity unit, const SimpleHealthOptions& options)
{
    // With a Max of 50, a Value of 20 gives 20 of 50, and a Value of 0 gives 50 of 50.
    sim.EndOfFrame.Add(
        unit, Health{FP::FromFloat(options.Value > 0 ? options.Value : options.Max), FP::FromFloat(options.Max)});
    // A unit made without TakeDamage can be hit from the next frame on, since it gets the buffer
    // here.
    sim.EndOfFrame.AddBuffer<ReceivedDamage>(unit);
}

void SetCollisionDamageApplierComponentData(SimContext& sim, Entity unit, const CollisionDamageApplierOptions& options)
{
    sim.EndOfFrame.Add(
        unit, CollisionDamageApplier{FP::FromFloat(options.DealDamageValue), options.Timing, options.Cooldown});
}

void SetCollisionForceApplierComponentData(SimContext& sim, Entity unit, const CollisionForceApplierOptions& options)
{
    const ForcedMovement push{.Force = FP::FromFloat(options.Force),
                              .Factor = FP::FromFloat(options.Factor),
                              .Duration = FP::FromFloat(options.Duration)};
    // The timing is fixed to the start of a contact; only the damage applier lets its caller
    // choose one.
    sim.EndOfFrame.Add(unit, CollisionForceApplier{push, CollisionTiming::OnStart});
}

void SetCollisionStatsApplierComponentData(SimContext& sim, Entity unit, const CollisionStatsApplierOptions& options)
{
    // PlayerId is left at its default, because the player who will touch the unit is not known
    // yet.
    const PlayerStatsUpdate update{.StatsId = options.StatsId, .Delta = FP::FromFloat(options.DeltaValue)};
    sim.EndOfFrame.Add(unit, CollisionStatsApplier{update, CollisionTiming::OnStart});
}

void SetCollisionDestroySelfComponentData(SimContext& sim, Entity unit)
{
    sim.EndOfFrame.Add<CollisionDestroySelf>(unit);
}

void SetUnitMass(SimContext& sim, Entity unit, FP massValue)
{
    sim.EndOfFrame.Add(unit, Mass{massValue});
}

// Each of the three move target setters writes a component of its own and leaves the other two as
// they are. Units are created with a direction and a location target, but without a unit target.
void SetSimpleUnitMoveTargetUnit(SimContext& sim, Entity unit, Entity targetUnit)
{
    sim.EndOfFrame.Add(unit, UnitTarget{targetUnit});
}

void SetSimpleUnitMoveTargetLocation(SimContext& sim, Entity unit, const FVector& location)
{
    sim.EndOfFrame.Add(unit, LocationTarget{location});
}

void SetSimpleUnitMoveTargetDirection(SimContext& sim, Entity unit, const FVector& direction)
{
    sim.EndOfFrame.Add(unit, DirectionTarget{direction});
}

// Only tags the unit. As the tag is not Dying, SimpleLootSystem does not roll for loot, unlike
// after KillSimpleUnit.
void RemoveSimpleUnit(SimContext& sim, Entity unit)
{
    sim.EndOfFrame.Add<SimpleTags::Removing>(unit);
}

// The tag arrives at the end of the frame, so until then the unit still counts as living;
// afterwards SimpleLootSystem finds it by this tag.
void KillSimpleUnit(SimContext& sim, Entity unit)
{
    sim.EndOfFrame.Add<SimpleTags::Dying>(unit);
}

// Names no component that an entity must have, so a caller has to add those it needs. A unit
// killed in this frame is still selected until the frame ends.
Query LivingSimpleUnits()
{
    return Query().Without<SimpleTags::Dying, SimpleTags::Removing>();
}

} // namespace ZEVO::Engine::Simulation
