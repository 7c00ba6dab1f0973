#pragma once

#include "Engine/UI/GameUi/Bindings/Expression.h"

#include <span>

namespace ZEVO::Engine::UI {

/// The first segment is a unit's binding name; docs/script-ui.md lists what may follow. Without a snapshot of the unit
/// the expression reads 0 or the empty text. Throws `std::invalid_argument` for an unknown field.
std::unique_ptr<Expression> ParseUnitExpression(std::span<const std::string_view> segments);

} // namespace ZEVO::Engine::UI
