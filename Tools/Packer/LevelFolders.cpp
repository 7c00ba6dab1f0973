// Decides which folders are levels and which definition files make one (`IsLevelSource`, `DataModuleFilesOf`), and
// packs them all with `--levels`, going on past a failure (`GenerateBytesFileRecursively`).

#include "Tools/Packer/LevelFolders.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Tools/Packer/Packer.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <span>
#include <stdexcept>

namespace ZEVO::Tools {

using Platform::Path;

namespace {

constexpr std::string_view DefinitionsFolder = "Definitions";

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

/// Logs each folder from `folder` down that looks like a level but lies in none of `levels`, and lists it in `failed`.
void NotePassedOver(const Path& folder, std::span<const Path> levels, std::string& failed)
{
    const auto packsIt = [&](const Path& level) { return folder == level || LiesBelow(folder, level); };
    if (std::ranges::any_of(levels, packsIt))
        return;
    if (const std::string reason = WhyNoLevelSource(folder); !reason.empty()) {
        Platform::Log::Error(
            "Not packed: {} looks like a level, but {}; a level to pack holds Definitions/Settings.json.",
            folder.string(), reason);
        failed += "\n" + Platform::Escaped(folder.string()) + " is not packed: " + reason;
    }
    for (const Path& child : Platform::ListDirectories(folder))
        NotePassedOver(child, levels, failed);
}

} // namespace

bool IsLevelSource(const Path& folder)
{
    return Platform::FileExists(folder / DefinitionsFolder / "Settings.json") || HoldsDataModuleFiles(folder);
}

std::string WhyNoLevelSource(const Path& folder)
{
    if (IsLevelSource(folder) || Platform::FileExists(folder / "data.bytes"))
        return {};
    if (Platform::DirectoryExists(folder / DefinitionsFolder))
        return "its Definitions folder holds no Settings.json";
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder / DefinitionsFolder, error)))
        return "its Definitions folder is a symbolic link that leads to no folder";
    if (Platform::FileExists(folder / "Settings.json"))
        return "it holds Settings.json with no Unit.json beside it, and no Definitions folder";
    if (Platform::FileExists(folder / "Trigger.lua.txt"))
        return "it holds Trigger.lua.txt and no Definitions folder";
    return {};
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
    const Path source = folder.lexically_normal();
    std::vector<Path> levels;
    CollectLevelDirectoriesRecursively(source, levels);

    // What looks like a level and is packed by no level would be left out without a word. It is listed with the levels
    // that failed, since the run did not do what it was asked to.
    std::string failed;
    NotePassedOver(source, levels, failed);

    for (std::size_t count = 0; count < levels.size(); ++count) {
        const Path& level = levels[count];
        try {
            if (progress)
                progress(static_cast<float>(count + 1) / static_cast<float>(levels.size()), level.string());
            std::vector<Path> nested;
            std::ranges::copy_if(levels, std::back_inserter(nested),
                                 [&](const Path& other) { return LiesBelow(other, level); });
            PackFolder(level, output / level.lexically_relative(source), nested);
        } catch (const std::exception& error) {
            Platform::Log::Error("Failed to convert map data to bytes: {}\n{}", level.string(), error.what());
            failed += "\n" + Platform::Escaped(level.string());
        }
    }
    if (!failed.empty())
        throw LevelsNotPacked("Failed to convert map data of some maps to bytes:" + failed);
    if (progress)
        progress(1, "Done");
}

} // namespace ZEVO::Tools
