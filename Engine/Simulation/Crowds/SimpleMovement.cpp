// How simple units move, in frame order. `SimpleForcedMovementSystem` moves a unit that a push has struck (knock-back);
// the push is given by an effect (`ApplyEffectSimpleForce`, Movers/PlacementEffects.cpp) or by a contact
// (CollisionSystem.cpp).

#include "Engine/Simulation/Crowds/SimpleMovement.h"

#include "Engine/Components/Transform.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Crowds/SimpleUnits.h"
#include "Engine/Simulation/Movement/GroundPoints.h"

namespace ZEVO::Engine::Simulation {
namespace {

using namespace SimpleComponents;
using namespace SimpleTags;
using Platform::Navigation::RvoAgent;

/// Degrees per second.
constexpr FP TurningSpeed = 900;
// The point is set anew from the unit's position in each update, so it stays ahead and is not
// reached.
constexpr FP DirectionTargetDistance = 10;
constexpr int MaxNeighbours = 5;

// The edges count as inside. The point is a ground position, so its `y` is the world's z.
bool Contains(const Data::FRect& bounds, FVector2 point)
{
    return bounds.X <= point.x && point.x <= bounds.X + bounds.Width && bounds.Y <= point.y &&
           point.y <= bounds.Y + bounds.Height;
}

} // namespace

void SimpleMovementTargetingSystem::OnDeterministicUpdate()
{
    // When the followed entity has no position any more, the location stays as it was, and the
    // unit heads for the last known point.
    m_world.Each([&](Entity, const UnitTarget& target, LocationTarget& location) {
        if (const auto* const position = m_world.TryGet<PositionComponent>(target.UnitEntity))
            location.Location = position->Value;
    });
    m_world.Each(Query().Without<UnitTarget>(), [](Entity, const DirectionTarget& target,
                                                   const PositionComponent& position, LocationTarget& location) {
        location.Location = position.Value + target.Direction * DirectionTargetDistance;
    });
}

SimpleModifierSystem::SimpleModifierSystem(SimContext& sim) : SimSystem(sim, "SimpleModifierSystem")
{
    AddQuery(Query().With<Movement, Platform::DynamicBuffer<MovementSpeedModifier>>());
}

void SimpleModifierSystem::OnDeterministicUpdate()
{
    m_world.Each([&](Entity, Movement& movement, Platform::DynamicBuffer<MovementSpeedModifier>& modifiers) {
        // Starts from the base speed each time; otherwise the modifiers would pile up from frame
        // to frame.
        movement.ModifiedMaxSpeed = movement.MaxSpeed;
        for (std::size_t i = 0; i < modifiers.size();) {
            // A modifier still counts in the frame in which it runs out.
            movement.ModifiedMaxSpeed = modifiers[i].Modifier.Apply(movement.ModifiedMaxSpeed);
            if ((modifiers[i].Duration -= m_clock.ScaledDeltaTime) > 0) {
                ++i;
            } else {
                // The last modifier fills the gap, and `i` stays put so that it gets its turn too.
                // If the first of A, B and C runs out, the list becomes C, B and goes on with C.
                modifiers[i] = modifiers.back();
                modifiers.pop_back();
            }
        }
    });
}

// Keeps `m_agentEntities` in step with the simulator: the entry at an index must be the unit of
// the agent at that index. A new unit is appended to both. On removal the list moves its last
// entry into the gap, and the agents must be moved the same way, or units would steer by each
// other's results.
void SimpleLocalAvoidanceSystem::UpdateAgents()
{
    m_world.Each(Query().With<NeedRvoAgent>().Without<HasRvoAgent>(),
                 [&](Entity unit, const PositionComponent& position, const CollisionComponent& collision) {
                     RvoAgent& agent = m_rvoSimulator.AddAgent(ToGround(position.Value));
                     agent.MaxNeighbours = MaxNeighbours;
                     agent.Radius = FMath::Max(collision.Radius, 0).AsFloat();
                     m_agentEntities.push_back(unit);
                     m_world.Add<HasRvoAgent>(unit);
                 });
    for (std::size_t i = 0; i < m_agentEntities.size();) {
        if (m_world.Has<PositionComponent>(m_agentEntities[i])) {
            ++i;
        } else {
            m_rvoSimulator.RemoveAgent(i);
            m_agentEntities[i] = m_agentEntities.back();
            m_agentEntities.pop_back();
        }
    }
}

void SimpleLocalAvoidanceSystem::OnDeterministicUpdate()
{
    // Must come before the span is taken, since adding and removing agents changes what it covers.
    // Both loops below rely on the same indices.
    UpdateAgents();
    const std::span<RvoAgent> agents = m_rvoSimulator.Agents();
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Entity unit = m_agentEntities[i];
        if (const auto* const movement = m_world.TryGet<Movement>(unit)) {
            agents[i].Position = ToGround(m_world.Get<PositionComponent>(unit).Value);
            agents[i].Target = ToGround(m_world.Get<LocationTarget>(unit).Location);
            agents[i].DesiredSpeed = movement->ModifiedMaxSpeed.AsFloat();
            // Leaves room above the wanted speed: 5 gives a limit of 6.
            agents[i].MaxSpeed = agents[i].DesiredSpeed * 1.2f;
        }
    }

    // Runs once, after the inputs of all moving units are written, so that agents avoid each
    // other's positions of this frame and not a mix of old and new.
    m_rvoSimulator.Step(m_clock.ScaledDeltaTime.AsFloat());

    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Entity unit = m_agentEntities[i];
        if (auto* const movement = m_world.TryGet<Movement>(unit)) {
            // Only the avoidance works in floats: its point comes back as fixed point, at the unit's own height, and
            // the velocity is worked out from there.
            const FVector& position = m_world.Get<PositionComponent>(unit).Value;
            FVector target = FromGround(agents[i].CalculatedTargetPoint);
            target.y = position.y;
            movement->CalculatedVelocity = (target - position).normalized() * FP::FromFloat(agents[i].CalculatedSpeed);
        }
    }
}

SimpleTurningSystem::SimpleTurningSystem(SimContext& sim) : SimSystem(sim, "SimpleTurningSystem")
{
    AddQuery(LivingSimpleUnits().With<Movement, RotationComponent>());
}

void SimpleTurningSystem::OnDeterministicUpdate()
{
    // At 30 frames per second this is 30 degrees a frame, so turning right around takes 6 frames.
    const FP maxTurn = TurningSpeed * m_clock.ScaledDeltaTime;
    m_world.Each(LivingSimpleUnits(), [&](Entity, const Movement& movement, RotationComponent& rotation) {
        const FQuaternion ahead = FQuaternion::LookRotation(movement.CalculatedVelocity);
        rotation.SetValue(FQuaternion::RotateTowards(rotation.Value(), ahead, maxTurn));
    });
}

SimpleForcedMovementSystem::SimpleForcedMovementSystem(SimContext& sim) : SimSystem(sim, "SimpleForcedMovementSystem")
{
    AddQuery(Query().With<ForcedMovement, PositionComponent>());
}

void SimpleForcedMovementSystem::OnDeterministicUpdate()
{
    const FP deltaTime = m_clock.ScaledDeltaTime;
    m_world.Each([&](Entity unit, ForcedMovement& forced, PositionComponent& position) {
        const auto* const mass = m_world.TryGet<Mass>(unit);
        // The frame that ends a push still pushes.
        if (forced.Duration <= 0 || (mass && mass->Value < FP::Epsilon))
            m_sim.EndOfFrame.Remove<ForcedMovement>(unit);
        const FVector push = (position.Value - forced.Center).normalized() * forced.Force;
        // The force acts as a speed, divided by the mass if there is one. A force of 12 on a mass
        // of 3 moves the unit 0.4 in 0.1 seconds, and 1.2 without a mass. The direction includes
        // height, so a centre below the unit also raises it.
        position.Value += (mass ? push / mass->Value : push) * deltaTime;
        // A negative factor weakens the push over time. Nothing stops the force at 0; below it,
        // the unit is drawn toward the centre.
        forced.Force += forced.Factor * deltaTime;
        forced.Duration -= deltaTime;
    });
}

SimpleForcedVerticalMovementSystem::SimpleForcedVerticalMovementSystem(SimContext& sim)
    : SimSystem(sim, "SimpleForcedVerticalMovementSystem")
{
    AddQuery(Query().With<ForcedVerticalMovement>().Without<Dying>());
    AddQuery(Query().With<Dying, PositionComponent, ForcedVerticalMovement>());
}

void SimpleForcedVerticalMovementSystem::OnDeterministicUpdate()
{
    const FP deltaTime = m_clock.ScaledDeltaTime;
    m_world.Each([&](Entity unit, ForcedVerticalMovement& lift, PositionComponent& position) {
        const bool dying = m_world.Has<Dying>(unit);
        if (dying) {
            position.Value.y += lift.Speed * deltaTime;
            lift.Duration -= deltaTime;
            lift.Speed += lift.Acceleration * deltaTime;
        }
        // On a living unit, a lift meant for the killing blow is dropped as soon as it is seen
        // here, so it works just when the unit is dying by then. Other lifts wait on the unit,
        // unused, until it dies.
        if (dying ? lift.Duration < 0 : lift.OnlyTriggerWhenKilled)
            m_sim.EndOfFrame.Remove<ForcedVerticalMovement>(unit);
    });
}

SimpleMoveSystem::SimpleMoveSystem(SimContext& sim) : SimSystem(sim, "SimpleMoveSystem")
{
    AddQuery(LivingSimpleUnits().With<Movement, PositionComponent>());
}

void SimpleMoveSystem::OnDeterministicUpdate()
{
    const std::optional<Data::FRect> bounds = m_sim.Data.PlaygroundBounds;
    m_world.Each(LivingSimpleUnits(), [&](Entity unit, const Movement& movement, PositionComponent& position) {
        position.Value += movement.CalculatedVelocity * m_clock.ScaledDeltaTime;
        // Tested after the step, so a unit is removed in the frame that takes it out. Without
        // bounds it can go anywhere.
        if (bounds && !Contains(*bounds, position.xz()))
            RemoveSimpleUnit(m_sim, unit);
    });
}

} // namespace ZEVO::Engine::Simulation
