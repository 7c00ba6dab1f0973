#pragma once

// JSON for scripts.

#include "Platform/Core/Json.h"
#include "Platform/Lua/Value.h"

namespace ZEVO::Platform::Lua {

class State;

/// Objects and arrays become tables of `state`, null becomes nil, and integers stay integers.
Value FromJson(const State& state, const Json& json);

/// A table whose keys are 1 to n, the empty one too, becomes an array; any other becomes an object, with its keys in
/// the fixed order. Throws `Error` for what JSON cannot hold: functions, handles, NaN, infinities and cycles.
Json ToJson(const Value& value);

/// A table with `encode` and `decode`, which every state offers as the module "native.json".
Value MakeJsonModule(const State& state);

} // namespace ZEVO::Platform::Lua
