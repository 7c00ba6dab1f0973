#pragma once

// How a script's call reaches a declared function: the overload chosen, defaults filled in, bad arguments and
// deprecations reported (`BindApi`, Dispatcher.cpp).

#include "Engine/Scripting/Runtime/Api.h"

namespace ZEVO::Platform::Lua {
class State;
}

namespace ZEVO::Engine::Scripting {

/// Makes the table through which the scripts of `state` reach a registry. Its functions choose among overloads, fill
/// in defaults, report deprecations and bad arguments and, with `recordCalls`, hand each call to the context.
/// The registry and the context must outlive every call. Throws std::logic_error if a function needs a context of
/// another class.
Lua::Value BindApi(const Lua::State& state, const ApiRegistry& registry, ScriptContext& context, bool recordCalls);

} // namespace ZEVO::Engine::Scripting
