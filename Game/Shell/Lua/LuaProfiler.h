#pragma once

// Puts the shell's Lua calls on the trace, a slice a call (`InitializeLuaProfiler`).

#include "Platform/Lua/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Platform::Lua {
class State;
}

namespace ZEVO::Tolvane {

/// Puts the Lua code of a VM on the trace: every function call becomes a slice, on a track of its coroutine's own.
/// Installs the globals "lua_profiler_begin_sample" (name), "lua_profiler_end_sample",
/// "lua_profiler_unpack_return_value" (ends a slice and passes its arguments through), "lua_profiler_allocate_track"
/// (coroutine, gives the track's name) and "lua_profiler_free_track" (coroutine), and wraps `coroutine.resume` and
/// `coroutine.yield` so that a coroutine takes a track on its first resume and gives it back when it ends or fails.
/// Slices of a thread without a track are dropped.
void InitializeLuaProfiler(const Platform::Lua::State& state);

/// The source with a slice around the whole chunk; the calls inside are traced by the hooks that the profiler installs.
std::string Instrument(std::string_view chunkName, std::string_view content);

/// Runs the instrumented source as a chunk of that name, with the same results as the plain one.
std::vector<Platform::Lua::Value> DoStringInstrumented(const Platform::Lua::State& state, std::string_view content,
                                                       std::string_view chunkName);

} // namespace ZEVO::Tolvane
