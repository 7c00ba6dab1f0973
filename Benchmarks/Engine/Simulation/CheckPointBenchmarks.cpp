/*
 * Compares hashing a whole world of units with folding a flat array of as many value bytes through
 * HashCombine. The array's size is worked out from the same unit count, buffer lengths and hashed
 * types that the world is filled with.
 */
#include "Benchmarks/Support/Allocations.h"
#include "Benchmarks/Support/Ratio.h"
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Simulation/CheckPoints/HashedTypes.h"
#include "Engine/Simulation/CheckPoints/UnitHasher.h"

namespace ZEVO::Benchmarks {
namespace {

using namespace Engine;
using namespace Engine::Simulation;

void FrameHashAgainstBareLoop(benchmark::State& state)
{
    World world;
    for (int i = 0; i < 1000; ++i) {
        const Entity unit = CreateUnitEntity(world);
        // These lengths, one weapon and four waypoints, are repeated in the byte count below and
        // must change together with it.
        world.Buffer<WeaponBufferElement>(unit).resize(1);
        world.Buffer<PathfindingWayPoints>(unit).resize(4);
    }
    UnitHasher hasher;
    const auto hashFrame = [&] { benchmark::DoNotOptimize(hasher.Hash(world)); };
    // One untimed run keeps the hasher's first-use work out of the timing and the allocation
    // count.
    hashFrame();

    // Only the values count: not the handles and buffer lengths, which a frame's hash folds in as well.
    std::size_t bytes = 1000 * (sizeof(WeaponBufferElement) + 4 * sizeof(PathfindingWayPoints));
    // Buffers add nothing here, as their elements are counted above. A plain type of 24 bytes adds
    // 24,000 bytes, or 6,000 words.
    for (const HashedType& type : HashedTypes())
        bytes += type.IsBuffer ? 0 : 1000 * type.Value().Size;
    std::vector<std::int32_t> words(bytes / 4, 1);

    MeasureRatio(state, 1.5, hashFrame, [&] {
        std::int32_t hash = 0;
        for (const std::int32_t word : words)
            hash = HashCombine(hash, word);
        benchmark::DoNotOptimize(hash);
    });
    state.counters["allocations"] = static_cast<double>(CountAllocations(hashFrame).Count);
}
BENCHMARK(FrameHashAgainstBareLoop);

} // namespace
} // namespace ZEVO::Benchmarks
