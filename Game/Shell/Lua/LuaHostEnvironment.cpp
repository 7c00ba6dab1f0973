// Decides which levels the home screen may offer (`LuaHostEnvironment::LevelNames`), and the defaults of a host without
// a kernel; see LuaHostEnvironment.h. Which of them the home screen lists, in what order, is Home/Levels.lua.txt's.
#include "Game/Shell/Lua/LuaHostEnvironment.h"

#include "Platform/Core/Directories.h"

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Tolvane {

std::string LuaHostEnvironment::CombineUrl(std::string_view server, std::string_view path) const
{
    while (server.ends_with('/'))
        server.remove_suffix(1);
    while (path.starts_with('/'))
        path.remove_prefix(1);
    return std::string(server) + "/" + std::string(path);
}

void LuaHostEnvironment::LoadScene(std::string)
{
    throw std::logic_error("This host has no scenes to load.");
}

// The levels that the home screen may offer: the folders of the content's Levels (build/content/Levels in a build)
// with a data image and first units. Its Lua code orders and filters them (Home/Levels.lua.txt) and shows them
// (Home/HomePage.lua.txt).
std::vector<std::string> LuaHostEnvironment::LevelNames() const
{
    std::vector<std::string> names;
    const Platform::Path levels = Platform::ContentDirectory() / "Levels";
    if (!Platform::DirectoryExists(levels))
        return names;
    for (const Platform::Path& folder : Platform::ListDirectories(levels)) {
        if (Platform::FileExists(folder / "data.bytes") && Platform::FileExists(folder / "GameEntityList.json"))
            names.push_back(folder.filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ZEVO::Tolvane
