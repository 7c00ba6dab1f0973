#pragma once

#include "Platform/Lua/State.h"

namespace ZEVO::Testing {

/// The values of a Lua expression as `tostring` gives them, joined by commas, or "error: " and the message.
std::string Evaluate(const Platform::Lua::State& state, std::string_view expression);

struct LuaCase {
    const char* Expression;
    const char* Expected;
};

/// Evaluates the cases in order. An expected error need only be the start of the real one.
void ExpectLua(const Platform::Lua::State& state, std::initializer_list<LuaCase> cases);

} // namespace ZEVO::Testing
