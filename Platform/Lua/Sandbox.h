#pragma once

// The sandboxed libraries; Sandbox.cpp decides what is left out and what is replaced.

struct lua_State;

namespace ZEVO::Platform::Lua {

/// Opens the libraries of a sandboxed state.
///
/// It cannot reach the machine: there is no `io`, `debug`, `dofile`, `loadfile`, `package.loadlib` or search for
/// files, `os` only tells the time, `load` takes only text and `print` goes to the log, as one line that starts with
/// "Script: " and holds its arguments escaped, joined by an escaped tab.
///
/// It cannot run away: the work of its library functions counts towards a call's instruction budget (see Limits.h).
///
/// It computes alike everywhere: `math` uses `PortableMath`, `table.sort` is stable, and `pairs` and `next` give
/// numbers in rising order, then strings by their bytes, false and true, handles by type and id, and then everything
/// else in the order in which it was made.
void OpenSandboxedLibraries(lua_State* state);

} // namespace ZEVO::Platform::Lua
