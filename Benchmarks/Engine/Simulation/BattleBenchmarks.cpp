#include "Benchmarks/Support/Allocations.h"
#include "Benchmarks/Support/Ratio.h"
#include "Engine/Simulation/Actions/ActionSystem.h"
#include "Tests/Engine/Simulation/Support/Battlefield.h"

#include <cmath>

namespace ZEVO::Testing {
namespace {

using Benchmarks::CountAllocations;

constexpr int FramesPerSecond = 32;

TestLevel FastLevel()
{
    TestLevel level = BattleLevel();
    level.ProjectSettings = R"({"game": {"simulationFrameRate": "FPS_32"}})";
    return level;
}

/// Two armies in alternate rows, one unit to each 2.25 units of area, who are too tough to die. They look for the
/// nearest enemy every two seconds, walk up to it and strike once a second.
struct Battle : Battlefield {
    explicit Battle(int units) : Battlefield(FastLevel(), {.Record = false})
    {
        Sim.Actions->DisableActionLimitPerFrame = true;
        const int side = static_cast<int>(std::sqrt(units));
        for (int i = 0; i < units; ++i) {
            const FP x = FP(i % side * 15 + i * 7 % 5) / 10, z = FP(i / side * 15 + i * 3 % 7) / 10;
            const Entity unit = Spawn("Veteran", x, z, i / side % 2 ? 1 : -1);
            Get<GenericControllableUnitBehavior>(unit).ForceRescanParams.ForceRescanPeriod = 2;
        }
        Step(4 * FramesPerSecond);
    }

    /// The share of the units that have dealt damage.
    double Fighting() const
    {
        int fighting = 0, all = 0;
        Sim.World.Each([&](Entity, const DamageStatsComponent& dealt) {
            fighting += dealt.Damage > 0;
            ++all;
        });
        return static_cast<double>(fighting) / all;
    }
};

void BattleAgainstRealTime(benchmark::State& state)
{
    Battle battle(1000);
    Benchmarks::MeasureAgainstTime(
        state, 1.0 / 15, [&] { battle.Step(); }, 1.0 / FramesPerSecond);
    state.counters["fighting"] = battle.Fighting();
    state.counters["allocations"] = static_cast<double>(CountAllocations([&] { battle.Step(FramesPerSecond); }).Count);
}
BENCHMARK(BattleAgainstRealTime)->Iterations(10 * FramesPerSecond)->Unit(benchmark::kMillisecond);

/// A round is two seconds, so that each holds its share of searches and blows.
void BattleOfFourTimesTheUnits(benchmark::State& state)
{
    const int units = static_cast<int>(state.range(0));
    Battle large(units), small(units / 4);
    Benchmarks::MeasureRatio(
        state, 5, [&] { large.Step(2 * FramesPerSecond); }, [&] { small.Step(2 * FramesPerSecond); });
}
BENCHMARK(BattleOfFourTimesTheUnits)->Arg(1000)->Arg(4000)->Iterations(6)->Unit(benchmark::kMillisecond);

/// Counts all that a battle ever allocates for its further units, even what it frees again, against 8 KB.
void BattleMemoryPerUnit(benchmark::State& state)
{
    const auto bytesOf = [](int units) {
        return static_cast<double>(CountAllocations([&] { Battle battle(units); }).Bytes);
    };
    for (auto _ : state) {
        const double perUnit = (bytesOf(1000) - bytesOf(250)) / 750;
        state.counters["bytes"] = perUnit;
        state.counters["ratio"] = perUnit / 8192;
        state.counters["limit"] = 1;
    }
}
BENCHMARK(BattleMemoryPerUnit)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZEVO::Testing
