// The effects that put a unit somewhere, send it along a route, set its rally point, push it (a knock-back, which
// Crowds/SimpleMovement.cpp then moves) or stop it.

#include "Engine/Simulation/Movers/PlacementEffects.h"

#include "Engine/Common/Build.h"
#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Effects/EffectTargets.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Combat/UnitCommands.h"
#include "Engine/Simulation/Effects/EffectCall.h"
#include "Engine/Simulation/Movement/Routes.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Units/UnitState.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using namespace SimpleComponents;
using Data::Resolved;

// Carries out effects that place, send, push or stop a unit. Each `ApplyEffect` function takes the
// units and points its data names from the `EffectCall` and, where one cannot be resolved, returns
// the reason before it changes anything. The route effects share `WaypointsMoveComponent`:
// `ChooseRoute` puts a unit on a route by name, after another unit or by nearness, and `RouteWalk`
// carries it along the one it has. Rally points and stops also write the state of the children or
// of the behaviour that would otherwise go on with the old orders.
std::optional<FQuaternion> TeleportFacing(const EffectCall& call, Views::EffectTeleport effect)
{
    // Two different references give the line from one to the other. If both are the same there is
    // no line, and the unit's own orientation is used.
    if (effect.OffsetStart() != effect.OffsetEnd())
        return call.Facing(effect.OffsetStart(), effect.OffsetEnd());
    if (const Resolved<Entity> unit = call.Unit(effect.OffsetStart()))
        return FQuaternion::LookRotation(call.Sim.World.Get<RotationComponent>(*unit).GetWorldOrientation());
    return std::nullopt;
}

/// A unit that is carried along its route, node by node.
struct RouteWalk {
    const Data::Waypoints& Route;
    // Read only during the walk. `Forward` and `Backward` return the new index, and the caller
    // must store it.
    const WaypointsMoveComponent& Progress;
    FVector& Position;
    MovementComponent& Movement;
    // What is left to travel, never negative at the start; the direction lies in the choice
    // between `Forward` and `Backward`.
    FP Distance;

    FVector2 Node(int index) const { return Route.CalculateWaypointLerpPosition(index, Progress.Dispersal); }

    /// Whether the node was passed with distance to spare.
    bool Pass(int index)
    {
        const FVector2 way = Node(index) - Position.xz();
        const FP length = way.magnitude();
        // A unit that lands exactly on a node has not passed it and still heads for it. With 5 to
        // go and nodes after 3 and another 4, the first is passed and the unit stops 2 units
        // beyond it.
        if (length >= Distance) {
            Position.SetXz(Position.xz() + way.normalized() * Distance);
            return false;
        }
        Position.SetXz(Node(index));
        Distance -= length;
        return true;
    }

    // Both give the node that the unit then heads for.

    int Forward()
    {
        int index = Progress.WaypointsNodeIndex;
        while (index < Progress.WayPointsCount && Pass(index))
            ++index;
        // Past the last node there is nothing to head for, so the old target stays and the caller
        // sets the unit to idle.
        if (index < Progress.WayPointsCount)
            Movement.TargetPosition = Node(index).x0y();
        return index;
    }

    int Backward()
    {
        int index = Progress.WaypointsNodeIndex;
        // The node behind the unit is `index - 1`. Heading for 3 and carried back past 2 but not
        // past 1, it stops between them and heads for 2 again. If it does not get past a node, its
        // target stays. The walk ends at node 0, however much distance is left.
        while (index > 0 && Pass(index - 1))
            Movement.TargetPosition = Node(--index).x0y();
        return index;
    }
};

ApplyEffectResult FollowRouteOf(SimContext& sim, const Data::EffectSetWaypoints& effect, Entity unit, Entity guide,
                                FP offset)
{
    const auto& route = sim.World.Get<WaypointsMoveComponent>(guide);
    // A guide that is on no route has none to share.
    if (route.WaypointsId == 0)
        return ApplyEffectResult::InvalidParameter;
    const FVector& position = sim.World.Get<PositionComponent>(unit).Value;
    // With natural dispersal the unit keeps to the side of the road where it stands; otherwise it
    // takes the guide's lane. The offset is added in both cases, and the unit joins at the node
    // the guide is heading for.
    const FP dispersal =
        effect.UseNaturalDispersal
            ? CalcDispersalFromPosition(sim, route.WaypointsId, route.WaypointsNodeIndex, position, true)
            : route.Dispersal;
    ApplySetWaypoints(sim, unit, route.WaypointsId, route.WaypointsNodeIndex, dispersal + offset);
    return ApplyEffectResult::Success;
}

ApplyEffectResult FollowNearestRoute(SimContext& sim, const Data::EffectSetWaypoints& effect, Entity unit, FP offset)
{
    const FVector& position = sim.World.Get<PositionComponent>(unit).Value;
    const std::optional<Data::RoadPoint> road = sim.Data.WaypointsData.FindClosestPointOnRoad(
        position, FP::Half, effect.AllowedRoutes, effect.Settings.IgnoreRallyDisabledLanes());
    if (!road)
        return ApplyEffectResult::EffectFailure;
    // The offset counts only with natural dispersal. Without it the unit goes to the middle of the
    // road, whatever offset the data gives.
    const FP dispersal = effect.UseNaturalDispersal
                             ? CalcDispersalFromPosition(sim, road->WaypointsId, road->Index, position, true) + offset
                             : FP::Half;
    ApplySetWaypoints(sim, unit, road->WaypointsId, road->Index, dispersal);
    return ApplyEffectResult::Success;
}

ApplyEffectResult ChooseRoute(SimContext& sim, const EffectCall& call, Entity unit)
{
    using Case = Views::EffectSetWaypoints::Types::Waypoints::OneofWaypointsTypeOneofCase;
    const auto& effect = call.Effect.As<Data::EffectSetWaypoints>();
    const Views::EffectSetWaypoints settings = call.Proto().SetWaypoints();
    const FP range = FP::FromDouble(settings.DispersalOffsetRange());
    // Drawn before the kind of route is looked at, so the game's generator moves on by the same
    // draw in every case.
    const FP offset = FP::FromDouble(settings.DispersalOffset()) + sim.Random.Next(-range, range);

    switch (settings.Waypoints().OneofWaypointsTypeCase()) {
    case Case::WaypointsName:
        // A named route is followed from its first node, and the offset alone is the dispersal.
        ApplySetWaypoints(sim, unit, effect.Waypoints.Id(), 0, offset);
        return ApplyEffectResult::Success;
    case Case::FromUnit:
        // If the guide cannot be found, the effect falls back to the nearest route instead of
        // failing.
        if (const Resolved<Entity> guide = call.FullUnit(settings.Waypoints().FromUnit()))
            return FollowRouteOf(sim, effect, unit, *guide, offset);
        [[fallthrough]];
    case Case::NearestWaypoint:
        return FollowNearestRoute(sim, effect, unit, offset);
    default:
        // Data without a kind of route changes no route but counts as a success, so the caller
        // still breaks off the unit's fight.
        return ApplyEffectResult::Success;
    }
}

} // namespace

AiKind AiKindOf(const SimContext& sim, Entity unit)
{
    const Data::UnitInfo* type = sim.Data.UnitTypeData.Get(sim.World.Get<UnitComponent>(unit).TypeId());
    return type->Proto.Components().Behavior().OneofBehaviorTypeCase();
}

ApplyEffectResult ApplyEffectTeleport(SimContext& sim, const EffectCall& call)
{
    const Views::EffectTeleport effect = call.Proto().Teleport();
    const Resolved<Entity> unit = call.Unit(effect.WhichUnit());
    if (!unit)
        return unit.Result;
    const Resolved<FVector> to = call.Position(effect.To());
    if (!to)
        return to.Result;

    FVector destination = *to;
    // The offset is given relative to the facing and is turned with it: 2 units forward puts the
    // unit 2 units further along that line. Without a facing the unit still teleports, to the bare
    // point.
    if (const std::optional<FQuaternion> facing = TeleportFacing(call, effect))
        destination += *facing * Data::ToFVector(effect.Offset());
    else if (Build::OutputDebugLog)
        Platform::Log::Warning("Teleport effect <{}> has an invalid offset. Offset of this effect will be ignored.",
                               call.Effect.Name);
    sim.World.Get<PositionComponent>(*unit) = PositionComponent(destination);
    // Sent after the offset has been added, so the event names the place where the unit really
    // ends up.
    EnqueueActionEvent(sim, call.Effect.Id, call.Caster, Target::FromEntity(*unit), Target::FromLocation(destination));
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectTeleportAlongWaypoint(SimContext& sim, const EffectCall& call)
{
    const Views::EffectTeleportAlongWaypoint effect = call.Proto().TeleportAlongWaypoint();
    const Resolved<Entity> unit = call.FullUnit(effect.WhichUnit());
    if (!unit)
        return unit.Result;
    auto& progress = sim.World.Get<WaypointsMoveComponent>(*unit);
    if (progress.WaypointsId == 0)
        return ApplyEffectResult::EffectFailure;
    // The sign is the direction: above zero goes on along the route, below zero goes back.
    // Expressions can turn it round or cancel it to 0, which fails below.
    const FP distance =
        call.Effect.As<Data::EffectTeleportAlongWaypoint>().Distance + call.Sum(effect.DistanceExpressions());
    if (distance == 0)
        return ApplyEffectResult::EffectFailure;
    if (progress.WayPointsCount < 1)
        return ApplyEffectResult::InvalidParameter;
    // A unit that has run through all nodes cannot go on, and one that still heads for the first
    // node cannot go back.
    if (distance > 0 ? progress.WaypointsNodeIndex >= progress.WayPointsCount : progress.WaypointsNodeIndex < 1)
        return ApplyEffectResult::EffectFailure;

    auto& movement = sim.World.Get<MovementComponent>(*unit);
    // The walk holds references to the unit's position and movement and changes them as it goes,
    // so every check has to come before it.
    RouteWalk walk{sim.Data.WaypointsData.GetWaypoints(progress.WaypointsId), progress,
                   sim.World.Get<PositionComponent>(*unit).Value, movement, FP::Abs(distance)};
    progress.WaypointsNodeIndex = distance > 0 ? walk.Forward() : walk.Backward();
    // An index equal to the count means that no node is left, so the unit has finished its route.
    if (progress.WaypointsNodeIndex >= progress.WayPointsCount) {
        movement.SetToIdle();
        progress.WaypointsMoveState = WaypointsMoveState::Finished;
        return ApplyEffectResult::Success;
    }
    // A unit that was idle or had finished is set moving again, as it now has a node to head for.
    movement.MoveType = MoveType::Waypoints;
    progress.WaypointsMoveState = WaypointsMoveState::Moving;
    // Must come after the new index is stored, since the length is counted from that node.
    progress.RemainingNodeDistance = CalculateRouteLength(progress.Dispersal, progress.WaypointsNodeIndex, walk.Route);
    call.Show(call.Target.Entity);
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectSetWaypoints(SimContext& sim, const EffectCall& call)
{
    const Resolved<Entity> unit = call.FullUnit(call.Proto().SetWaypoints().Target());
    if (!unit)
        return unit.Result;
    const ApplyEffectResult result = ChooseRoute(sim, call, *unit);
    // Only a unit that got its order leaves its fight; after a failure it goes on as before.
    if (result == ApplyEffectResult::Success) {
        ApplyDisEngage(sim.World, sim.World.Get<TdBehaviorComponent>(*unit));
        call.Show(call.Target.Entity);
    }
    return result;
}

ApplyEffectResult ApplyEffectSetRallyPoint(SimContext& sim, const EffectCall& call)
{
    World& world = sim.World;
    const Resolved<Entity> unit = call.FullUnit(call.Proto().SetRallyPoint().WhichUnit());
    if (!unit)
        return unit.Result;
    // Both unit and point are resolved before the first write, so a failure leaves the old rally
    // point as it was.
    const Resolved<FVector> point = call.Position(call.Proto().SetRallyPoint().Location());
    if (!point)
        return point.Result;
    call.Show(call.Target.Entity);

    const FVector position = world.Get<PositionComponent>(*unit).Value;
    // The component stores the point relative to the unit and without height. The troops below get
    // it in world space, at the unit's own height.
    const FVector offset = (*point - position).x0z();
    world.Get<RallyPointComponent>(*unit).RallyPointLocalPosition = offset;
    for (const auto [child] : world.Buffer<ChildrenEntityBufferElement>(*unit)) {
        // Children without a `ChildrenComponent` have no rally point of their own and are passed
        // over.
        if (auto* troop = world.TryGet<ChildrenComponent>(child)) {
            troop->RallyPoint = position + offset;
            troop->RallyPointChanged = true;
            // If the target no longer exists, the troop keeps the rally unit it had.
            if (UnitExists(world, call.Target.Entity))
                troop->RallyPointUnit = call.Target.Entity;
        }
    }
    ProcessUnitCommand(sim, *unit, {.Type = UnitCommandType::Rally, .TargetLocation = (*point).x0z()});
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectStop(SimContext& sim, const EffectCall& call)
{
    World& world = sim.World;
    const Resolved<Entity> unit = call.FullUnit(call.Proto().Stop().WhichUnit());
    if (!unit)
        return unit.Result;
    call.Show(call.Target.Entity);
    world.Get<MovementComponent>(*unit).SetToIdle();

    const FVector here = world.Get<PositionComponent>(*unit).Value.x0z();
    // The kind from the type's data decides which behaviour component holds the orders to be
    // reset. For other kinds only the movement is stopped.
    const AiKind kind = AiKindOf(sim, *unit);
    if (kind == AiKind::GenericControllableUnit) {
        auto& ai = world.Get<GenericControllableUnitBehavior>(*unit);
        ai.BehaviorState = BehaviorState::RandomAttack;
        ai.SearchCoolDown = 0;
        ai.TargetEntity = {};
        // The centre moves along with the stop, so the unit's leash is counted from here and not
        // from an earlier post.
        ai.LeashCenter = here;
    } else if (kind == AiKind::None || kind == AiKind::TdTypes) {
        auto& ai = world.Get<TdBehaviorComponent>(*unit);
        ai.BehaviorState = BehaviorState::RandomAttack;
        ai.SearchCoolDown = 0;
        // This kind drops its fight through `ApplyDisEngage`, where the one above just clears its
        // target.
        ApplyDisEngage(world, ai);
        ai.DefenseAreaCenter = here;
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectSimpleForce(SimContext& sim, const EffectCall& call)
{
    const Views::EffectSimpleForce effect = call.Proto().SimpleForce();
    const Resolved<FVector> centre = call.Position(effect.ForceSourceLocation());
    if (!centre)
        return centre.Result;
    // Added at the end of the frame, so whatever runs before then still sees the unit without this
    // push.
    sim.EndOfFrame.Add(call.Target.Entity,
                       ForcedMovement{*centre, FP::FromDouble(effect.ForceValue()),
                                      FP::FromDouble(effect.ChangeFactor()), FP::FromDouble(effect.Duration())});
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectSimpleMovementSpeedModifier(SimContext& sim, const EffectCall& call)
{
    const Views::EffectSimpleMovementSpeedModifier effect = call.Proto().SimpleMovementSpeedModifier();
    // Modifiers are appended, so several can be in force at once, each with its own duration. A
    // target without such a buffer is left as it is, and the effect still counts as a success.
    if (auto* modifiers = sim.World.TryBuffer<MovementSpeedModifier>(call.Target.Entity))
        modifiers->push_back({Data::ToFixedPoint(effect.Modifier()), FP::FromDouble(effect.Duration())});
    return ApplyEffectResult::Success;
}

} // namespace ZEVO::Engine::Simulation
