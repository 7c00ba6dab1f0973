/*
 * Checks that the Lua profiler leaves the behaviour of scripts unchanged. The profiler is
 * installed in a fresh state before any chunk runs; the tests then compare the results of
 * instrumented code and of coroutines with what plain Lua gives, and check that a freed coroutine
 * track can be used again.
 */
#include "Game/Shell/Lua/LuaProfiler.h"
#include "Platform/Lua/State.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

namespace Lua = Platform::Lua;

TEST(LuaProfiler, InstrumentedCodeGivesThePlainResults)
{
    Lua::State state(Lua::Libraries::Standard);
    Tolvane::InitializeLuaProfiler(state);
    // The chunk name contains quotes and a slash, which must not disturb the instrumented code.
    const std::vector<Lua::Value> results = Tolvane::DoStringInstrumented(
        state, "local function twice(x) return x * 2 end return twice(2), 'b'", "Probe/\"odd\" name");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].AsInteger(), 4);
    EXPECT_EQ(results[1].AsString(), "b");
}

TEST(LuaProfiler, CoroutinesRunAsBeforeAndAFinishedOneGivesItsTrackBack)
{
    Lua::State state(Lua::Libraries::Standard);
    Tolvane::InitializeLuaProfiler(state);
    // In the first case resuming with 1 yields 1 + 1 = 2, and resuming with 5 returns 5 * 2 = 10
    // and ends the coroutine. The extra parentheses in the last case keep only the success flag.
    ExpectLua(state, {{"(function() local co = coroutine.create(function(a) local b = coroutine.yield(a + 1) "
                       "return b * 2 end) local _, first = coroutine.resume(co, 1) local _, second = "
                       "coroutine.resume(co, 5) return first, second, coroutine.status(co) end)()",
                       "2,10,dead"},
                      {"(function() local a, b = coroutine.create(print), coroutine.create(print) "
                       "local first = lua_profiler_allocate_track(a) lua_profiler_free_track(a) "
                       "return first == lua_profiler_allocate_track(b) end)()",
                       "true"},
                      {"(function() local co = coroutine.create(function() error('x') end) "
                       "return (coroutine.resume(co)) end)()",
                       "false"}});
}

} // namespace
} // namespace ZEVO::Testing
