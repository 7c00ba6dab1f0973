#include "Benchmarks/Support/Ratio.h"
#include "Platform/Lua/State.h"

namespace ZEVO::Platform::Lua {
namespace {

/// Runs `script` until its budget of instructions ends it.
void RunOut(State& lua, const char* script)
{
    try {
        lua.Run(script, "loop");
    } catch (const LimitError&) {
        return;
    }
    throw std::logic_error("The loop ended within its budget.");
}

/// A loop that resumes a coroutine again and again is ended by its budget about as soon as a plain endless loop:
/// resuming and yielding cost far more than the few instructions around them. Argument 0 resumes through
/// `coroutine.wrap`, 1 through `coroutine.resume`.
void CoroutineLoopAgainstPlainLoop(benchmark::State& state)
{
    constexpr Limits limits{.InstructionsPerCall = 2'000'000, .Bytes = 8 << 20};
    const char* const scripts[] = {
        "local f = coroutine.wrap(function() while true do coroutine.yield() end end) while true do f() end",
        "local c = coroutine.create(function() while true do coroutine.yield() end end) "
        "while true do coroutine.resume(c) end"};
    State lua(Libraries::Sandboxed);
    lua.SetLimits(limits);
    Benchmarks::MeasureRatio(
        state, 2, [&] { RunOut(lua, scripts[state.range(0)]); },
        [&] { RunOut(lua, "local n = 0 while true do n = n + 1 end"); });
}
BENCHMARK(CoroutineLoopAgainstPlainLoop)->Arg(0)->Arg(1);

} // namespace
} // namespace ZEVO::Platform::Lua
