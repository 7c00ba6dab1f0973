/*
 * Steps an RvoSimulator with small crowds and checks where the agents end up and how close they
 * came, then compares NeighbourGrid with a plain search over all entries. Tests on the fixture add
 * agents through Walker, adjust the returned reference and call Run, which steps the simulator and
 * moves the agents itself. Agents are then looked up by the index they were added at.
 */
#include "Platform/Navigation/Avoidance/RvoSimulator.h"
#include "Platform/Navigation/Navigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace ZEVO::Platform::Navigation {
namespace {

// A power of two, so it is exact in a float, and Run(16 * n) covers n seconds.
constexpr float FrameTime = 1.0f / 16;

class Avoidance : public testing::Test {
protected:
    // With a radius of 0.3, two walkers just touch when their centres are 0.6 apart; the distance
    // checks are set against that.
    RvoAgent& Walker(Point from, Point to)
    {
        RvoAgent& agent = simulator.AddAgent(from);
        agent.Radius = 0.3f;
        agent.Target = to;
        agent.DesiredSpeed = 2;
        agent.MaxSpeed = 2.02f;
        return agent;
    }

    /// Moves the agents as a game would, and keeps the smallest distance between any two.
    void Run(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            simulator.Step(FrameTime);
            for (RvoAgent& agent : simulator.Agents()) {
                const Point way = agent.CalculatedTargetPoint - agent.Position;
                // An agent already at its point is skipped, since the division would be by zero.
                // At speed 2 a frame covers 0.125, so with 0.05 left the factor 2.5 is cut to 1
                // and the agent does not overshoot.
                if (Length(way) > 0)
                    agent.Position =
                        agent.Position + way * std::min(1.0f, agent.CalculatedSpeed * FrameTime / Length(way));
            }
            // Distances are taken once all agents have moved, so no pair mixes positions from two
            // frames.
            for (const RvoAgent& a : simulator.Agents()) {
                for (const RvoAgent& b : simulator.Agents())
                    closest = &a == &b ? closest : std::min(closest, Length(a.Position - b.Position));
            }
        }
    }

    const RvoAgent& Agent(int index) const { return simulator.Agents()[index]; }
    float WayLeft(int index) const { return Length(Agent(index).Target - Agent(index).Position); }

    RvoSimulator simulator;
    // Starts above any distance these tests produce and carries over from one Run to the next.
    float closest = 1000;
};

TEST_F(Avoidance, TwoGroupsSwapPlacesWithoutDeadlock)
{
    // Two 4 by 4 blocks, one unit between neighbours, cross head-on. The 10 units take 5 seconds
    // unhindered; the run allows 20.
    for (int i = 0; i < 16; ++i) {
        const Point place{static_cast<float>(i % 4), static_cast<float>(i / 4)};
        Walker(place, place + Point{10, 0});
        Walker(place + Point{10, 0}, place);
    }
    Run(16 * 20);
    for (int i = 0; i < 32; ++i)
        EXPECT_LT(WayLeft(i), 0.05f) << i;
    EXPECT_GT(closest, 0.5f);
}

TEST_F(Avoidance, AWalkerGoesRoundALockedAgentButThroughOtherLayers)
{
    // The far target would draw the agent away if Locked were ignored.
    Walker({0, 0}, {9, 9}).Locked = true;
    Walker({-3, 0}, {3, 0});
    Run(16 * 5);
    EXPECT_EQ(Agent(0).Position, Point());
    EXPECT_LT(WayLeft(1), 0.01f);
    EXPECT_GT(closest, 0.59f);

    // Frees index 1, so the walker added next is Agent(1) again.
    simulator.RemoveAgent(1);
    // It starts right in front of the locked agent, yet with CollidesWith at 2 it must keep its
    // exact target and full speed.
    Walker({-1, 0}, {3, 0}).CollidesWith = 2;
    Run(1);
    EXPECT_EQ(Agent(1).CalculatedTargetPoint, Agent(1).Target);
    EXPECT_EQ(Agent(1).CalculatedSpeed, 2);
}

TEST_F(Avoidance, TheLowerPriorityGivesWay)
{
    Walker({-3, 0}, {3, 0}).Priority = 0.05f;
    Walker({3, 0}, {-3, 0}).Priority = 1;
    // In 24 frames, 1.5 seconds, each could cover 3 units, which is where the two would meet.
    Run(24);
    EXPECT_GT(std::abs(Agent(0).Position.Y), 2 * std::abs(Agent(1).Position.Y));
}

TEST_F(Avoidance, AFlowFollowerMovesWithItsNeighbours)
{
    // Its target is its own position, so any movement to the right comes from the neighbour, which
    // covers about 2 units in the second.
    Walker({0, 0}, {0, 0}).FlowFollowingStrength = 1;
    Walker({0, 1}, {9, 1});
    Run(16);
    EXPECT_GT(Agent(0).Position.X, 1.5f);
}

TEST_F(Avoidance, AgentsOnOneSpotPart)
{
    // With equal positions and targets, nothing in the input says which way either should go.
    Walker({0, 0}, {0, 0});
    Walker({0, 0}, {0, 0});
    Run(16);
    EXPECT_GT(Length(Agent(0).Position - Agent(1).Position), 0.55f);
}

TEST_F(Avoidance, BordersHoldAWalkerInANookButDoNotSlowItAtACorner)
{
    Navigator navigator({.Mesh = {{{0, 0}, {9, 0}, {9, 9}, {0, 9}}}}, GraphKind::Mesh);
    // The cut leaves a corner at (4, 4) that juts into the walkable area, while (0, 9) is a corner
    // that encloses the first walker.
    navigator.SetCuts(std::array{std::vector<Point>{{4, 0}, {9, 0}, {9, 4}, {4, 4}}});
    simulator.SetObstacles(navigator.Borders(), 4);
    Walker({1, 8}, {-9, 12}).CollidesWith = 4;
    // From here to (4, 4) is exactly 2 units, and so is the next leg to (6, 4) along the cut. Each
    // takes all 16 frames at full speed, so any slowing shows as way left.
    Walker({2.8f, 2.4f}, {4, 4}).CollidesWith = 4;
    Run(16);
    EXPECT_LT(WayLeft(1), 1e-4f);
    simulator.Agents()[1].Target = {6, 4};
    Run(16);
    EXPECT_LT(WayLeft(1), 1e-4f);
    Run(64);
    EXPECT_LT(Length(Agent(0).Position - Point{0, 9}), 0.02f);
}

TEST(NeighbourGrid, FindsWhatCheckingAllWouldAtAnyDensity)
{
    std::mt19937 random(7);
    NeighbourGrid grid;
    // Each round's cells are sized for the round before. Points on a lattice tie, coincide and lie on cell edges.
    for (const float spacing : {0.5f, 0.01f, 30.0f, 0.25f, 0.25f}) {
        const auto coordinate = [&] { return (static_cast<float>(random() % 41) - 20) * spacing; };
        // One entry far from the rest stretches the area the grid has to cover.
        std::vector<NeighbourGrid::Entry> entries{{{90000, -90000}, 1, 0}};
        for (int agent = 1; agent < 200; ++agent)
            entries.push_back({{coordinate(), coordinate()}, agent % 4 ? 1u : 2u, agent});
        grid.Clear();
        for (const auto& entry : entries)
            grid.Add(entry);
        grid.Build();

        for (const auto& self : entries) {
            // Every third agent searches a range that takes in everything; the others reach three
            // lattice steps.
            const float range = self.Agent % 3 ? 3 * spacing : 1e6f;
            std::vector<std::pair<float, int>> all;
            for (const auto& other : entries) {
                const float distance = LengthSquared(other.Position - self.Position);
                if (other.Agent != self.Agent && other.Layer == self.Layer && distance <= range * range)
                    all.emplace_back(distance, other.Agent);
            }
            // Pairs sort by distance and then by agent number, so the grid must settle ties in
            // favour of the lower number.
            std::ranges::sort(all);
            std::vector<int> nearest, found;
            for (std::size_t i = 0; i < std::min<std::size_t>(all.size(), 5); ++i)
                nearest.push_back(all[i].second);
            grid.FindNearest({self.Position, range, self.Layer, 5, self.Agent}, found);
            ASSERT_EQ(found, nearest) << "spacing " << spacing << ", agent " << self.Agent;
        }
    }
}

} // namespace
} // namespace ZEVO::Platform::Navigation
