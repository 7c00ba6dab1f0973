// Decides each agent's velocity: its share of the avoiding (`Share`), the half-planes that keep it clear (`KeepClear`),
// and the walls (`RvoSimulator::Steer`).

#include "Platform/Navigation/Avoidance/RvoSimulator.h"

#include <algorithm>

namespace ZEVO::Platform::Navigation {
namespace {

/// A move can meet this many walls, as in a nook, before the agent just stops.
constexpr std::size_t MaxWalls = 3;

/// The part of the avoiding that falls to `agent`.
float Share(const RvoAgent& agent, const RvoAgent& other)
{
    if (other.Locked || !(other.CollidesWith & agent.Layer))
        return 1;
    const float total = agent.Priority + other.Priority;
    return total > 0 ? other.Priority / total : 0.5f;
}

/// The velocities with which `agent` does its share to keep clear of `other`. The relative velocities that collide
/// within the horizon form a cone with a round tip; the limit touches it where it is nearest to the present one.
HalfPlane KeepClear(const RvoAgent& agent, const RvoAgent& other, bool comesFirst, float deltaTime)
{
    const Point offset = other.Position - agent.Position;
    const Point closing = agent.Velocity - other.Velocity;
    const float reach = agent.Radius + other.Radius;
    const float gapSquared = LengthSquared(offset) - reach * reach;

    // Agents that overlap already try to part within this step.
    const float horizon = gapSquared > 0 ? std::max(agent.AgentTimeHorizon, deltaTime) : deltaTime;
    const Point fromTip = closing - offset / horizon;
    const float ahead = Dot(fromTip, offset);

    Point normal;
    float depth;
    if (gapSquared <= 0 || (ahead < 0 && ahead * ahead > reach * reach * LengthSquared(fromTip))) {
        const float distance = Length(fromTip);
        normal = distance > 0 ? fromTip / distance : Point{comesFirst ? -1.0f : 1.0f, 0};
        depth = reach / horizon - distance;
    } else {
        const float side = Cross(offset, fromTip) > 0 ? 1 : -1;
        normal = (TurnedLeft(offset) * (side * std::sqrt(gapSquared)) - offset * reach) / LengthSquared(offset);
        depth = -Dot(closing, normal);
    }
    return {normal, Dot(agent.Velocity, normal) + depth * Share(agent, other)};
}

} // namespace

void RvoSimulator::RemoveAgent(std::size_t index)
{
    m_agents.at(index) = m_agents.back();
    m_agents.pop_back();
}

void RvoSimulator::SetObstacles(std::span<const Border> borders, std::uint32_t layer)
{
    m_walls = Walls(borders);
    m_obstacleLayer = layer;
}

void RvoSimulator::Step(float deltaTime)
{
    m_grid.Clear();
    float widest = 0;
    for (int index = 0; index < std::ssize(m_agents); ++index) {
        RvoAgent& agent = m_agents[index];
        if (agent.Locked)
            agent.Velocity = {};
        if (agent.Layer != 0 && IsInWorld(agent.Position)) {
            m_grid.Add({agent.Position, agent.Layer, index});
            widest = std::max(widest, agent.Radius);
        }
    }
    m_grid.Build();

    // All decide on the old velocities, so the order of the agents favours none.
    m_newVelocities.assign(m_agents.size(), {});
    for (int index = 0; index < std::ssize(m_agents); ++index)
        Steer(index, m_agents[index].Radius + widest, deltaTime);
    for (std::size_t index = 0; index < m_agents.size(); ++index)
        m_agents[index].Velocity = m_newVelocities[index];
}

void RvoSimulator::Steer(int index, float reach, float deltaTime)
{
    RvoAgent& agent = m_agents[index];
    agent.CalculatedTargetPoint = agent.Position;
    agent.CalculatedSpeed = 0;
    if (agent.Locked || !(agent.MaxSpeed > 0) || !(deltaTime > 0))
        return;

    const float distance = Length(agent.Target - agent.Position);
    const float speed = std::clamp(agent.DesiredSpeed, 0.0f, agent.MaxSpeed);
    const Point wish =
        distance > 0 ? (agent.Target - agent.Position) * std::min(speed / distance, 1 / deltaTime) : Point();

    // The range allows for a neighbour that comes the other way just as fast.
    const float range = reach + 2 * agent.MaxSpeed * agent.AgentTimeHorizon;
    m_grid.FindNearest({agent.Position, range, agent.CollidesWith, agent.MaxNeighbours, index}, m_neighbours);
    m_limits.clear();
    Point flow;
    for (const int neighbour : m_neighbours) {
        m_limits.push_back(KeepClear(agent, m_agents[neighbour], index < neighbour, deltaTime));
        flow = flow + m_agents[neighbour].Velocity;
    }

    const auto count = static_cast<float>(m_neighbours.size());
    const Point preferred = count > 0 ? wish + (flow / count - wish) * agent.FlowFollowingStrength : wish;
    const Point velocity = Avoid(agent, preferred, deltaTime);
    m_newVelocities[index] = velocity;
    if (velocity == wish) {
        agent.CalculatedTargetPoint = agent.Target;
        agent.CalculatedSpeed = speed;
    } else {
        agent.CalculatedTargetPoint = agent.Position + velocity * std::max(deltaTime, agent.AgentTimeHorizon);
        agent.CalculatedSpeed = Length(velocity);
    }
}

Point RvoSimulator::Avoid(const RvoAgent& agent, Point preferred, float deltaTime)
{
    // Bearing right by no more than the agent has to give way leaves those with the right of way on their course.
    float obstruction = 0;
    for (const HalfPlane& limit : m_limits)
        obstruction = std::max(obstruction, limit.Violation(preferred));
    if (const float speed = Length(preferred); obstruction > 0 && speed > 0)
        preferred = preferred - TurnedLeft(preferred) * std::min(SymmetryBreakingBias, obstruction / speed);

    // A wall becomes a limit only once a velocity would pass through it. Paths run along walls and touch their
    // corners, and limiting by mere nearness would slow every walker down there.
    const float horizon = std::max(agent.ObstacleTimeHorizon, deltaTime);
    const float distance = Length(agent.Target - agent.Position);
    for (std::size_t walls = 0; walls <= MaxWalls; ++walls) {
        const Point velocity = m_solver.Solve(m_limits, walls, preferred, agent.MaxSpeed);
        const float speed = Length(velocity);
        if (!(agent.CollidesWith & m_obstacleLayer) || speed == 0)
            return velocity;
        // It need not look beyond its target, which may lie right at a wall.
        const auto hit = m_walls.FirstHit(agent.Position, velocity * std::clamp(distance / speed, deltaTime, horizon));
        if (!hit)
            return velocity;
        m_limits.insert(m_limits.begin(), {hit->Normal, -hit->Distance / horizon});
    }
    return {};
}

} // namespace ZEVO::Platform::Navigation
