#pragma once

#include <map>
#include <string>
#include <variant>

namespace ZEVO::Engine::UI {

/// What a binding can show: nil, a number or a text.
using ScriptValue = std::variant<std::monostate, double, std::string>;

/// The current values of script data, by dotted path.
using DataBindingValues = std::map<std::string, ScriptValue>;

} // namespace ZEVO::Engine::UI
