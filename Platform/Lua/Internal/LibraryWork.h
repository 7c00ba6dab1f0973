#pragma once

// The library functions whose inner work a script's instruction count cannot see, and what they are charged in
// LibraryCharges.cpp, Patterns.cpp and TableFunctions.cpp.

struct lua_State;

// The library functions whose work a script's instruction count does not see, since it happens inside one call. Each
// charges that work to the call's budget as it goes (see Limits.h), so that a script cannot run away inside them.
namespace ZEVO::Platform::Lua {

/// Replaces `string.find`, `match`, `gmatch` and `gsub`, which count the steps of their matching. In Patterns.cpp.
void InstallPatternFunctions(lua_State* state);

/// Replaces `table.insert`, `remove`, `move`, `concat` and `unpack`, which count the elements that they touch. In
/// TableFunctions.cpp.
void InstallTableFunctions(lua_State* state);

/// Makes the other library functions that scan strings, make long results or walk the heap charge their work first.
/// In LibraryCharges.cpp.
void ChargeLibraryFunctions(lua_State* state);

} // namespace ZEVO::Platform::Lua
