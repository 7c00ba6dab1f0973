// Where the built content and the user's data lie.

#include "Platform/Core/Directories.h"

#include <cstdlib>

namespace ZEVO::Platform {

// Finds folders from the running process: a program at /opt/zevo/bin/game, links followed, has its
// content in /opt/zevo/content, while the data folder follows the environment.
Path ContentDirectory()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

Path DefaultDataDirectory()
{
    // An empty or relative XDG_DATA_HOME is passed over for HOME.
    if (const char* const data = std::getenv("XDG_DATA_HOME"); data && Path(data).is_absolute())
        return Path(data) / "zevo";
    if (const char* const home = std::getenv("HOME"); home && *home)
        return Path(home) / ".local/share/zevo";
    throw std::runtime_error("There is no folder for the user's data: neither XDG_DATA_HOME nor HOME is set.");
}

} // namespace ZEVO::Platform
