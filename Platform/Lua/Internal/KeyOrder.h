#pragma once

// Table walks of fixed order; KeyOrder.cpp decides the order.

struct lua_State;

// Walks over tables that do not depend on addresses or on the interpreter's hash seed.
namespace ZEVO::Platform::Lua {

/// Pushes a list of the keys of the table at `index`, in the fixed order.
void PushSortedKeys(lua_State* thread, int index);

/// Replaces the globals `pairs` and `next`.
void InstallOrderedWalks(lua_State* state);

} // namespace ZEVO::Platform::Lua
