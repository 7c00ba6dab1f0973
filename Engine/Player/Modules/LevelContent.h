#pragma once

// Where a level's modules and packages are found: the content folders, the catalogue, and the package manifests that
// `ModuleResolver.cpp` reads.

#include "Engine/Data/Shared/LevelFiles.h"

#include <optional>

namespace zevo::engine::proto {
class ProjectSettings;
}

namespace ZEVO::Engine::Player {

template <typename Value>
using ByName = Platform::OrderedMap<std::string, Value>;
using ScriptGroups = ByName<std::vector<Data::NamedText>>;
using ProjectSettingsMessage = zevo::engine::proto::ProjectSettings;

struct PackageInfo {
    std::string Identifier;
    std::string Version;
    /// The module that is loaded when another depends on the package.
    std::string Entry;

    /// Also the name of its folder.
    std::string Name() const { return Identifier + "@" + Version; }
};

/// What a level's scripts are told when they ask which level they are in.
struct LevelNames {
    std::string Level;
    std::string LevelName;
};

/// An image or sound file that an editor hands over as text.
struct EncodedAssetFile {
    std::string Name;
    Data::CustomAssetFile::Kind AssetKind{};
    std::string Base64;
};

/// Where a level's modules are, and what stands in for their files. A *module key* is a module's name or, in a
/// package, "identifier@version://name".
struct LevelContent {
    /// The name of the level's own module. It may hold slashes.
    std::string Level;

    /// Otherwise the modules come from the asset catalogue.
    bool LoadLevelFromDisk = false;
    /// The folder that holds the level's folder and those of its modules.
    std::string DiskLevelPath;
    std::string PackagesDiskPath;
    /// By module key.
    ByName<std::string> ModuleDiskPaths;

    /// Replaces the search for packages. By identifier.
    std::optional<ByName<PackageInfo>> ModifiedPackageInfo;
    /// The only version of a package that is accepted from disk. By identifier.
    ByName<std::string> ResolvedModuleVersions;

    // By module key.
    ByName<Platform::Bytes> ModifiedDataModules;
    ByName<std::string> ModifiedTriggerData;
    ByName<std::string> ModifiedUiXmlData;

    std::optional<std::string> ModifiedTerrainData;
    std::optional<std::string> ModifiedGameEntityData;
    std::optional<std::string> ModifiedWaypointsData;
    std::optional<Platform::Bytes> ModifiedPathingData;

    /// By catalogue address; null for none. Shared with whoever applies data patches, so that a patch that arrives
    /// after the level was chosen is seen when the level loads.
    std::shared_ptr<const ByName<Platform::Bytes>> PatchFiles;

    std::vector<EncodedAssetFile> CustomAssetsRawData;
    ByName<Data::CustomSpriteMetadata> CustomAssetsMetadata;
    /// Each replaces a module's asset of the same name.
    Data::AssetMap<Platform::Asset> AdditionalCustomAssets;
    /// Each replaces all extra scripts of a module.
    ScriptGroups AdditionalScriptData;

    /// Null for the defaults.
    std::shared_ptr<const ProjectSettingsMessage> ProjectSettings;
};

} // namespace ZEVO::Engine::Player
