// Decides who avoids whom among full units, and turns each wish into a step; see UnitAvoidance.h.

#include "Engine/Simulation/Movement/UnitAvoidance.h"

#include "Engine/Components/Ai.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/Movement/GroundPoints.h"
#include "Engine/Simulation/Movement/TurningSystem.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

using Platform::Navigation::RvoAgent;

/// A unit that faces farther off its way than this, in degrees, turns on the spot first.
constexpr FP MaxWalkingAngle = 70;

// A default pair is `None` twice: the unit is on no layer that others could avoid and avoids
// nobody itself.
struct Layers {
    std::int32_t Own = RVOLayer::None;
    std::int32_t Avoided = RVOLayer::None;
};

// Avoidance need not be mutual. A tower has a layer but an empty mask, so ground units go round it
// while it gives way to nobody. A hero avoids towers only, and drops out of avoidance altogether
// during `MoveToLocation`. Disabled behavior and the remaining types fall through to the ordinary
// ground pair.
Layers GroundLayers(const TdBehaviorComponent& ai)
{
    if (ai.Enabled) {
        switch (ai.TdBehaviorType) {
        case BehaviorType::TdTowerTroop:
            return {};
        case BehaviorType::TdTower:
            return {RVOLayer::TdTower, RVOLayer::None};
        case BehaviorType::TdHero:
            return ai.BehaviorState == BehaviorState::MoveToLocation ? Layers()
                                                                     : Layers{RVOLayer::TdHero, RVOLayer::TdTower};
        default:
            break;
        }
    }
    return {RVOLayer::Ground, RVOLayer::Ground | RVOLayer::TdTower};
}

void UpdateLayers(RvoComponent& rvo, const UnitComponent& unit, const UnitStatsComponent& stats,
                  const TdBehaviorComponent& ai, const WaypointsMoveComponent& route)
{
    // Starting from the current values lets a unit that is neither in the air nor flagged as
    // ground keep its layers from the frame before.
    Layers layers{rvo.Layer, rvo.CollidesWith};
    // This test comes first so that a dead or suppressed unit loses its layers whether it flies or
    // walks.
    if (unit.UnitType() == UnitType::Missile || stats.UnitState.SuppressCollision || stats.Dead())
        layers = {};
    else if (stats.IsAir())
        layers = {RVOLayer::Air, RVOLayer::Air};
    else if (stats.UnitState[UnitStateFlags::Ground])
        layers = GroundLayers(ai);

    // A creep keeps to its route and lets the others get out of its way.
    const bool keepsToRoute = route.MovingAndNotReachLastPart() && !ai.Polymorph && ai.IsTdEnemyType();
    rvo.Layer = layers.Own;
    // `Obstacle` joins only a mask that is not empty, so `None` still means "avoids nothing" for
    // the tests in `UpdateYielding` and `Update`. A creep on its route keeps its own layer with an
    // empty mask, which is why others still go round it.
    rvo.CollidesWith =
        keepsToRoute || layers.Avoided == RVOLayer::None ? RVOLayer::None : layers.Avoided | RVOLayer::Obstacle;
}

/// A unit that has arrived gives way more and more, until it gives up on its exact place.
void UpdateYielding(RvoComponent& rvo, MovementComponent& movement, float deltaTime)
{
    if (movement.ReachDestination && rvo.CollidesWith != RVOLayer::None) {
        // Each second closes about a fifth of the gap to 1. From 0 the strength follows 1 -
        // e^(-0.2t), so it passes 0.9 after roughly 11.5 seconds of standing at the destination.
        rvo.FlowFollowingStrength += 0.2f * deltaTime * (1 - rvo.FlowFollowingStrength);
        rvo.Priority += 2.0f * deltaTime * (0.05f - rvo.Priority);
        movement.BlockedByRVO |= rvo.FlowFollowingStrength > 0.9f;
    } else {
        rvo.FlowFollowingStrength = 0;
        // The clamp makes a frame of 0.25 seconds or longer land exactly on 0.5 instead of
        // shooting past it.
        rvo.Priority += (0.5f - rvo.Priority) * std::clamp(4 * deltaTime, 0.0f, 1.0f);
        movement.BlockedByRVO = false;
    }
}

void UpdateProperties(World& world, float deltaTime)
{
    world.Each([&](Entity, RvoComponent& rvo, MovementComponent& movement, const UnitStatsComponent& stats,
                   const PositionComponent& position, const WaypointsMoveComponent& route,
                   const RotationComponent& rotation, const TurningComponent& turning, const TdBehaviorComponent& ai,
                   const UnitComponent& unit) {
        // Such a unit keeps the radius, position and layers that its component already holds.
        if (movement.MoveType == MoveType::Directional)
            return;
        rvo.Radius = stats.Radius().AsFloat();
        rvo.Position = ToPair(ToGround(position.Value));
        UpdateLayers(rvo, unit, stats, ai, route);
        const bool walking = !movement.Blocked && IsMoving(movement.AnimationState) && stats.CanMove();
        // With a limit of 70, a unit that faces 90 degrees off its way stays locked until it has
        // turned far enough.
        rvo.Locked = !walking || !IsUnitInTargetTurning(rotation.Value(), turning.TargetRotation(), MaxWalkingAngle);
        // While a unit is locked its yielding state stands still: it neither grows nor resets. The
        // layers must be set before this call, which reads the new mask.
        if (!rvo.Locked)
            UpdateYielding(rvo, movement, deltaTime);
    });
}

void Feed(RvoAgent& agent, RvoComponent& rvo)
{
    agent.Radius = rvo.Radius;
    agent.Layer = rvo.Layer;
    agent.CollidesWith = rvo.CollidesWith;
    agent.Position = ToGround(rvo.Position);
    agent.Locked = rvo.Locked;
    agent.FlowFollowingStrength = rvo.FlowFollowingStrength;
    agent.Priority = rvo.Priority;
    // Reading the flag also clears it, so a wish is copied once for each change and the agent
    // keeps the last one in between.
    if (std::exchange(rvo.UpdatedTargetOrSpeed, false)) {
        agent.Target = ToGround(rvo.Target);
        agent.DesiredSpeed = rvo.DesiredSpeed;
        agent.MaxSpeed = rvo.MaxSpeed;
    }
}

} // namespace

void UnitAvoidance::SetObstacles(std::span<const Platform::Navigation::Border> borders)
{
    m_simulator.SetObstacles(borders, RVOLayer::Obstacle);
}

void UnitAvoidance::Update(World& world, float deltaTime)
{
    // Removal comes first, so the step below does not steer anyone round a unit that is gone.
    DropRemovedUnits(world);
    UpdateProperties(world, deltaTime);
    world.Each([&](Entity unit, RvoComponent& rvo) {
        if (RvoAgent* const agent = FindAgent(unit))
            Feed(*agent, rvo);
        else if (rvo.Layer != RVOLayer::None || rvo.CollidesWith != RVOLayer::None)
            Feed(AddRvoAgent(unit), rvo);
    });

    m_simulator.Step(deltaTime);

    world.Each([&](Entity unit, RvoComponent& rvo) {
        const RvoAgent* const agent = FindAgent(unit);
        // A unit without an agent gets its own wish back, so readers of the calculated values need
        // not tell the two cases apart.
        rvo.CalculatedSpeed = agent ? agent->CalculatedSpeed : rvo.DesiredSpeed;
        rvo.CalculatedTargetPoint = agent ? ToPair(agent->CalculatedTargetPoint) : rvo.Target;
    });
}

void UnitAvoidance::DropRemovedUnits(const World& world)
{
    // The last agent fills the hole, and walking downwards means that it has already been checked.
    // With units A, B, C and B gone, C moves to index 1. `m_units` must keep the same order as the
    // simulator's agents, because one index serves both.
    for (int agent = AgentCount() - 1; agent >= 0; --agent) {
        const Entity unit = m_units[agent];
        if (UnitExists(world, unit))
            continue;
        m_simulator.RemoveAgent(agent);
        m_units[agent] = m_units.back();
        m_agents[m_units.back().Index] = agent;
        // This must follow the line above. If the removed unit is itself the last one, that line
        // writes its old index back, and only this one leaves it at -1.
        m_agents[unit.Index] = -1;
        m_units.pop_back();
    }
}

RvoAgent* UnitAvoidance::FindAgent(Entity unit)
{
    const int agent = unit.Index < std::ssize(m_agents) ? m_agents[unit.Index] : -1;
    return agent < 0 ? nullptr : &m_simulator.Agents()[agent];
}

RvoAgent& UnitAvoidance::AddRvoAgent(Entity unit)
{
    m_agents.resize(std::max<std::size_t>(m_agents.size(), unit.Index + 1), -1);
    // The count is taken before the push, so it is the index that the new agent gets: with three
    // agents present, 3.
    m_agents[unit.Index] = AgentCount();
    m_units.push_back(unit);
    return m_simulator.AddAgent({});
}

} // namespace ZEVO::Engine::Simulation
