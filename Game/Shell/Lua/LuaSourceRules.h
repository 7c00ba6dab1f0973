#pragma once

#include <string_view>

namespace ZEVO::Tolvane {

/// Whether code may be fetched from `server`: over HTTPS, whose certificate the transfer checks, or from this machine.
/// Anything else could be changed on its way, and what it sends runs as the game's own code.
bool IsTrustedSourceServer(std::string_view server);

} // namespace ZEVO::Tolvane
