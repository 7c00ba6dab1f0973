/*
 * Measures how the cost of a simulated frame grows with the number of moving units, and how a
 * swarm's frame compares with the game time it covers. March builds the same layout from full
 * units or simple ones. The benchmarks then step it one frame per round, so each round continues
 * from where the last one left the units.
 */
#include "Benchmarks/Support/Allocations.h"
#include "Benchmarks/Support/Ratio.h"
#include "Engine/Simulation/Crowds/SimpleUnits.h"
#include "Engine/Simulation/Movement/MoveSystem.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

namespace ZEVO::Testing {
namespace {

using Benchmarks::CountAllocations;

/// A square of units, one to each unit of area, whose rows walk against each other at 32 frames a second.
struct March : TestGame {
    enum class Kind { FullUnits, SimpleUnits };

    March(Kind kind, int side)
        : TestGame(TestLevel{.Definitions = R"({"units": {"Walker": {"components": {"movement": {"moveSpeed": 1}}}}})",
                             .ProjectSettings = R"({"game": {"simulationFrameRate": "FPS_32"}})"},
                   {.Record = false})
    {
        for (int i = 0; i < side * side; ++i) {
            // With side 64, unit 66 stands at x 2 + 0.2 and z 1 + 0.2; the small offsets break up
            // the regular grid.
            const FVector at(i % side + FP(i * 7 % 5) / 10, 0, i / side + FP(i * 3 % 7) / 10);
            const FVector way(i / side % 2 ? 1 : -1, 0, 0);
            // Full units get a goal 1000 units away, too far to reach in the frames run here,
            // while simple units just take a direction.
            if (kind == Kind::FullUnits)
                MoveToLocation(Sim, Spawn("Walker", at.x, at.z), at + way * 1000, true);
            else
                CreateSimpleUnit(Sim, 1, {"Walker", 1}, {1, 1, 0.25f, true, true}, at, FQuaternion::identity, way);
        }
        // Plays one second first, so that the start of the march is not measured.
        Step(32);
    }
};

void FourTimesTheUnits(benchmark::State& state, March::Kind kind, int side)
{
    // Half the side gives a quarter of the units: 64 makes 4096 against 1024. The side must be
    // even for that to hold.
    March large(kind, side), small(kind, side / 2);
    Benchmarks::MeasureRatio(
        state, 5, [&] { large.Step(); }, [&] { small.Step(); });
    state.counters["allocations"] = static_cast<double>(CountAllocations([&] { large.Step(); }).Count);
}
BENCHMARK_CAPTURE(FourTimesTheUnits, Walkers, March::Kind::FullUnits, 64)
    ->Iterations(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FourTimesTheUnits, Swarm, March::Kind::SimpleUnits, 100)
    ->Iterations(64)
    ->Unit(benchmark::kMillisecond);

void SwarmOfTenThousandAgainstRealTime(benchmark::State& state)
{
    March swarm(March::Kind::SimpleUnits, 100);
    // A frame covers 31.25 ms, so the limit of 0.25 allows about 7.8 ms.
    Benchmarks::MeasureAgainstTime(
        state, 0.25, [&] { swarm.Step(); }, 1.0 / 32);
}
BENCHMARK(SwarmOfTenThousandAgainstRealTime)->Iterations(64)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZEVO::Testing
