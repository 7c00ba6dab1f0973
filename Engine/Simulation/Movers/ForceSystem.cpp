// Decides how long a force lasts (a duration of 0 or less: until it is removed) and pushes or pulls the units that
// stand inside its area. A push that a hit gives a unit (knock-back) moves it in
// Crowds/SimpleMovement.cpp (`SimpleForcedMovementSystem`).

#include "Engine/Simulation/Movers/ForceSystem.h"

#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Effects/EffectCall.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Movement/GridPartitionSystem.h"
#include "Engine/Simulation/Ports/Outbox.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Sizes are the fixed value plus the sum of the expressions, worked out once at creation, so the
// area does not change size during the force's life. An effect with neither shape keeps
// `Type::None`, for which `SearchForUnits` finds no units.
ForceArea MakeArea(const EffectCall& call, Views::EffectForce effect)
{
    using Shape = Views::AreaSearchType::OneofAreaSearchTypeOneofCase;
    const Views::AreaSearchType shape = effect.SearchArea();
    ForceArea area{.SearchFilter = Data::ToUnitFilter(effect.SearchFilter())};
    if (shape.OneofAreaSearchTypeCase() == Shape::Rectangle) {
        area.SearchType = ForceArea::Type::Rectangle;
        area.Width = FP::FromDouble(shape.Rectangle().Width()) + call.Sum(shape.Rectangle().WidthExpressions());
        area.Length = FP::FromDouble(shape.Rectangle().Length()) + call.Sum(shape.Rectangle().LengthExpressions());
    } else if (shape.OneofAreaSearchTypeCase() == Shape::Circle) {
        area.SearchType = ForceArea::Type::Circle;
        area.Radius = FP::FromDouble(shape.Circle().Radius()) + call.Sum(shape.Circle().RadiusExpressions());
    }
    return area;
}

// The first source that gives an answer wins: world facing, the direction between the two offset
// points, the facing of the unit at the start point, the source's rotation, then the caster's. If
// all of them fail, the force faces along the world axes.
FQuaternion UnadjustedFacing(const EffectCall& call, Views::EffectForce effect)
{
    if (effect.WorldFacing())
        return FQuaternion::identity;
    if (const std::optional<FQuaternion> facing = call.Facing(effect.OffsetStart(), effect.OffsetEnd()))
        return *facing;
    if (const Data::Resolved<Entity> unit = call.Unit(effect.OffsetStart()))
        return call.Sim.World.Get<RotationComponent>(*unit).Value();
    return call.SourceRotation().value_or(call.CasterRotation().value_or(FQuaternion::identity));
}

ForceComponent MakeForce(const EffectCall& call, const Target& anchor)
{
    using Case = Views::EffectForce::OneofForceTypeOneofCase;
    const World& world = call.Sim.World;
    const Views::EffectForce effect = call.Proto().Force();
    FQuaternion facing = UnadjustedFacing(call, effect);
    // Multiplying on the right turns the force about its own upright axis, not the world's.
    if (effect.FacingAdjustment() != 0)
        facing = facing * FQuaternion::Euler(0, FP::FromDouble(effect.FacingAdjustment()), 0);

    ForceComponent force{.EffectId = call.Effect.Id,
                         .Location = anchor,
                         .ForceArea = MakeArea(call, effect),
                         .Duration = FP::FromDouble(effect.Duration()) + call.Sum(effect.DurationExpressions()),
                         .LastPosition = anchor.GetLocation(world),
                         .LastRotation = facing,
                         .RotationOffset = FQuaternion::identity,
                         .Caster = call.Caster,
                         .Source = call.Source,
                         .DebugDraw = effect.DebugDraw()};
    // Stores how far the force is turned from its anchor, so that `FollowAnchor` can rebuild the
    // facing as the unit turns. With a unit at a yaw of 30 and a force at 90 the offset is 60;
    // when the unit turns to 50, the force faces 110.
    if (anchor.IsUnit())
        force.RotationOffset = facing * FQuaternion::Inverse(world.Get<RotationComponent>(anchor.Entity).Value());
    // With neither case the kind stays `None`: the force runs its time but `ApplyForce` moves
    // nothing.
    if (effect.OneofForceTypeCase() == Case::Direction) {
        force.ForceType = ForceComponent::Kind::Direction;
        force.DirectionOffset = FP::FromDouble(effect.Direction().DirectionOffset());
    } else if (effect.OneofForceTypeCase() == Case::Center) {
        force.ForceType = ForceComponent::Kind::Center;
        force.DirectionOffset = FP::FromDouble(effect.Center().DirectionOffset());
    }
    return force;
}

/// The way that is `along` for the force's facing turned by its offset.
FVector Turned(const ForceComponent& force, const FVector& along)
{
    return force.LastRotation * FQuaternion::Euler(0, force.DirectionOffset, 0) * along;
}

FVector CentreStep(const ForceComponent& force, FP deltaTime, const FVector& position, FP speed)
{
    const FP offset = force.DirectionOffset * FP::Deg2Rad;
    const FP inward = FP::Cos(offset);
    const FVector toCentre = (force.LastPosition - position).x0z();
    const FP distance = toCentre.magnitude();
    // On the centre itself there is no direction to take. A pull leaves the unit there, and a push
    // sends it off by the force's facing: at offset 180, back turned by 180 is forward. Leaving
    // here also keeps the division by the distance below from meeting zero.
    if (distance == 0)
        return inward < 0 ? toCentre + Turned(force, FVector::back) * speed * deltaTime : FVector();

    const FP radial = inward * speed * deltaTime;
    // A pull that would reach the centre stops on it. With 0.3 left and an inward step of 0.5 the
    // unit moves 0.3; otherwise it would swing from side to side.
    if (radial >= distance)
        return toCentre;
    // Arc length divided by radius gives the angle in radians, so at the same speed units near the
    // centre turn through a larger angle than those far out.
    const FP angle = FP::Sin(offset) * speed * deltaTime / distance;
    // The bracket is the way to the centre after the inward step. Turning it and subtracting it
    // from the old way leaves the movement itself.
    return toCentre - FQuaternion::Euler(0, angle * FP::Rad2Deg, 0) * (toCentre - toCentre.normalized() * radial);
}

} // namespace

// Both kinds drop the height, so `position.y` stays as it was.
void ForceComponent::ApplyForce(FP deltaTime, FVector& position, FP speed) const
{
    if (ForceType == Kind::Direction)
        position += (Turned(*this, FVector::forward) * speed * deltaTime).x0z();
    else if (ForceType == Kind::Center)
        position += CentreStep(*this, deltaTime, position, speed).x0z();
}

ForceSystem::ForceSystem(SimContext& sim) : SimSystem(sim, "ForceSystem")
{
    // So a frame without a force takes no draw for the validators from the game's generator.
    AddQuery(Query().With<ForceComponent>());
}

void ForceSystem::OnDeterministicUpdate()
{
    // All forces of the frame share one evaluator.
    Data::ValidateValidatorJob job = MakeValidatorJob(m_sim);
    m_world.Each([&](Entity entity, ForceComponent& force) {
        // Time is added first and the end is tested last, so a force still acts in the frame in
        // which it ends. A duration of 1 with frames of 0.25 gives four steps, and a duration
        // shorter than one frame still gives one.
        force.Elapsed += m_clock.ScaledDeltaTime;
        FollowAnchor(force);
        SearchForUnits(force);
        MoveUnits(force, job);
        if (force.Duration > 0 && force.Elapsed >= force.Duration)
            m_finished.push_back(entity);
    });
    // Ended forces are destroyed after the loop, so that `Each` does not walk over entities while
    // they are being removed.
    for (const Entity entity : m_finished)
        m_world.Destroy(entity);
    m_finished.clear();
}

void ForceSystem::FollowAnchor(ForceComponent& force) const
{
    const Entity anchor = force.Location.Entity;
    if (force.Location.IsUnit() && m_world.Has<PositionComponent, RotationComponent>(anchor)) {
        force.LastPosition = m_world.Get<PositionComponent>(anchor).Value;
        force.LastRotation = m_world.Get<RotationComponent>(anchor).Value() * force.RotationOffset;
    } else {
        // From here on the force stays at the last position and facing that it took from its unit.
        // The change is permanent, since later frames no longer see a unit anchor.
        force.Location.Type = TargetType::Location;
    }
}

void ForceSystem::SearchForUnits(const ForceComponent& force)
{
    constexpr auto Mode = Views::DistanceCheckModes::CheckClosestEdge;
    const ForceArea& area = force.ForceArea;
    const FVector& centre = force.LastPosition;
    const FVector forward = force.LastRotation * FVector::forward;
    // The list is shared by all forces. Without this, a force would also move the units found for
    // the one before it, and `MoveUnits` must run before the next search.
    m_units.clear();
    if (area.SearchType == ForceArea::Type::Rectangle) {
        m_sim.Grid->View().GetUnitsInRectangle(centre, forward, area.Width, area.Length, 0, 0, Mode, m_units);
        if (force.DebugDraw)
            m_sim.Outbox.Draw(DebugDrawCommand::Rectangle(centre, forward, area.Width, area.Length));
    } else if (area.SearchType == ForceArea::Type::Circle) {
        m_sim.Grid->View().GetUnitsInCircle(centre, area.Radius, Mode, m_units);
        if (force.DebugDraw)
            m_sim.Outbox.Draw(DebugDrawCommand::Circle(centre, forward, area.Radius));
    }

    // Team and player come from the caster data stored in the force, so the filter does not have
    // to look up the caster's unit.
    const UnitComponent casterUnit{force.Caster.TeamId, force.Caster.PlayerId};
    std::erase_if(m_units, [&](Entity unit) {
        return !area.SearchFilter.Includes(casterUnit, m_world.Get<UnitComponent>(unit),
                                           m_world.Get<UnitStatsComponent>(unit));
    });
}

void ForceSystem::MoveUnits(const ForceComponent& force, Data::Evaluator& job)
{
    const Views::EffectForce effect = m_sim.Data.DataView.EffectTable[force.EffectId].Force();
    for (const Entity unit : m_units) {
        // Each unit is the target of its own context, so validators and speed expressions can give
        // a different answer for each of them.
        const Data::ExpressionContext context{force.Caster, force.Source, Target::FromEntity(unit)};
        // A unit that fails is skipped for this frame only and is tested again in the next.
        if (!job.ValidateAll(effect.ValidatorsIds(), context))
            continue;
        // A negative sum turns a `Direction` force round.
        const FP speed = job.Accumulate(effect.SpeedExpressions(), context) + FP::FromDouble(effect.Speed());
        // The position is changed in place, so forces add up: the second one that holds a unit
        // starts from where the first left it.
        force.ApplyForce(m_clock.ScaledDeltaTime, m_world.Get<PositionComponent>(unit).Value, speed);
    }
}

ApplyEffectResult ApplyEffectForce(SimContext& sim, const EffectCall& call)
{
    const Data::Resolved<Target> anchor = call.UnitOrPosition(call.Proto().Force().Location());
    // A location that cannot be resolved ends the call before anything is shown or created.
    if (!anchor)
        return anchor.Result;
    call.Show(call.Target.Entity);
    // The entity's own position and rotation keep their defaults here. The place and facing that
    // count are `LastPosition` and `LastRotation` inside the force.
    sim.World.Create(PositionComponent(), RotationComponent(), MakeForce(call, *anchor),
                     InterpolationInitializationData());
    return ApplyEffectResult::Success;
}

} // namespace ZEVO::Engine::Simulation
