// Decides what a sandboxed script can reach, and replaces the library functions whose results would differ between
// machines or that could leave their bounds (`OpenSandboxedLibraries`).

#include "Platform/Lua/Sandbox.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/PortableMath.h"
#include "Platform/Core/Text.h"
#include "Platform/Lua/Internal/Interpreter.h"
#include "Platform/Lua/Internal/KeyOrder.h"
#include "Platform/Lua/Internal/LibraryWork.h"

#include <lualib.h>

#include <algorithm>
#include <climits>

namespace ZEVO::Platform::Lua {
namespace {

template <double (*Function)(double)>
int MathOfOne(lua_State* thread)
{
    lua_pushnumber(thread, Function(luaL_checknumber(thread, 1)));
    return 1;
}

int Atan(lua_State* thread)
{
    const double y = luaL_checknumber(thread, 1);
    lua_pushnumber(thread, PortableMath::Atan2(y, luaL_optnumber(thread, 2, 1)));
    return 1;
}

int Pow(lua_State* thread)
{
    const double base = luaL_checknumber(thread, 1);
    lua_pushnumber(thread, PortableMath::Pow(base, luaL_checknumber(thread, 2)));
    return 1;
}

int Logarithm(lua_State* thread)
{
    const double x = luaL_checknumber(thread, 1);
    if (lua_isnoneornil(thread, 2))
        return MathOfOne<PortableMath::Log>(thread);
    const double base = luaL_checknumber(thread, 2);
    lua_pushnumber(thread, base == 2    ? PortableMath::Log2(x)
                           : base == 10 ? PortableMath::Log10(x)
                                        : PortableMath::Log(x) / PortableMath::Log(base));
    return 1;
}

/// Written out because the standard library's sorts leave their bounds when a comparison contradicts itself.
template <typename Less>
void MergeSort(std::vector<int>& items, const Less& less)
{
    std::vector<int> merged(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t start = 0; start < items.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, items.size());
            const std::size_t end = std::min(middle + width, items.size());
            for (std::size_t out = start, left = start, right = middle; out < end; ++out) {
                const bool fromRight = left == middle || (right < end && less(items[right], items[left]));
                merged[out] = items[fromRight ? right++ : left++];
            }
        }
        items.swap(merged);
    }
}

/// Lua's own sort picks pivots by the clock, so equal items would land differently from run to run.
int Sort(lua_State* thread)
{
    constexpr int List = 1, Comparison = 2, Copy = 3;
    luaL_checktype(thread, List, LUA_TTABLE);
    const lua_Integer length = luaL_len(thread, List);
    luaL_argcheck(thread, length < INT_MAX, List, "array too big");
    if (!lua_isnoneornil(thread, Comparison))
        luaL_checktype(thread, Comparison, LUA_TFUNCTION);
    lua_settop(thread, Comparison);

    // Copying in and out, and each comparison, is work that the instruction count does not see.
    Interpreter& interpreter = Interpreter::Of(thread);
    interpreter.Charge(thread, 2 * ElementCost * std::max<lua_Integer>(length, 0));
    std::vector<int> order;
    lua_newtable(thread);
    for (int i = 1; i <= length; ++i) {
        lua_geti(thread, List, i);
        lua_rawseti(thread, Copy, i);
        order.push_back(i);
    }
    std::int64_t comparisons = 0;
    MergeSort(order, [&](int a, int b) {
        // A comparison reads two elements and compares them.
        if (++comparisons % 1024 == 0)
            interpreter.Charge(thread, 1024 * 2 * ElementCost);
        lua_settop(thread, Copy);
        lua_pushvalue(thread, Comparison);
        lua_rawgeti(thread, Copy, a);
        lua_rawgeti(thread, Copy, b);
        if (lua_isnil(thread, Comparison))
            return lua_compare(thread, -2, -1, LUA_OPLT) != 0;
        lua_call(thread, 2, 1);
        return lua_toboolean(thread, -1) != 0;
    });
    for (int i = 1; i <= length; ++i) {
        lua_rawgeti(thread, Copy, order[i - 1]);
        lua_seti(thread, List, i);
    }
    return 0;
}

/// Lua's scanner reads a text byte by byte: slower than a copy, by about this much.
constexpr std::size_t CompiledByteCost = 4;

/// Gives the next piece of a chunk from the script's reader, and charges its scanning.
int ReadPiece(lua_State* thread)
{
    lua_settop(thread, 0);
    lua_pushvalue(thread, lua_upvalueindex(1));
    lua_call(thread, 0, 1);
    Interpreter::Of(thread).ChargeBytes(
        thread, lua_type(thread, 1) == LUA_TSTRING ? lua_rawlen(thread, 1) * CompiledByteCost : 0);
    return 1;
}

/// Lua does not verify byte code, and a forged chunk can reach any memory.
int LoadText(lua_State* thread)
{
    // Compiling reads every byte, and a reader may give the same long piece for ever.
    if (lua_type(thread, 1) == LUA_TSTRING) {
        Interpreter::Of(thread).ChargeBytes(thread, lua_rawlen(thread, 1) * CompiledByteCost);
    } else if (lua_type(thread, 1) == LUA_TFUNCTION) {
        lua_pushvalue(thread, 1);
        lua_pushcclosure(thread, ReadPiece, 1);
        lua_replace(thread, 1);
    }
    // A nil environment is not the same as none, so a fourth argument must not be added.
    lua_settop(thread, std::max(lua_gettop(thread), 3));
    lua_pushliteral(thread, "t");
    lua_replace(thread, 3);
    lua_pushvalue(thread, lua_upvalueindex(1));
    lua_insert(thread, 1);
    lua_call(thread, lua_gettop(thread) - 1, LUA_MULTRET);
    return lua_gettop(thread);
}

int Print(lua_State* thread)
{
    // A host call, so that a line too long for the machine's memory ends the call as the host's other calls do.
    return CallHost(thread, [thread](Stack) {
        // A script's text may not start a line of its own in the log, nor reach the terminal as a command: the line
        // starts with the program's own words, and the tab between arguments is escaped as the arguments' own are.
        std::string line = "Script: ";
        for (int i = 1, count = lua_gettop(thread); i <= count; ++i) {
            AppendEscaped(line, i > 1 ? "\t" : "");
            std::size_t length = 0;
            const char* const text = luaL_tolstring(thread, i, &length);
            Interpreter::Of(thread).ChargeBytes(thread, length);
            AppendEscaped(line, {text, length});
            lua_pop(thread, 1);
        }
        Log::Write(LogLevel::Info, line);
        return 0;
    });
}

/// Lua runs a message handler before it unwinds the stack, with hooks off, so that one would escape the instruction
/// budget. This one runs the handler after the stack has unwound, which differs in nothing that a sandboxed script can
/// see, having no `debug` to look at the stack with.
int FinishProtectedCall(lua_State* thread, int status, lua_KContext)
{
    constexpr int Handler = 2;
    if (status == LUA_OK || status == LUA_YIELD)
        return lua_gettop(thread) - Handler;
    Interpreter::Of(thread).Charge(thread, ErrorCost);
    lua_pushvalue(thread, Handler);
    lua_rotate(thread, -2, 1);
    if (lua_pcall(thread, 1, 1, 0) != LUA_OK) {
        lua_pop(thread, 1);
        lua_pushliteral(thread, "error in error handling");
    }
    lua_pushboolean(thread, false);
    lua_rotate(thread, -2, 1);
    return 2;
}

/// Lua's own, but an error that it catches is charged: unwinding one takes as long as many instructions.
int FinishCall(lua_State* thread, int status, lua_KContext extra)
{
    if (status == LUA_OK || status == LUA_YIELD)
        return lua_gettop(thread) - static_cast<int>(extra);
    Interpreter::Of(thread).Charge(thread, ErrorCost);
    lua_pushboolean(thread, false);
    lua_pushvalue(thread, -2);
    return 2;
}

int ProtectedCall(lua_State* thread)
{
    luaL_checkany(thread, 1);
    lua_pushboolean(thread, true);
    lua_insert(thread, 1);
    return FinishCall(thread, lua_pcallk(thread, lua_gettop(thread) - 2, LUA_MULTRET, 0, 0, FinishCall), 0);
}

int ProtectedCallWithHandler(lua_State* thread)
{
    const int count = lua_gettop(thread);
    luaL_checktype(thread, 2, LUA_TFUNCTION);
    lua_pushboolean(thread, true);
    lua_pushvalue(thread, 1);
    lua_rotate(thread, 3, 2);
    return FinishProtectedCall(thread, lua_pcallk(thread, count - 2, LUA_MULTRET, 0, 0, FinishProtectedCall), 0);
}

/// Lua runs finalisers with hooks off, so one that never ended would escape the instruction budget. An object is
/// finalised only if its metatable had `__gc` when it was set, so refusing that here is enough.
int SetMetatable(lua_State* thread)
{
    lua_pushliteral(thread, "__gc");
    if (lua_istable(thread, 2) && lua_rawget(thread, 2) != LUA_TNIL)
        return luaL_error(thread, "Level scripts cannot have finalisers (__gc).");
    lua_settop(thread, 2);
    lua_pushvalue(thread, lua_upvalueindex(1));
    lua_insert(thread, 1);
    lua_call(thread, 2, 1);
    return 1;
}

/// A null function removes the entry.
void Patch(lua_State* state, const char* library, std::initializer_list<luaL_Reg> entries)
{
    lua_getglobal(state, library);
    for (const luaL_Reg& entry : entries) {
        entry.func ? lua_pushcfunction(state, entry.func) : lua_pushnil(state);
        lua_setfield(state, -2, entry.name);
    }
    lua_pop(state, 1);
}

/// Only the first searcher, that of `package.preload`, stays.
void RemoveFileSearchers(lua_State* state)
{
    lua_getglobal(state, LUA_LOADLIBNAME);
    lua_getfield(state, -1, "searchers");
    for (lua_Integer i = luaL_len(state, -1); i > 1; --i) {
        lua_pushnil(state);
        lua_rawseti(state, -2, i);
    }
    lua_pop(state, 2);
}

/// Turns the library's bare C functions into closures, so that as table keys they have a place in the fixed order.
void NumberFunctions(lua_State* state, const char* library)
{
    lua_getglobal(state, library);
    const int table = lua_gettop(state);
    PushSortedKeys(state, table);
    for (int i = 1; lua_rawgeti(state, table + 1, i) != LUA_TNIL; ++i) {
        lua_pushvalue(state, -1);
        lua_rawget(state, table);
        if (lua_iscfunction(state, -1) && SerialOf(state, -1) == 0) {
            lua_pushcclosure(state, lua_tocfunction(state, -1), 1);
            lua_rawset(state, table);
        }
        lua_settop(state, table + 1);
    }
    lua_settop(state, table - 1);
}

} // namespace

void OpenSandboxedLibraries(lua_State* state)
{
    const luaL_Reg libraries[] = {{LUA_GNAME, luaopen_base},          {LUA_LOADLIBNAME, luaopen_package},
                                  {LUA_COLIBNAME, luaopen_coroutine}, {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_OSLIBNAME, luaopen_os},        {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math},    {LUA_UTF8LIBNAME, luaopen_utf8}};
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(state, library.name, library.func, true);
        lua_pop(state, 1);
    }

    Patch(state, LUA_GNAME,
          {{"dofile"}, {"loadfile"}, {"print", Print}, {"pcall", ProtectedCall}, {"xpcall", ProtectedCallWithHandler}});
    Patch(state, LUA_OSLIBNAME,
          {{"execute"}, {"exit"}, {"getenv"}, {"remove"}, {"rename"}, {"setlocale"}, {"tmpname"}});
    Patch(state, LUA_LOADLIBNAME, {{"loadlib"}, {"searchpath"}, {"path"}, {"cpath"}});
    RemoveFileSearchers(state);
    lua_getglobal(state, "load");
    lua_pushcclosure(state, LoadText, 1);
    lua_setglobal(state, "load");
    lua_getglobal(state, "setmetatable");
    lua_pushcclosure(state, SetMetatable, 1);
    lua_setglobal(state, "setmetatable");

    using namespace PortableMath;
    Patch(state, LUA_MATHLIBNAME,
          {{"sin", MathOfOne<Sin>},
           {"cos", MathOfOne<Cos>},
           {"tan", MathOfOne<Tan>},
           {"asin", MathOfOne<Asin>},
           {"acos", MathOfOne<Acos>},
           {"atan", Lua::Atan},
           {"exp", MathOfOne<Exp>},
           {"log", Logarithm},
           {"log10", MathOfOne<Log10>},
           {"pow", Lua::Pow},
           {"sinh"},
           {"cosh"},
           {"tanh"}});
    Patch(state, LUA_TABLIBNAME, {{"sort", Sort}});
    InstallPatternFunctions(state);
    InstallTableFunctions(state);
    ChargeLibraryFunctions(state);
    InstallOrderedWalks(state);
    for (const luaL_Reg& library : libraries)
        NumberFunctions(state, library.name);
}

} // namespace ZEVO::Platform::Lua
