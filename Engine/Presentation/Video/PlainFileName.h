#pragma once

#include <string_view>

namespace ZEVO::Engine::Presentation {

/// Throws `std::invalid_argument` unless `name` names a file inside whatever folder it is put in: no folder
/// separators, no "." or "..", no drive and no control characters. Names from level scripts pass through this.
void CheckPlainFileName(std::string_view name);

} // namespace ZEVO::Engine::Presentation
