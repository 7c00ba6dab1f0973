#pragma once

#include <string>
#include <string_view>

// Pieces of Lua source.
namespace ZEVO::Engine::Scripting {

/// A string literal in pure ASCII.
std::string ToLuaQuotedString(std::string_view value);
/// A string literal that escapes only double quotes, backslashes and control characters.
std::string ToReadableLuaString(std::string_view value);

/// An identifier that is no keyword.
bool IsLuaName(std::string_view text);
/// A numeral, which may have a minus sign.
bool IsLuaNumber(std::string_view text);

/// The letters, underscores and digits of `name`, without leading digits.
std::string ToIdentifier(std::string_view name);
/// Different ids give different names.
std::string VariableIdToName(std::string_view id);

} // namespace ZEVO::Engine::Scripting
