#pragma once

// Where a module or a package lies (`ResolveModule`, `ResolvePackages` in ModuleResolver.cpp).

#include "Engine/Player/Modules/LevelContent.h"
#include "Platform/Core/Files.h"

namespace ZEVO::Engine::Player {

enum class ModuleLocationType { DiskPath, AssetCatalogue };

/// A folder on disk or in the asset catalogue.
struct ModuleLocation {
    ModuleLocationType Type{};
    std::string Path;

    bool IsOnDisk() const { return Type == ModuleLocationType::DiskPath; }
    std::string GetFileLocation(std::string_view file) const { return Path + "/" + std::string(file); }
};

struct ModuleId {
    /// "identifier@version", or empty outside packages.
    std::string Package;
    std::string Name;

    std::string GetModuleKey() const;
    /// The module key without the version. Scripts and UI documents are filed under it.
    std::string GetScriptKey() const;
};

/// Throws `std::runtime_error` for a name that leads out of the folder of levels, or of packages.
ModuleLocation ResolveModule(const LevelContent& content, const ModuleId& module);

/// The folder in which packages are looked for.
ModuleLocation ResolvePackages(const LevelContent& content);

} // namespace ZEVO::Engine::Player
