/*
 * Measures how a step of the avoidance simulator grows from 2,500 agents to 10,000, with the same
 * spacing and settings in both crowds.
 */
#include "Benchmarks/Support/Ratio.h"
#include "Platform/Navigation/Avoidance/RvoSimulator.h"

namespace ZEVO::Platform::Navigation {
namespace {

/// A square of agents whose rows walk against each other.
RvoSimulator Crowd(int side)
{
    RvoSimulator simulator;
    for (int i = 0; i < side * side; ++i) {
        // The offsets reach at most 0.2 and 0.3, so agents start at least 0.7 apart, more than
        // their two radii of 0.6 together.
        RvoAgent& agent = simulator.AddAgent({i % side + i * 7 % 5 * 0.05f, i / side + i * 3 % 7 * 0.05f});
        agent.Radius = 0.3f;
        agent.Target = agent.Position + Point{i / side % 2 ? 9.0f : -9.0f, 1};
        agent.DesiredSpeed = agent.MaxSpeed = 2;
        agent.MaxNeighbours = 5;
    }
    return simulator;
}

void AvoidanceOfFourTimesTheAgents(benchmark::State& state)
{
    RvoSimulator large = Crowd(100);
    RvoSimulator small = Crowd(50);
    Benchmarks::MeasureRatio(
        state, 5, [&] { large.Step(1.0f / 32); }, [&] { small.Step(1.0f / 32); });
}
BENCHMARK(AvoidanceOfFourTimesTheAgents)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZEVO::Platform::Navigation
