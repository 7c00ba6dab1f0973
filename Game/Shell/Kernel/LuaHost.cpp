// The Lua host's shared answers, such as the UTC time as text; see LuaHost.h.
#include "Game/Shell/Kernel/LuaHost.h"

#include <fmt/chrono.h>

#include <chrono>

namespace ZEVO::Tolvane {

std::string LuaHost::DateTimeUtcNowString()
{
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}",
                       std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

} // namespace ZEVO::Tolvane
