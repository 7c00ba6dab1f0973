/*
 * Times work in processor seconds of the calling thread and reports the result as a ratio beside
 * its limit. Nothing here fails a benchmark whose ratio exceeds the limit; both are only stored as
 * counters.
 */
#include "Benchmarks/Support/Ratio.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace ZEVO::Benchmarks {
namespace {

// Time spent asleep or on other threads is not counted, so work handed to a worker thread would
// look free.
double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Time(const std::function<void()>& work)
{
    const double start = ProcessorSeconds();
    work();
    return ProcessorSeconds() - start;
}

} // namespace

void MeasureRatio(benchmark::State& state, double limit, const std::function<void()>& subject,
                  const std::function<void()>& baseline)
{
    // Starting from infinity lets the first round replace both values.
    double bestSubject = std::numeric_limits<double>::infinity();
    double bestBaseline = bestSubject;
    for ([[maybe_unused]] const auto round : state) {
        bestSubject = std::min(bestSubject, Time(subject));
        // Keeps the baseline out of the time that the benchmark library reports itself.
        state.PauseTiming();
        bestBaseline = std::min(bestBaseline, Time(baseline));
        state.ResumeTiming();
    }
    state.counters["ratio"] = bestSubject / bestBaseline;
    state.counters["limit"] = limit;
}

void MeasureAgainstTime(benchmark::State& state, double limit, const std::function<void()>& subject,
                        double baselineSeconds)
{
    double total = 0;
    for ([[maybe_unused]] const auto round : state)
        total += Time(subject);
    // For example, 64 rounds taking 0.32 s in all, against 1/32 s, give 0.005 / 0.03125 = 0.16.
    state.counters["ratio"] = total / static_cast<double>(state.iterations()) / baselineSeconds;
    state.counters["limit"] = limit;
}

} // namespace ZEVO::Benchmarks
