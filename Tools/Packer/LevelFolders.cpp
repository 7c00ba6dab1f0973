#include "Tools/Packer/LevelFolders.h"

#include "Platform/Core/Log.h"
#include "Tools/Packer/Packer.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Tools {

using Platform::Path;

void CollectLevelDirectoriesRecursively(const Path& folder, std::vector<Path>& collection)
{
    if (Platform::FileExists(folder / "Definitions" / "Settings.json")) {
        const auto place = std::lower_bound(collection.begin(), collection.end(), folder);
        if (place == collection.end() || *place != folder)
            collection.insert(place, folder);
    }
    for (const Path& child : Platform::ListDirectories(folder))
        CollectLevelDirectoriesRecursively(child, collection);
}

void GenerateBytesFileRecursively(const Path& folder, const Path& output, const PackProgress& progress)
{
    std::vector<Path> levels;
    CollectLevelDirectoriesRecursively(folder.lexically_normal(), levels);

    std::string failed;
    for (std::size_t count = 0; count < levels.size(); ++count) {
        const Path& level = levels[count];
        try {
            if (progress)
                progress(static_cast<float>(count + 1) / static_cast<float>(levels.size()), level.string());
            PackFolder(level, output / level.lexically_relative(folder.lexically_normal()));
        } catch (const std::exception& error) {
            Platform::Log::Error("Failed to convert map data to bytes: {}\n{}", level.string(), error.what());
            failed += "\n" + level.string();
        }
    }
    if (!failed.empty())
        throw std::runtime_error("Failed to convert map data of some maps to bytes:" + failed);
    if (progress)
        progress(1, "Done");
}

} // namespace ZEVO::Tools
