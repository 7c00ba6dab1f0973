#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace ZEVO::Benchmarks {

/// Times `subject` and `baseline` in turn and reports the counters `ratio` and `limit`. Each side counts with its
/// fastest round, since other load on the machine only ever adds time. A round should last 0.1 ms or more.
void MeasureRatio(benchmark::State& state, double limit, const std::function<void()>& subject,
                  const std::function<void()>& baseline);

/// The same against a fixed time, such as the game time that one round of `subject` simulates. Rounds may differ in
/// cost, so their mean counts.
void MeasureAgainstTime(benchmark::State& state, double limit, const std::function<void()>& subject,
                        double baselineSeconds);

} // namespace ZEVO::Benchmarks
