#include "Benchmarks/Support/Ratio.h"
#include "Platform/Entities/World.h"

namespace ZEVO::Benchmarks {
namespace {

struct Position {
    std::int64_t X, Y, Z;
};
struct Velocity {
    std::int64_t X, Y, Z;
};

void Advance(Position& position, const Velocity& velocity)
{
    position.X += velocity.X;
    position.Y += velocity.Y;
    position.Z += velocity.Z;
}

void EntityWalkAgainstPlainArrays(benchmark::State& state)
{
    // Both sides' data together stay in the cache of one core. The rounds take turns, and sides that each filled it
    // would evict each other's data in every round, to read it again through the cache that all cores share and load:
    // the ratio would then say how busy the machine is, not what the walk costs.
    constexpr std::size_t Count = 2'000;
    constexpr int Passes = 100;

    Platform::World world;
    for (std::size_t i = 0; i < Count; ++i)
        world.Create(Position{}, Velocity{1, 2, 3});
    std::vector<Position> positions(Count);
    std::vector<Velocity> velocities(Count, {1, 2, 3});

    const auto walk = [&] {
        for (int pass = 0; pass < Passes; ++pass) {
            world.Each([](Platform::Entity, Position& p, const Velocity& v) { Advance(p, v); });
            benchmark::ClobberMemory();
        }
    };
    const auto loop = [&] {
        for (int pass = 0; pass < Passes; ++pass) {
            for (std::size_t i = 0; i < Count; ++i)
                Advance(positions[i], velocities[i]);
            benchmark::ClobberMemory();
        }
    };
    MeasureRatio(state, 1.5, walk, loop);
}
BENCHMARK(EntityWalkAgainstPlainArrays);

} // namespace
} // namespace ZEVO::Benchmarks
