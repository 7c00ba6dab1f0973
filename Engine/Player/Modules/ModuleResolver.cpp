// Decides where a module lies: the level's own folder, a module beside it, a built-in level or a package; see
// ModuleResolver.h.
#include "Engine/Player/Modules/ModuleResolver.h"

#include "Platform/Core/Directories.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Player {

using Platform::Path;

namespace {

constexpr std::string_view LevelsAddress = "Assets/Bundles/Levels";
constexpr std::string_view PackagesFolder = "Packages";

// Turns the empty result for a name that leaves the folder into an exception, so callers can use
// the returned path without a check.
Path Inside(const Path& folder, std::string_view name)
{
    if (std::optional<Path> path = Platform::JoinInside(folder, name))
        return *path;
    throw std::runtime_error(fmt::format("The name \"{}\" does not stay inside {}.", name, folder.string()));
}

// From disk the levels lie below the content directory; in the catalogue the same text is itself
// the start of the address.
Path BuiltInLevels(const LevelContent& content)
{
    return content.LoadLevelFromDisk ? Platform::ContentDirectory() / LevelsAddress : LevelsAddress;
}

// A DiskLevelPath that is set has no effect while the level comes from the catalogue.
Path LevelsFolder(const LevelContent& content)
{
    return content.LoadLevelFromDisk && !content.DiskLevelPath.empty() ? Path(content.DiskLevelPath)
                                                                       : BuiltInLevels(content);
}

// The type follows LoadLevelFromDisk alone, so one content never mixes disk and catalogue
// locations.
ModuleLocation LocationOf(const LevelContent& content, const Path& path)
{
    return {content.LoadLevelFromDisk ? ModuleLocationType::DiskPath : ModuleLocationType::AssetCatalogue,
            path.generic_string()};
}

// The built-in folder is tried only from disk, without a PackagesDiskPath, and when the first
// folder does not exist. In the other cases the first folder is returned unchecked.
Path PackageFolder(const LevelContent& content, std::string_view package)
{
    const Path folder = Inside(ResolvePackages(content).Path, package);
    // An editor's list of packages may name built-in ones beside those of the level.
    const bool mayBeBuiltIn = content.LoadLevelFromDisk && content.PackagesDiskPath.empty();
    if (mayBeBuiltIn && !Platform::DirectoryExists(folder))
        return Inside(BuiltInLevels(content) / PackagesFolder, package);
    return folder;
}

} // namespace

std::string ModuleId::GetModuleKey() const
{
    return Package.empty() ? Name : Package + "://" + Name;
}

std::string ModuleId::GetScriptKey() const
{
    return Package.empty() ? Name : Package.substr(0, Package.find('@')) + "://" + Name;
}

ModuleLocation ResolveModule(const LevelContent& content, const ModuleId& module)
{
    // A folder given for this module key wins and is taken as it stands, but only when loading
    // from disk.
    if (const std::string* folder = content.ModuleDiskPaths.Find(module.GetModuleKey());
        folder && content.LoadLevelFromDisk)
        return LocationOf(content, *folder);
    const Path modules =
        module.Package.empty() ? LevelsFolder(content) : PackageFolder(content, module.Package) / "Data";
    return LocationOf(content, Inside(modules, module.Name));
}

ModuleLocation ResolvePackages(const LevelContent& content)
{
    if (content.LoadLevelFromDisk && !content.PackagesDiskPath.empty())
        return LocationOf(content, content.PackagesDiskPath);
    return LocationOf(content, LevelsFolder(content) / PackagesFolder);
}

} // namespace ZEVO::Engine::Player
