#include "Game/Shell/Lua/LuaSourceRules.h"

#include <array>

namespace ZEVO::Tolvane {

bool IsTrustedSourceServer(std::string_view server)
{
    if (server.starts_with("https://"))
        return server.size() > 8;
    constexpr std::string_view Plain = "http://";
    if (!server.starts_with(Plain))
        return false;
    std::string_view rest = server.substr(Plain.size());
    // Credentials before the host would let "http://127.0.0.1@elsewhere" pass as loopback.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return false;
    constexpr std::array<std::string_view, 3> Loopback = {"127.0.0.1", "localhost", "[::1]"};
    for (const std::string_view host : Loopback) {
        // A longer name must continue with a port: "localhost:8080" passes, "localhost.example"
        // does not.
        if (authority == host || (authority.starts_with(host) && authority[host.size()] == ':'))
            return true;
    }
    return false;
}

} // namespace ZEVO::Tolvane
