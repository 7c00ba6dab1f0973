#include "Platform/Lua/Internal/Interpreter.h"

#include <new>
#include <utility>

// Handles, objects and host functions as scripts hold them.
namespace ZEVO::Platform::Lua {

const TypeInfo ObjectType{.Name = "Object"};

namespace {

/// Their addresses are keys in the registry. Only boxes that own something pay for a finaliser.
char plainHandleMetatable, owningHandleMetatable, objectMetatable;
/// Its address is the key that marks those metatables.
char boxMarker;

/// `heldBytes` is what the box keeps alive outside the state. The box is made that much larger, so that the byte budget
/// counts it and the collector, which paces itself by what the state allocates, comes round as often as if the state
/// held it. Those bytes are never used.
void PushNewBox(lua_State* thread, Handle handle, std::size_t heldBytes = 0)
{
    Interpreter& interpreter = Interpreter::Of(thread);
    const char* const metatable = handle.Type == &ObjectType ? &objectMetatable
                                  : handle.Extra             ? &owningHandleMetatable
                                                             : &plainHandleMetatable;
    if (handle.Type == &ObjectType && handle.Extra)
        heldBytes = static_cast<const Object*>(handle.Extra.get())->HeldBytes();
    else if (handle.Type && handle.Type->HandleExtraBytes && handle.Extra)
        heldBytes = handle.Type->HandleExtraBytes(handle.Extra.get());
    interpreter.CheckRoom(thread, heldBytes);
    if (handle.Extra)
        interpreter.CollectFinalised(thread, sizeof(Box) + heldBytes);
    void* const memory = lua_newuserdatauv(thread, sizeof(Box) + heldBytes, 0);
    const std::size_t owned = handle.Extra ? sizeof(Box) + heldBytes : 0;
    interpreter.HostObjectCount += handle.Extra != nullptr;
    interpreter.OwnedBoxBytes += owned;
    new (memory) Box{std::move(handle), ++interpreter.LastSerial, owned};
    lua_rawgetp(thread, LUA_REGISTRYINDEX, metatable);
    lua_setmetatable(thread, -2);
}

/// The boxes of one type by id, held weakly.
void PushBoxCache(lua_State* thread, const TypeInfo* type)
{
    if (lua_rawgetp(thread, LUA_REGISTRYINDEX, type) != LUA_TNIL)
        return;
    lua_pop(thread, 1);
    PushWeakTable(thread, "v");
    lua_pushvalue(thread, -1);
    lua_rawsetp(thread, LUA_REGISTRYINDEX, type);
}

/// Empties the box rather than destroying it: a script's finaliser may still get hold of it.
int ReleaseBox(lua_State* thread)
{
    Interpreter& interpreter = Interpreter::Of(thread);
    Box& box = *static_cast<Box*>(lua_touserdata(thread, 1));
    --interpreter.HostObjectCount;
    interpreter.OwnedBoxBytes -= std::exchange(box.OwnedBytes, 0);
    box.Held.Extra.reset();
    return 0;
}

int CompareBoxes(lua_State* thread)
{
    const Box* const a = ToBox(thread, 1);
    const Box* const b = ToBox(thread, 2);
    lua_pushboolean(thread, a && b && a->Held.Type == b->Held.Type && a->Held.Id == b->Held.Id);
    return 1;
}

int BoxToString(Stack stack)
{
    stack.PushText(stack.ToValue(1).ToString());
    return 1;
}

std::shared_ptr<Object> Self(Stack stack)
{
    std::shared_ptr<Object> object = stack.ToValue(1).AsObject();
    if (!object)
        throw Error("Invalid access.");
    return object;
}

int IndexObject(Stack stack)
{
    if (stack.IsNil(2))
        throw Error("Invalid access.");
    stack.PushValue(Self(stack)->Get(stack.ToValue(2)));
    return 1;
}

int AssignToObject(Stack stack)
{
    Self(stack)->Set(stack.ToValue(2), stack.ToValue(3));
    return 0;
}

int MeasureObject(Stack stack)
{
    stack.PushInteger(Self(stack)->Length());
    return 1;
}

int WalkObject(Stack stack)
{
    std::vector<std::pair<Value, Value>> pairs = Self(stack)->Pairs();
    const std::size_t heldBytes = pairs.size() * sizeof(pairs[0]);
    auto walk = [pairs = std::move(pairs), next = std::size_t{0}](Stack step) mutable {
        if (next == pairs.size())
            return 0;
        const auto& [key, value] = pairs[next++];
        step.PushValue(key);
        step.PushValue(value);
        return 2;
    };
    PushHostFunction(stack.Thread(), std::make_shared<HostFunctionOf<decltype(walk)>>(std::move(walk)), heldBytes);
    lua_pushvalue(stack.Thread(), 1);
    stack.PushNil();
    return 3;
}

template <int (*Body)(Stack)>
int Guarded(lua_State* thread)
{
    return CallHost(thread, Body);
}

[[gnu::cold, gnu::noinline]] int RefuseEmptyFunction(lua_State* thread)
{
    return luaL_error(thread, "Invalid access.");
}

int CallHostFunction(lua_State* thread)
{
    const auto& box = *static_cast<const Box*>(lua_touserdata(thread, lua_upvalueindex(1)));
    if (!box.Held.Extra) [[unlikely]]
        return RefuseEmptyFunction(thread);
    return CallHost(thread, *static_cast<const HostFunction*>(box.Held.Extra.get()));
}

void MakeMetatable(lua_State* state, const char* key, std::initializer_list<luaL_Reg> methods)
{
    lua_newtable(state);
    for (const auto& list : {methods, {{"__eq", CompareBoxes}, {"__tostring", Guarded<BoxToString>}}}) {
        for (const luaL_Reg& method : list) {
            lua_pushcfunction(state, method.func);
            lua_setfield(state, -2, method.name);
        }
    }
    // Keeps scripts from reaching the methods, and so from calling them on other values.
    lua_pushboolean(state, false);
    lua_setfield(state, -2, "__metatable");
    lua_pushboolean(state, true);
    lua_rawsetp(state, -2, &boxMarker);
    lua_rawsetp(state, LUA_REGISTRYINDEX, key);
}

} // namespace

void PrepareBoxes(lua_State* state)
{
    MakeMetatable(state, &plainHandleMetatable, {});
    MakeMetatable(state, &owningHandleMetatable, {{"__gc", ReleaseBox}});
    MakeMetatable(state, &objectMetatable,
                  {{"__gc", ReleaseBox},
                   {"__index", Guarded<IndexObject>},
                   {"__newindex", Guarded<AssignToObject>},
                   {"__len", Guarded<MeasureObject>},
                   {"__pairs", Guarded<WalkObject>}});
}

const Box* ToBox(lua_State* thread, int index)
{
    const void* const memory = lua_touserdata(thread, index);
    if (!memory || !lua_getmetatable(thread, index))
        return nullptr;
    const bool marked = lua_rawgetp(thread, -1, &boxMarker) != LUA_TNIL;
    lua_pop(thread, 2);
    return marked ? static_cast<const Box*>(memory) : nullptr;
}

void PushHostFunction(lua_State* thread, std::shared_ptr<void> function, std::size_t heldBytes)
{
    PushNewBox(thread, {.Extra = std::move(function)}, heldBytes);
    lua_pushcclosure(thread, CallHostFunction, 1);
}

void Stack::PushHandle(const Handle& handle) const
{
    luaL_checkstack(m_thread, 4, nullptr);
    if (handle.Extra && handle.Type != &ObjectType)
        return PushNewBox(m_thread, handle);

    // Table keys compare by address, so equal handles must share one box.
    const auto id = static_cast<lua_Integer>(handle.Id);
    PushBoxCache(m_thread, handle.Type);
    if (lua_rawgeti(m_thread, -1, id) == LUA_TNIL) {
        lua_pop(m_thread, 1);
        PushNewBox(m_thread, handle);
        lua_pushvalue(m_thread, -1);
        lua_rawseti(m_thread, -3, id);
    }
    lua_remove(m_thread, -2);
}

} // namespace ZEVO::Platform::Lua
