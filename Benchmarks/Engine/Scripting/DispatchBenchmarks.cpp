/*
 * Compares a script's call of a function declared through Api with its call of a bare Lua C
 * function that does the same addition. One Lua loop takes either function as its argument, so the
 * sides differ only in what they call.
 */
#include "Benchmarks/Support/Ratio.h"
#include "Tests/Engine/Scripting/Support/TestScript.h"

#include <lauxlib.h>
#include <lua.h>

namespace ZEVO::Engine::Scripting {
namespace {

int BareAdd(lua_State* thread)
{
    lua_pushnumber(thread, luaL_checknumber(thread, 1) + luaL_checknumber(thread, 2));
    return 1;
}

void ScriptFunctionCall(benchmark::State& state)
{
    Testing::TestScript script;
    Api(script.Registry).Add("Add", [](ScriptContext&, float a, float b) { return a + b; }, {"a", "b"});
    script.Start();
    // Leaves BareAdd on the Lua stack as its single result, so calling makeBare below yields the
    // function itself as a value.
    const Lua::Value makeBare = Lua::RawFunction([](Lua::Stack stack) {
        lua_pushcfunction(stack.Thread(), BareAdd);
        return 1;
    });

    const Lua::Value loop = script.Get("function(add) for i = 1, 20000 do add(i, 0.5) end end");
    const Lua::Value declared = script.Get("ZEVO.Add");
    const Lua::Value bare = script.Scripts.GetLuaEnv().ToLua(makeBare).Call();
    Benchmarks::MeasureRatio(
        state, 2, [&] { loop.Call({declared}); }, [&] { loop.Call({bare}); });
}
BENCHMARK(ScriptFunctionCall);

} // namespace
} // namespace ZEVO::Engine::Scripting
