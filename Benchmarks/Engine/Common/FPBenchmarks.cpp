/*
 * Compares fixed-point multiplication and division with the same arithmetic written directly on
 * 128-bit integers. Both sides of a benchmark get equal lists of raw values, since each list comes
 * from a generator built the same way. The limits handed on are 1.2 for products and 2 for
 * quotients.
 */
#include "Benchmarks/Support/Ratio.h"
#include "Engine/Common/FRandom.h"

#include <vector>

namespace ZEVO::Engine {
namespace {

/// Applies `operation` to pairs of raw values of the size and mix of signs that a game has.
template <typename Operation>
std::function<void()> OverGameValues(Operation operation)
{
    FRandom random(1);
    std::vector<std::int64_t> values(2048);
    // Magnitudes start at 0.5, so no value is zero and the division can use each one as a divisor.
    for (std::int64_t& value : values)
        value = (random.Next(0.5f, 1000.0f) * (random.Next(0, 1) ? 1 : -1)).RawValue();

    // The list is captured by value because the returned function outlives this call. One run
    // makes 100 * 2047 = 204,700 operations.
    return [values, operation] {
        for (int round = 0; round < 100; ++round) {
            for (std::size_t i = 1; i < values.size(); ++i)
                benchmark::DoNotOptimize(operation(values[i - 1], values[i]));
        }
    };
}

using Raw = std::int64_t;

void FPMultiplication(benchmark::State& state)
{
    Benchmarks::MeasureRatio(state, 1.2,
                             OverGameValues([](Raw x, Raw y) { return (FP::FromRaw(x) * FP::FromRaw(y)).RawValue(); }),
                             OverGameValues([](Raw x, Raw y) { return static_cast<Raw>(__int128_t{x} * y >> 32); }));
}
BENCHMARK(FPMultiplication);

void FPDivision(benchmark::State& state)
{
    Benchmarks::MeasureRatio(state, 2,
                             OverGameValues([](Raw x, Raw y) { return (FP::FromRaw(x) / FP::FromRaw(y)).RawValue(); }),
                             OverGameValues([](Raw x, Raw y) { return static_cast<Raw>((__int128_t{x} << 32) / y); }));
}
BENCHMARK(FPDivision);

} // namespace
} // namespace ZEVO::Engine
