#include "Platform/Lua/Internal/Interpreter.h"

#include <cstdlib>

namespace ZEVO::Platform::Lua {
namespace {

/// Stands before every block. Lua knows an object only by its address, which differs from run to run; this gives it a
/// number that can be sorted by.
struct BlockHeader {
    std::uint64_t Serial;
};

void* Allocate(void* interpreter, void* block, std::size_t, std::size_t size)
{
    BlockHeader* const old = block ? static_cast<BlockHeader*>(block) - 1 : nullptr;
    if (size == 0) {
        std::free(old);
        return nullptr;
    }
    auto* const header = static_cast<BlockHeader*>(std::realloc(old, sizeof(BlockHeader) + size));
    if (!header)
        return nullptr;
    if (!block)
        header->Serial = ++static_cast<Interpreter*>(interpreter)->LastSerial;
    return header + 1;
}

struct ProtectedWork {
    void (*Work)(lua_State*, const void*);
    const void* Context;
};

int RunProtectedWork(lua_State* thread)
{
    const auto& work = *static_cast<const ProtectedWork*>(lua_touserdata(thread, 1));
    lua_settop(thread, 0);
    return CallHost(thread, [&](Stack) {
        work.Work(thread, work.Context);
        return 0;
    });
}

/// Leaves the error as a text, with the traceback behind a null character unless it already brings a coroutine's.
int DescribeError(lua_State* thread)
{
    if (!lua_isstring(thread, 1) && !luaL_callmeta(thread, 1, "__tostring"))
        lua_pushfstring(thread, "(error object is a %s value)", luaL_typename(thread, 1));
    const char* const message = lua_tostring(thread, -1);
    if (!message || std::string_view(message).find("\nstack traceback:") != std::string_view::npos)
        return 1;
    lua_pushlstring(thread, "", 1);
    luaL_traceback(thread, thread, nullptr, 1);
    lua_concat(thread, 3);
    return 1;
}

Error PopError(lua_State* thread, int newTop)
{
    const std::string text(lua_type(thread, -1) == LUA_TSTRING ? Stack(thread).ToText(-1) : "(error without a text)");
    lua_settop(thread, newTop);
    const std::size_t end = text.rfind('\0');
    return end == std::string::npos ? Error(text) : Error(text.substr(0, end), text.substr(end + 1));
}

} // namespace

void Interpreter::Open()
{
    Main = Current = lua_newstate(Allocate, this);
    if (!Main)
        throw std::bad_alloc();
    // Every coroutine starts with a copy of this.
    *static_cast<Interpreter**>(lua_getextraspace(Main)) = this;
}

void Interpreter::Close()
{
    Current = nullptr;
    lua_close(std::exchange(Main, nullptr));
}

void Interpreter::Protect(void (*work)(lua_State*, const void*), const void* context)
{
    lua_State* const thread = Current;
    if (!thread)
        throw Error("The Lua state is closed.");
    if (!lua_checkstack(thread, 3))
        throw Error("stack overflow");

    ProtectedWork call{work, context};
    const int top = lua_gettop(thread);
    lua_pushcfunction(thread, DescribeError);
    lua_pushcfunction(thread, RunProtectedWork);
    lua_pushlightuserdata(thread, &call);
    if (lua_pcall(thread, 1, 0, top + 1) != LUA_OK)
        throw PopError(thread, top);
    lua_settop(thread, top);
}

std::uint64_t SerialOf(lua_State* thread, int index)
{
    const void* block = nullptr;
    if (lua_isthread(thread, index)) {
        block = lua_getextraspace(lua_tothread(thread, index));
    } else if (lua_iscfunction(thread, index)) {
        // Without upvalues, a C function is a bare pointer to its code.
        if (lua_getupvalue(thread, index, 1)) {
            lua_pop(thread, 1);
            block = lua_topointer(thread, index);
        }
    } else if (lua_istable(thread, index) || lua_isfunction(thread, index)) {
        block = lua_topointer(thread, index);
    }
    return block ? (static_cast<const BlockHeader*>(block) - 1)->Serial : 0;
}

void PushWeakTable(lua_State* thread, const char* mode)
{
    lua_newtable(thread);
    lua_newtable(thread);
    lua_pushstring(thread, mode);
    lua_setfield(thread, -2, "__mode");
    lua_setmetatable(thread, -2);
}

Reference::Reference(lua_State* thread, int index)
    : Owner(Interpreter::Of(thread).shared_from_this()), Identity(lua_topointer(thread, index)),
      LuaType(lua_type(thread, index))
{
    luaL_checkstack(thread, 3, nullptr);
    lua_pushvalue(thread, index);
    Slot = luaL_ref(thread, LUA_REGISTRYINDEX);
    ++Owner->ReferenceCount;
}

Reference::~Reference()
{
    if (Owner->Current && lua_checkstack(Owner->Current, 2))
        luaL_unref(Owner->Current, LUA_REGISTRYINDEX, Slot);
    --Owner->ReferenceCount;
}

} // namespace ZEVO::Platform::Lua
