#pragma once

// The modules of a level read whole, in load order (`LoadModules`), and `SharedDataCache`, which keeps them between
// loads.

#include "Engine/Definitions/DataModule.h"
#include "Engine/Player/Modules/ModuleFiles.h"

#include <chrono>

namespace ZEVO::Engine::Player {

using Duration = std::chrono::steady_clock::duration;

inline constexpr std::string_view DataModuleBytesFile = "data.bytes";

/// One module, read whole.
struct ModuleData {
    ModuleId Id;
    Native::DataModule Proto;
    std::string TriggerScript;
    std::string UiXml;
    std::vector<Data::NamedText> AdditionalLuaData;
    Data::AssetMap<Platform::Asset> CustomAssets;
};

using ModuleList = std::vector<std::shared_ptr<const ModuleData>>;

/// The modules of the last level that came unmodified from the catalogue, for the next to share. It does not notice
/// files that change.
class SharedDataCache {
public:
    /// Null if the module is not there.
    std::shared_ptr<const ModuleData> TryGetCache(const ModuleId& module) const;
    void UpdateCache(ModuleList modules) { m_modules = std::move(modules); }
    void Clear() { m_modules.clear(); }

private:
    ModuleList m_modules;
};

bool CanUseCache(const LevelContent& content);

/// A level's module and all that it depends on.
struct ModuleTree {
    /// Each once, after those that it depends on, except where that is circular.
    ModuleList Modules;
    /// The entry module of each package that was followed.
    ByName<std::string> RegistryModuleEntryMap;

    /// By module key. Modules from the cache have no entry.
    ByName<Duration> LevelLoadingTimes;
    Duration CustomAssetsLoadingTime{};
};

/// The packages that modules may depend on, by identifier.
ByName<PackageInfo> LoadPackageInfo(const ModuleFiles& files);

/// Reads `extraModules` and then the level. Throws if a module's image is missing or damaged.
ModuleTree LoadModules(const ModuleFiles& files, const std::vector<std::string>& extraModules, SharedDataCache& cache);

} // namespace ZEVO::Engine::Player
