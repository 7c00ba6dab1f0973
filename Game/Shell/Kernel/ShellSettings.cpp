#include "Game/Shell/Kernel/ShellSettings.h"

#include "Platform/Core/Preferences.h"

namespace ZEVO::Tolvane::ShellSettings {

using namespace Platform;

namespace {

bool IsLoopbackHost(std::string_view host)
{
    return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

} // namespace

std::string SupportServer(const Preferences& preferences)
{
    return preferences.GetString(SupportServerKey);
}

std::string CaFile(const Preferences& preferences)
{
    return preferences.GetString(CaFileKey);
}

bool IsTrustedForCode(std::string_view url)
{
    if (url.starts_with("https://"))
        return true;
    if (!url.starts_with("http://"))
        return false;
    std::string_view rest = url.substr(7);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials before an "@" would hide the real host.
    if (rest.find('@') != std::string_view::npos)
        return false;
    const std::size_t colon = rest.starts_with('[') ? rest.find("]:") : rest.rfind(':');
    const std::string_view host =
        colon == std::string_view::npos ? rest : rest.substr(0, rest.starts_with('[') ? colon + 1 : colon);
    return IsLoopbackHost(host);
}

} // namespace ZEVO::Tolvane::ShellSettings
