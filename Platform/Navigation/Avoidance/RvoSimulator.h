#pragma once

// Local avoidance of agents; the simulation moves them.

#include "Platform/Navigation/Avoidance/NeighbourGrid.h"
#include "Platform/Navigation/Avoidance/VelocitySolver.h"
#include "Platform/Navigation/Avoidance/Walls.h"

namespace ZEVO::Platform::Navigation {

/// A disc that wants to get somewhere. Its owner sets the inputs, reads the results and does the moving.
struct RvoAgent {
    Point Position;
    float Radius = 0.5f;
    Point Target;
    float DesiredSpeed = 0;
    float MaxSpeed = 0;

    /// An agent avoids those whose `Layer` shares a bit with its `CollidesWith`.
    std::uint32_t Layer = 1;
    std::uint32_t CollidesWith = 1;

    /// Stands still; the others go round it.
    bool Locked = false;
    /// Of two agents, each gives way in proportion to the other's priority.
    float Priority = 0.5f;
    /// From 0, its own wish, to 1, moving as its neighbours do.
    float FlowFollowingStrength = 0;

    /// How many seconds ahead it looks.
    float AgentTimeHorizon = 1;
    float ObstacleTimeHorizon = 0.1f;
    int MaxNeighbours = 10;

    /// Results of the last step: `Target` and `DesiredSpeed` themselves if nothing is in the way.
    Point CalculatedTargetPoint;
    float CalculatedSpeed = 0;
    /// What the neighbours expect of it in the next step.
    Point Velocity;
};

/// Local avoidance with reciprocal velocity obstacles. Runs on the calling thread and settles every tie by agent
/// index, so equal calls give equal bits on every machine. A step allocates only when the crowd has grown.
class RvoSimulator {
public:
    /// The tangent of the angle by which an obstructed agent bears right, so that two never stall head to head.
    float SymmetryBreakingBias = 0.1f;

    /// The new agent has the highest index. The reference holds until the next is added or one is removed.
    RvoAgent& AddAgent(Point position) { return m_agents.emplace_back(RvoAgent{.Position = position}); }

    /// The last agent takes the freed index.
    void RemoveAgent(std::size_t index);

    std::span<RvoAgent> Agents() { return m_agents; }
    std::span<const RvoAgent> Agents() const { return m_agents; }

    /// Replaces the obstacles. They hold the agents whose `CollidesWith` shares a bit with `layer`.
    void SetObstacles(std::span<const Border> borders, std::uint32_t layer);
    std::size_t ObstacleCount() const { return m_walls.Count(); }

    /// Calculates every agent's results for a move of `deltaTime` seconds.
    void Step(float deltaTime);

private:
    void Steer(int index, float reach, float deltaTime);
    Point Avoid(const RvoAgent& agent, Point preferred, float deltaTime);

    std::vector<RvoAgent> m_agents;
    Walls m_walls;
    std::uint32_t m_obstacleLayer = 0;

    NeighbourGrid m_grid;
    VelocitySolver m_solver;
    std::vector<int> m_neighbours;
    std::vector<HalfPlane> m_limits;
    std::vector<Point> m_newVelocities;
};

} // namespace ZEVO::Platform::Navigation
