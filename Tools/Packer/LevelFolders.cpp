#include "Tools/Packer/LevelFolders.h"

#include "Platform/Core/Log.h"
#include "Tools/Packer/Packer.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace ZEVO::Tools {

using Platform::Path;

namespace {

bool HoldsDataModuleFiles(const Path& folder)
{
    return Platform::FileExists(folder / "Settings.json") && Platform::FileExists(folder / "Unit.json");
}

/// Whether `path` lies in `folder` or further below.
bool LiesBelow(const Path& path, const Path& folder)
{
    const Path way = path.lexically_relative(folder);
    return !way.empty() && way != "." && *way.begin() != "..";
}

} // namespace

bool IsLevelSource(const Path& folder)
{
    return Platform::FileExists(folder / "Definitions" / "Settings.json") || HoldsDataModuleFiles(folder);
}

std::vector<Path> DataModuleFilesOf(const Path& folder)
{
    std::vector<Path> pieces;
    if (!HoldsDataModuleFiles(folder))
        return pieces;
    for (const std::string_view name : DataModuleFiles) {
        const Path piece = folder / name;
        if (Platform::FileExists(piece))
            pieces.push_back(piece);
        else if (std::ranges::find(OptionalDataModuleFiles, name) == OptionalDataModuleFiles.end())
            throw std::runtime_error(
                fmt::format("{} is missing: a level with Settings.json and Unit.json needs it.", piece.string()));
    }
    return pieces;
}

void CollectLevelDirectoriesRecursively(const Path& folder, std::vector<Path>& collection)
{
    if (IsLevelSource(folder)) {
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
            std::vector<Path> nested;
            std::ranges::copy_if(levels, std::back_inserter(nested),
                                 [&](const Path& other) { return LiesBelow(other, level); });
            PackFolder(level, output / level.lexically_relative(folder.lexically_normal()), nested);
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
