/*
 * Replaces five functions of Lua's table library with versions that charge the interpreter for the
 * elements they walk. They read and write through calls that honour metamethods, so a proxy object
 * can stand in for a plain table. The loops that shift, copy or join report their steps to a local
 * counter, which charges in batches and must be flushed when the loop ends; unpacking knows its
 * count beforehand and charges it in one go. The library table must already be open as a global
 * when the functions are installed.
 */
#include "Platform/Lua/Internal/Interpreter.h"
#include "Platform/Lua/Internal/LibraryWork.h"

#include <lualib.h>

#include <climits>

// The table functions that walk a range, as the language defines them, with the elements that they touch counted: a
// range may be as long as an integer allows, and one call would walk it for ever.
namespace ZEVO::Platform::Lua {
namespace {

enum Access { Read = 1, Write = 2, Length = 4 };

/// Counts elements and charges them in batches, so that counting costs little.
class ElementCount {
public:
    explicit ElementCount(lua_State* thread) : m_thread(thread) {}

    void Add()
    {
        if (++m_count == Batch)
            Flush();
    }
    // The count is reset as it is read, so a later flush charges only new elements. Destruction
    // does not flush: a loop of 10 elements pays its 40 instructions only through this call.
    void Flush() { Interpreter::Of(m_thread).Charge(m_thread, std::exchange(m_count, 0) * ElementCost); }

private:
    static constexpr std::int64_t Batch = 1024;
    lua_State* m_thread;
    std::int64_t m_count = 0;
};

bool HasField(lua_State* thread, const char* key, int depth)
{
    // `depth` counts from the top with the key pushed: the metatable lies at -2 for the first
    // field and at -3 for the second, since each value read stays on the stack.
    lua_pushstring(thread, key);
    return lua_rawget(thread, -depth) != LUA_TNIL;
}

/// A table, or a value whose metatable gives what `access` asks for.
void CheckTable(lua_State* thread, int argument, int access)
{
    if (lua_type(thread, argument) == LUA_TTABLE)
        return;
    int depth = 1;
    if (lua_getmetatable(thread, argument) && (!(access & Read) || HasField(thread, "__index", ++depth)) &&
        (!(access & Write) || HasField(thread, "__newindex", ++depth)) &&
        (!(access & Length) || HasField(thread, "__len", ++depth))) {
        // Drops the metatable and the fields read; `Insert` counts its arguments by the stack top,
        // so none may be left behind.
        lua_pop(thread, depth);
        return;
    }
    luaL_checktype(thread, argument, LUA_TTABLE);
}

lua_Integer LengthOf(lua_State* thread, int argument, int access)
{
    CheckTable(thread, argument, access | Length);
    return luaL_len(thread, argument);
}

int Insert(lua_State* thread)
{
    // Added unsigned, since a `__len` may return the largest integer and signed overflow is
    // undefined.
    const lua_Integer end = static_cast<lua_Integer>(static_cast<lua_Unsigned>(LengthOf(thread, 1, Read | Write)) + 1u);
    lua_Integer position = end;
    switch (lua_gettop(thread)) {
    case 2:
        break;
    case 3: {
        position = luaL_checkinteger(thread, 2);
        // One unsigned comparison covers both bounds: with length 3, `end` is 4 and positions 1 to
        // 4 pass, while 0 wraps to a huge number and fails.
        luaL_argcheck(thread, static_cast<lua_Unsigned>(position) - 1u < static_cast<lua_Unsigned>(end), 2,
                      "position out of bounds");
        ElementCount count(thread);
        // Runs downwards so that each element is read before its slot is overwritten: inserting at
        // 2 of 3 moves 3 to 4, then 2 to 3.
        for (lua_Integer i = end; i > position; --i) {
            count.Add();
            lua_geti(thread, 1, i - 1);
            lua_seti(thread, 1, i);
        }
        count.Flush();
        break;
    }
    default:
        return luaL_error(thread, "wrong number of arguments to 'insert'");
    }
    lua_seti(thread, 1, position);
    return 0;
}

int Remove(lua_State* thread)
{
    const lua_Integer size = LengthOf(thread, 1, Read | Write);
    lua_Integer position = luaL_optinteger(thread, 2, size);
    // Lua names the first argument here, not the position.
    if (position != size)
        luaL_argcheck(thread, static_cast<lua_Unsigned>(position) - 1u <= static_cast<lua_Unsigned>(size), 1,
                      "position out of bounds");
    // Pushed first and left below the loop's balanced reads and writes, so it is on top again as
    // the result once the nil is stored.
    lua_geti(thread, 1, position);
    ElementCount count(thread);
    for (; position < size; ++position) {
        count.Add();
        lua_geti(thread, 1, position + 1);
        lua_seti(thread, 1, position);
    }
    count.Flush();
    lua_pushnil(thread);
    // After a shift this clears the old last slot, whose value now also stands one place lower.
    lua_seti(thread, 1, position);
    return 1;
}

int Move(lua_State* thread)
{
    const lua_Integer first = luaL_checkinteger(thread, 2);
    const lua_Integer last = luaL_checkinteger(thread, 3);
    const lua_Integer to = luaL_checkinteger(thread, 4);
    const int destination = lua_isnoneornil(thread, 5) ? 1 : 5;
    CheckTable(thread, 1, Read);
    CheckTable(thread, destination, Write);
    if (last >= first) {
        // Keeps the count below from overflowing: 0 to the largest integer would be one element
        // more than a `lua_Integer` can hold.
        luaL_argcheck(thread, first > 0 || last < LUA_MAXINTEGER + first, 3, "too many elements to move");
        const lua_Integer count = last - first + 1;
        luaL_argcheck(thread, to <= LUA_MAXINTEGER - count + 1, 4, "destination wrap around");
        ElementCount moved(thread);
        const auto move = [&](lua_Integer i) {
            moved.Add();
            lua_geti(thread, 1, first + i);
            lua_seti(thread, destination, to + i);
        };
        // Overlapping ranges are copied from the end, so that nothing is overwritten before it is read.
        if (to > last || to <= first || (destination != 1 && !lua_compare(thread, 1, destination, LUA_OPEQ))) {
            for (lua_Integer i = 0; i < count; ++i)
                move(i);
        } else {
            // Moving 1 to 3 onto 2 to 4 writes 4, 3, then 2; forwards, element 1 would end up in
            // all three.
            for (lua_Integer i = count - 1; i >= 0; --i)
                move(i);
        }
        moved.Flush();
    }
    lua_pushvalue(thread, destination);
    return 1;
}

void AddField(lua_State* thread, luaL_Buffer& buffer, lua_Integer i)
{
    lua_geti(thread, 1, i);
    if (!lua_isstring(thread, -1))
        luaL_error(thread, "invalid value (%s) at index %I in table for 'concat'", luaL_typename(thread, -1),
                   static_cast<LUAI_UACINT>(i));
    luaL_addvalue(&buffer);
}

int Concatenate(lua_State* thread)
{
    lua_Integer last = LengthOf(thread, 1, Read);
    std::size_t separatorLength = 0;
    const char* const separator = luaL_optlstring(thread, 2, "", &separatorLength);
    lua_Integer i = luaL_optinteger(thread, 3, 1);
    last = luaL_optinteger(thread, 4, last);
    luaL_Buffer buffer;
    luaL_buffinit(thread, &buffer);
    ElementCount count(thread);
    for (; i < last; ++i) {
        count.Add();
        AddField(thread, buffer, i);
        luaL_addlstring(&buffer, separator, separatorLength);
    }
    // The last element stands apart so that no separator follows it and `i` never steps past the
    // largest integer; an empty range skips it.
    if (i == last)
        AddField(thread, buffer, i);
    count.Flush();
    luaL_pushresult(&buffer);
    return 1;
}

int Unpack(lua_State* thread)
{
    lua_Integer i = luaL_optinteger(thread, 2, 1);
    const lua_Integer last = lua_isnoneornil(thread, 3) ? luaL_len(thread, 1) : luaL_checkinteger(thread, 3);
    if (i > last)
        return 0;
    // One less than the count, which cannot overflow.
    lua_Unsigned count = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(i);
    // Testing before the increment leaves the count at most `INT_MAX`, so the casts to int hold: 1
    // to 3 gives 2, then 3.
    if (count >= static_cast<unsigned int>(INT_MAX) || !lua_checkstack(thread, static_cast<int>(++count)))
        return luaL_error(thread, "too many results to unpack");
    // The stack bounds the count, so it is charged at once.
    Interpreter::Of(thread).Charge(thread, static_cast<std::int64_t>(count) * ElementCost);
    for (; i < last; ++i)
        lua_geti(thread, 1, i);
    lua_geti(thread, 1, last);
    return static_cast<int>(count);
}

} // namespace

void InstallTableFunctions(lua_State* state)
{
    lua_getglobal(state, LUA_TABLIBNAME);
    const luaL_Reg functions[] = {{"insert", Insert},      {"remove", Remove}, {"move", Move},
                                  {"concat", Concatenate}, {"unpack", Unpack}, {nullptr, nullptr}};
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
}

} // namespace ZEVO::Platform::Lua
