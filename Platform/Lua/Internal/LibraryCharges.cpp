#include "Platform/Lua/Internal/Interpreter.h"
#include "Platform/Lua/Internal/LibraryWork.h"

#include <fmt/format.h>
#include <lualib.h>

#include <climits>

// What Lua's own library functions make is charged by the allocator, as bytes; what they scan or repeat without making
// it is charged here, before they start. The functions themselves are Lua's: a charge runs on their stack and then
// hands over to them, so their errors name them as before.
namespace ZEVO::Platform::Lua {
namespace {

using Cost = std::int64_t (*)(lua_State*);

std::size_t TextLength(lua_State* thread, int index)
{
    return lua_type(thread, index) == LUA_TSTRING ? lua_rawlen(thread, index) : 0;
}

std::int64_t ForBytes(std::size_t bytes)
{
    return static_cast<std::int64_t>(std::min<std::size_t>(bytes / BytesPerInstruction, INT64_MAX));
}

/// Charges `Before`, runs Lua's function, and charges one instruction for each value that it gives.
template <Cost Before>
int Charged(lua_State* thread)
{
    Interpreter& interpreter = Interpreter::Of(thread);
    interpreter.Charge(thread, Before(thread));
    const int results = lua_tocfunction(thread, lua_upvalueindex(1))(thread);
    interpreter.Charge(thread, results);
    return results;
}

std::int64_t Nothing(lua_State*)
{
    return 0;
}

std::int64_t EachArgument(lua_State* thread)
{
    return lua_gettop(thread);
}

std::int64_t FirstText(lua_State* thread)
{
    return ForBytes(TextLength(thread, 1));
}

/// UTF-8 is decoded byte by byte, at about an instruction's cost each.
std::int64_t FirstTextDecoded(lua_State* thread)
{
    return static_cast<std::int64_t>(TextLength(thread, 1));
}

std::int64_t FirstTwoTexts(lua_State* thread)
{
    return ForBytes(TextLength(thread, 1) + TextLength(thread, 2));
}

/// Two long strings are compared byte for byte.
std::int64_t Comparison(lua_State* thread)
{
    return ForBytes(std::min(TextLength(thread, 1), TextLength(thread, 2)));
}

/// `string.rep` copies once per repetition, even when there is nothing to copy, and makes its whole result at once.
std::int64_t Repetition(lua_State* thread)
{
    int isInteger = 0;
    const lua_Integer count = lua_tointegerx(thread, 2, &isInteger);
    if (!isInteger || count <= 0 || !lua_isstring(thread, 1))
        return 0;
    // Numbers become strings here as they would in `string.rep`.
    std::size_t length = 0;
    lua_tolstring(thread, 1, &length);
    std::size_t separator = 0;
    if (lua_isstring(thread, 3))
        lua_tolstring(thread, 3, &separator);
    // Lua refuses results of more than this itself.
    constexpr auto largest = static_cast<std::size_t>(INT_MAX);
    const auto times = static_cast<std::size_t>(count);
    if (length + separator < length || length + separator > largest / times)
        return 0;
    Interpreter::Of(thread).CheckRoom(thread, times * length + (times - 1) * separator);
    return count;
}

/// The collector walks every value.
std::int64_t Collection(lua_State* thread)
{
    const char* const option = luaL_optstring(thread, 1, "collect");
    const std::string_view what(option);
    if (what == "count" || what == "isrunning")
        return 0;
    return ForBytes(Interpreter::Of(thread).BytesInUse);
}

/// The coroutine that runs is the one that the allocator names, until it yields. A coroutine that fails has caught its
/// error.
int Resume(lua_State* thread)
{
    Interpreter& interpreter = Interpreter::Of(thread);
    interpreter.Charge(thread, SwitchCost);
    if (lua_State* const coroutine = lua_tothread(thread, 1))
        interpreter.SeeRunning(coroutine);
    const int results = lua_tocfunction(thread, lua_upvalueindex(1))(thread);
    interpreter.SeeRunning(thread);
    if (results > 0 && lua_isboolean(thread, -results) && !lua_toboolean(thread, -results))
        interpreter.Charge(thread, ErrorCost);
    return results;
}

/// Each call of the function that `coroutine.wrap` makes resumes its coroutine, as `Resume` does. Lua's function
/// reads the coroutine from its first upvalue, and runs here on this one's.
int ResumeWrapped(lua_State* thread)
{
    Interpreter& interpreter = Interpreter::Of(thread);
    interpreter.Charge(thread, SwitchCost);
    interpreter.SeeRunning(lua_tothread(thread, lua_upvalueindex(1)));
    const int results = lua_tocfunction(thread, lua_upvalueindex(2))(thread);
    interpreter.SeeRunning(thread);
    return results;
}

/// Lua's own, whose function is handed on inside one that charges each resume: the coroutine first, then that function.
int WrapCoroutine(lua_State* thread)
{
    lua_tocfunction(thread, lua_upvalueindex(1))(thread);
    lua_getupvalue(thread, -1, 1);
    lua_pushvalue(thread, -2);
    lua_pushcclosure(thread, ResumeWrapped, 2);
    return 1;
}

int Yield(lua_State* thread)
{
    Interpreter::Of(thread).Charge(thread, SwitchCost);
    return lua_tocfunction(thread, lua_upvalueindex(1))(thread);
}

void Wrap(lua_State* state, int table, const char* name, lua_CFunction wrapper)
{
    lua_getfield(state, table, name);
    if (!lua_iscfunction(state, -1))
        throw Error(fmt::format("The library function {} is missing.", name));
    lua_pushcclosure(state, wrapper, 1);
    lua_setfield(state, table, name);
}

void WrapAll(lua_State* state, const char* library,
             std::initializer_list<std::pair<const char*, lua_CFunction>> entries)
{
    if (library)
        lua_getglobal(state, library);
    else
        lua_pushglobaltable(state);
    const int table = lua_gettop(state);
    for (const auto& [name, wrapper] : entries)
        Wrap(state, table, name, wrapper);
    lua_settop(state, table - 1);
}

} // namespace

void ChargeLibraryFunctions(lua_State* state)
{
    WrapAll(state, LUA_STRLIBNAME,
            {{"byte", Charged<Nothing>},
             {"char", Charged<EachArgument>},
             {"rep", Charged<Repetition>},
             {"format", Charged<FirstText>},
             {"pack", Charged<FirstText>},
             {"packsize", Charged<FirstText>},
             {"unpack", Charged<FirstTwoTexts>}});
    WrapAll(state, LUA_UTF8LIBNAME,
            {{"char", Charged<EachArgument>},
             {"codepoint", Charged<Nothing>},
             {"len", Charged<FirstTextDecoded>},
             {"offset", Charged<FirstText>}});
    WrapAll(state, LUA_OSLIBNAME, {{"date", Charged<FirstText>}});
    WrapAll(state, LUA_COLIBNAME, {{"resume", Resume}, {"wrap", WrapCoroutine}, {"yield", Yield}});
    WrapAll(
        state, nullptr,
        {{"tonumber", Charged<FirstText>}, {"rawequal", Charged<Comparison>}, {"collectgarbage", Charged<Collection>}});

    // Arithmetic on strings reads them as numbers, through the metatable of strings.
    lua_pushliteral(state, "");
    lua_getmetatable(state, -1);
    const int metatable = lua_gettop(state);
    for (const char* const name : {"__add", "__sub", "__mul", "__mod", "__pow", "__div", "__idiv", "__unm"})
        Wrap(state, metatable, name, Charged<FirstTwoTexts>);
    lua_settop(state, metatable - 2);
}

} // namespace ZEVO::Platform::Lua
