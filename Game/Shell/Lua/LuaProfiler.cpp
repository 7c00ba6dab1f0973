// Decides the trace's slices and tracks of Lua calls, one track a coroutine; see LuaProfiler.h.
#include "Game/Shell/Lua/LuaProfiler.h"

#include "Engine/Common/Tracing.h"
#include "Engine/Scripting/Compiler/LuaText.h"
#include "Platform/Lua/Binding.h"
#include "Platform/Lua/State.h"

#include <fmt/core.h>

#include <map>
#include <memory>

namespace ZEVO::Tolvane {

namespace Lua = Platform::Lua;
namespace Perfetto = Engine::Common::Perfetto;

namespace {

/// Tracks by the Lua thread that they trace. Threads are told apart by their address, which is what a coroutine's
/// identity is.
struct ProfilerTracks {
    // An address can be used again by a later thread, so an entry has to go when its coroutine
    // ends, and a new allocation overwrites whatever is left under the same address.
    std::map<const void*, Perfetto::PerfettoTrack> ByThread;
    Perfetto::PerfettoTracks Pool{"Lua", "Lua.Thread"};
};

// The tracks are built on first use and shared by every VM in the process; thread addresses keep
// the VMs apart in the one map.
ProfilerTracks& Tracks()
{
    static ProfilerTracks tracks;
    return tracks;
}

// Gives null for a thread without a track, which the callers take as a reason to drop the slice.
// The pointer leads into a `std::map` node, so other insertions leave it valid and only erasing
// this entry ends it.
const Perfetto::PerfettoTrack* TrackOf(const void* thread)
{
    const auto found = Tracks().ByThread.find(thread);
    return found == Tracks().ByThread.end() ? nullptr : &found->second;
}

// Runs once in each VM. Calls within a thread are traced by a hook; coroutines get their tracks from the wrapped
// resume, and their hooks with them.
constexpr std::string_view Prelude = R"lua(
local begin_sample, end_sample = lua_profiler_begin_sample, lua_profiler_end_sample
local allocate, free = lua_profiler_allocate_track, lua_profiler_free_track
local resume, yield, status, unpack = coroutine.resume, coroutine.yield, coroutine.status, table.unpack
local sethook, getinfo = debug.sethook, debug.getinfo
local records = setmetatable({}, {__mode = "k"})

local function hook(event)
    if event == "call" then
        local info = getinfo(2, "S")
        begin_sample(info.short_src .. ":" .. info.linedefined)
    elseif event == "return" then
        end_sample()
    end
end
sethook(hook, "cr")

coroutine.resume = function(co, ...)
    local record = records[co]
    if not record then
        record = {track = allocate(co), done = false}
        records[co] = record
        sethook(co, hook, "cr")
    end
    begin_sample("resume(" .. record.track .. ")")
    local results = table.pack(resume(co, ...))
    end_sample()
    if not record.done and (not results[1] or status(co) ~= "suspended") then
        free(co)
        record.done = true
    end
    return unpack(results, 1, results.n)
end

coroutine.yield = function(...)
    begin_sample("yield")
    local results = table.pack(yield(...))
    end_sample()
    return unpack(results, 1, results.n)
end
)lua";

} // namespace

// The order matters. The prelude copies the `lua_profiler_` globals into locals when it runs, so
// they must exist by then, and the main thread needs its track before the hook starts to report
// calls.
void InitializeLuaProfiler(const Lua::State& state)
{
    const Lua::Value globals = state.Globals();
    globals.Set("lua_profiler_begin_sample", Lua::RawFunction([](Lua::Stack stack) {
                    // The slice goes to the thread that makes the call. A hook runs on the thread
                    // that it watches, so calls inside a coroutine land on the coroutine's track,
                    // while the "resume" slice lands on the resumer's.
                    if (const Perfetto::PerfettoTrack* track = TrackOf(stack.Thread()))
                        track->EventBegin(stack.ToText(1));
                    return 0;
                }));
    globals.Set("lua_profiler_end_sample", Lua::RawFunction([](Lua::Stack stack) {
                    if (const Perfetto::PerfettoTrack* track = TrackOf(stack.Thread()))
                        track->EventEnd();
                    return 0;
                }));
    // Lua evaluates the arguments before the call, so by the time this runs the wrapped chunk has
    // finished and its slice can end. Returning the stack size hands every argument back as a
    // result, nils included.
    globals.Set("lua_profiler_unpack_return_value", Lua::RawFunction([](Lua::Stack stack) {
                    if (const Perfetto::PerfettoTrack* track = TrackOf(stack.Thread()))
                        track->EventEnd();
                    return stack.Size();
                }));
    globals.Set("lua_profiler_allocate_track", Lua::RawFunction([](Lua::Stack stack) {
                    const Perfetto::PerfettoTrack track = Tracks().Pool.Allocate();
                    // The key is the coroutine passed as the argument, not the running thread: the
                    // wrapped resume calls this from outside, before the coroutine has run.
                    Tracks().ByThread.insert_or_assign(stack.ToValue(1).Identity(), track);
                    stack.PushText(track.Name());
                    return 1;
                }));
    globals.Set("lua_profiler_free_track", Lua::RawFunction([](Lua::Stack stack) {
                    const auto found = Tracks().ByThread.find(stack.ToValue(1).Identity());
                    if (found != Tracks().ByThread.end()) {
                        // The track goes back to the pool before the entry is erased, since
                        // erasing destroys the value that `found` points at. A coroutine without
                        // an entry is ignored, so freeing twice does nothing.
                        Tracks().Pool.Release(found->second);
                        Tracks().ByThread.erase(found);
                    }
                    return 0;
                }));

    // `coroutine.running` gives the thread and a boolean, and the extra parentheses keep just the
    // thread. Its track is made directly instead of coming from the pool, with the address in its
    // name so that several VMs stay distinguishable.
    const Lua::Value mainThread = state.Run("return (coroutine.running())", "chunk");
    Tracks().ByThread.insert_or_assign(
        mainThread.Identity(), Perfetto::PerfettoTrack("Lua", fmt::format("Lua.Main.{}", mainThread.Identity())));
    state.Run(Prelude, "chunk");
}

// Content `return 1, 2` becomes a function that is called at once with the chunk's own arguments,
// and both results pass through `lua_profiler_unpack_return_value`. The line break before `end`
// keeps a trailing `--` comment in the content from swallowing it. Nothing before the content adds
// a line, so line numbers in errors still match the source.
std::string Instrument(std::string_view chunkName, std::string_view content)
{
    // The name is quoted, so no chunk name can become code.
    return fmt::format(
        "lua_profiler_begin_sample({}) return lua_profiler_unpack_return_value((function(...) {}\nend)(...))",
        Engine::Scripting::ToLuaQuotedString(chunkName), content);
}

std::vector<Lua::Value> DoStringInstrumented(const Lua::State& state, std::string_view content,
                                             std::string_view chunkName)
{
    // The name serves twice, as the label of the slice and as the name of the loaded chunk. The
    // chunk gets no arguments, so its `...` is empty.
    return state.Load(Instrument(chunkName, content), chunkName).CallForAll({});
}

} // namespace ZEVO::Tolvane
