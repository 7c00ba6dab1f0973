#include "Benchmarks/Support/Ratio.h"
#include "Platform/Ui/Tween/Tweener.h"

#include <vector>

namespace ZEVO::Benchmarks {
namespace {

using Platform::Tweener;

constexpr int Held = 10'000, Few = 10, Kills = 1'000;

void StartOn(Tweener& tweener, const void* target)
{
    tweener.Start(1000, [] { return [](float) {}; }).SetTarget(target);
}

/// Kills and starts again the tweens of `Kills` targets in turn, as a HUD at its limit of texts does with its oldest.
void KillInTurn(Tweener& tweener, const std::vector<char>& targets)
{
    for (int kill = 0; kill < Kills; ++kill) {
        const void* const target = &targets[static_cast<std::size_t>(kill) % targets.size()];
        tweener.Kill(target);
        StartOn(tweener, target);
    }
}

/// Killing the tweens of one target among thousands, against the same among a few: each kill costs what it costs with a
/// few, where a scan over every tween would cost a thousand times more. Each round ends with a frame, which drops the
/// killed ones; the baseline's frame runs over as many tweens, held by a tweener of their own, so that both rounds
/// differ only in whom the kills search.
void TweenerKillAmongThousands(benchmark::State& state)
{
    const std::vector<char> many(Held), few(Few), others(Held);
    Tweener crowded, small, frame;
    for (const char& target : many)
        StartOn(crowded, &target);
    for (const char& target : few)
        StartOn(small, &target);
    for (const char& target : others)
        StartOn(frame, &target);
    crowded.Update(0);
    small.Update(0);
    frame.Update(0);

    MeasureRatio(
        state, 1.5,
        [&] {
            KillInTurn(crowded, many);
            crowded.Update(0);
        },
        [&] {
            KillInTurn(small, few);
            small.Update(0);
            frame.Update(0);
        });
}
BENCHMARK(TweenerKillAmongThousands);

} // namespace
} // namespace ZEVO::Benchmarks
