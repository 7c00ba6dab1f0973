#pragma once

#include "Engine/Scripting/Runtime/Marks.h"

#include <set>

namespace ZEVO::Engine::Scripting {

/// Writes script calls as the texts by which a replay checks that its scripts do as they did in the game.
class DebugApi {
public:
    /// The result and then the arguments, joined by commas. The stack holds one value for each parameter, and above
    /// them the result, if the function has one.
    std::string DescribeCall(const FunctionInfo& function, Lua::Stack stack);

private:
    std::string ConvertValueToString(Lua::Stack stack, int index, const Lua::TypeInfo& type);
    std::string ConvertUntypedValueToString(Lua::Stack stack, int index);
    /// Gives the name back, and warns once that such values are not compared.
    std::string Unhandled(std::string typeName);

    std::set<std::string> m_unhandledTypes{"Rect", "Unit", "Region", "Collection"};
};

} // namespace ZEVO::Engine::Scripting
