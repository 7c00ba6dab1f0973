// Decides the load order of a level's modules, each once after those it depends on (a cycle cut at the first module
// met again), reads package manifests, and when cached modules may be used; see ModuleTree.h. A package folder joins
// the lookup list only with a "manifest.json" and named <identifier>@<version>; of one identifier the resolved version
// wins, else the one listed last. Without packages on disk their table is "packages.json"; a missing or broken one
// leaves none. The cache is neither read nor filled when loading from disk or with modified modules, scripts or UI.
#include "Engine/Player/Modules/ModuleTree.h"

#include "Engine/Definitions/data_file.view.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Player/Modules/CustomAssets.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Player {

using namespace Platform;
using Common::EngineUtil::LogTiming;

namespace {

constexpr std::string_view TriggerFile = "Trigger.lua.txt";
constexpr std::string_view UiFile = "UI.xml";

Duration Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::steady_clock::now() - start;
}

PackageInfo ReadManifest(const Path& file)
{
    try {
        const Json manifest = Json::Parse(ReadTextFile(file));
        return {manifest.At("identifier").AsString(), manifest.At("version").AsString(),
                manifest.At("entry").AsString()};
    } catch (const JsonError& error) {
        throw JsonError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

ByName<PackageInfo> FindPackagesOnDisk(const Path& packagesFolder, const ByName<std::string>& resolvedVersions)
{
    ByName<PackageInfo> packages;
    for (const Path& folder : ListDirectories(packagesFolder)) {
        const Path manifest = folder / "manifest.json";
        if (!FileExists(manifest))
            continue;
        const PackageInfo package = ReadManifest(manifest);
        const std::string* wanted = resolvedVersions.Find(package.Identifier);
        if (folder.filename() != package.Name()) {
            Log::Warning("Package {} is ignored because its name doesn't match its manifest info.", folder.string());
        } else if (wanted && *wanted != package.Version) {
            Log::Info("Skip {} because version doesn't match.", folder.string());
        } else {
            Log::Info("Add {} to package lookup list.", folder.string());
            packages.Set(package.Identifier, package);
        }
    }
    return packages;
}

class TreeReader {
public:
    TreeReader(const ModuleFiles& files, const SharedDataCache& cache)
        : m_files(files), m_content(files.Content), m_cache(cache),
          m_packages(m_content.ModifiedPackageInfo ? *m_content.ModifiedPackageInfo : LoadPackageInfo(files))
    {}

    ModuleTree Tree;

    /// Does nothing for a module that has been met before, which also cuts cycles.
    void LoadDataModuleRecursively(const ModuleId& id)
    {
        if (!m_met.Add(id.GetModuleKey()))
            return;
        const auto slice = LoaderSlice("LoadDataModuleRecursively", id.Name);
        const std::shared_ptr<const ModuleData> module = LoadDataModule(id);

        Native::NativeArena arena;
        if (const Views::DataFile root(arena, module->Proto.Data.Object()); !root.SettingsIsDefault()) {
            for (const Views::RegistryDependency dependency : root.Settings().RegistryDependencies())
                LoadPackage(dependency.Identifier().ToString());
            for (const Native::NativeStringView name : root.Settings().Dependencies())
                LoadDataModuleRecursively({id.Package, name.ToString()});
        }
        Tree.Modules.push_back(module);
    }

private:
    void LoadPackage(const std::string& identifier)
    {
        const PackageInfo* package = m_packages.Find(identifier);
        if (!package)
            return Log::Error("Package info for {} cannot be found.", identifier);
        Tree.RegistryModuleEntryMap.Set(identifier, package->Entry);
        LoadDataModuleRecursively({identifier + "@" + package->Version, package->Entry});
    }

    std::shared_ptr<const ModuleData> LoadDataModule(const ModuleId& id)
    {
        const auto slice = LoaderSlice("LoadDataModule", id.Name);
        const std::string key = id.GetModuleKey();
        if (const auto cached = CanUseCache(m_content) ? m_cache.TryGetCache(id) : nullptr) {
            LogTiming("Loaded module {} from cache.", key);
            return cached;
        }

        const auto start = std::chrono::steady_clock::now();
        const ModuleLocation location = ResolveModule(m_content, id);
        auto module = std::make_shared<ModuleData>(ModuleData{id, LoadDataOnly(id, location)});
        module->TriggerScript = LoadTriggerData(key, location);
        const auto assetsStart = std::chrono::steady_clock::now();
        module->CustomAssets = LoadCustomAssets(m_files, std::span(&location, 1));
        const Duration assetsTime = Since(assetsStart);
        module->UiXml = LoadUiXml(key, location);
        const auto scriptsStart = std::chrono::steady_clock::now();
        module->AdditionalLuaData = m_files.LoadAdditionalLuaData(std::span(&location, 1));
        Tree.CustomAssetsLoadingTime += assetsTime + Since(scriptsStart);
        Tree.LevelLoadingTimes.Set(key, Since(start));
        return module;
    }

    Native::DataModule LoadDataOnly(const ModuleId& id, const ModuleLocation& location) const
    {
        const std::string key = id.GetModuleKey();
        const auto slice = LoaderSlice("LoadDataOnly", key);
        if (const Bytes* image = m_content.ModifiedDataModules.Find(key)) {
            // A replacement without bytes stands for a module that defines nothing, as in the empty level. A file
            // of no bytes is still refused below: on disk it is more likely cut short than meant.
            return image->empty() ? Native::DataModule::Empty(id.Name) : Native::DataModule::FromImage(id.Name, *image);
        }

        LogTiming("Loading data file {} from module {}", DataModuleBytesFile, key);
        const std::optional<Bytes> image = m_files.LoadRawData(location, DataModuleBytesFile);
        if (!image)
            throw std::runtime_error(fmt::format("Failed to load module {}: the folder {} has no file {}", key,
                                                 location.Path, DataModuleBytesFile));
        try {
            return Native::DataModule::FromImage(id.Name, *image);
        } catch (const std::bad_alloc&) {
            // Memory gone says nothing of the file.
            throw;
        } catch (const std::exception& error) {
            // The player is told which file in plain words; where it lies on this machine and what the reader met
            // are for whoever looks into it.
            Log::Info("{}: {}", location.GetFileLocation(DataModuleBytesFile), error.what());
            throw std::runtime_error(fmt::format("The file {}/{} of the level {} is damaged.", id.Name,
                                                 DataModuleBytesFile, m_content.Level));
        }
    }

    std::string LoadTriggerData(const std::string& key, const ModuleLocation& location) const
    {
        const auto slice = LoaderSlice("LoadTriggerData", key);
        if (const std::string* text = m_content.ModifiedTriggerData.Find(key))
            return *text;
        LogTiming("Loading data file {} from module {}", TriggerFile, key);
        return LoadExpectedText(key, location, TriggerFile);
    }

    std::string LoadUiXml(const std::string& key, const ModuleLocation& location) const
    {
        const auto slice = LoaderSlice("LoadUiXml", key);
        const std::string* text = m_content.ModifiedUiXmlData.Find(key);
        return text ? *text : LoadExpectedText(key, location, UiFile);
    }

    std::string LoadExpectedText(const std::string& key, const ModuleLocation& location, std::string_view file) const
    {
        const std::optional<std::string> text = m_files.LoadTextData(location, file);
        if (!text)
            Log::Error("Failed to load file {} from data module {}", file, key);
        return text.value_or("");
    }

    const ModuleFiles& m_files;
    const LevelContent& m_content;
    const SharedDataCache& m_cache;
    const ByName<PackageInfo> m_packages;
    OrderedSet<std::string> m_met;
};

} // namespace

std::shared_ptr<const ModuleData> SharedDataCache::TryGetCache(const ModuleId& module) const
{
    const std::string key = module.GetModuleKey();
    for (const auto& cached : m_modules) {
        if (cached->Id.GetModuleKey() == key)
            return cached;
    }
    return nullptr;
}

bool CanUseCache(const LevelContent& content)
{
    return !content.LoadLevelFromDisk && content.ModifiedDataModules.empty() && content.ModifiedTriggerData.empty() &&
           content.ModifiedUiXmlData.empty();
}

ByName<PackageInfo> LoadPackageInfo(const ModuleFiles& files)
{
    const auto slice = LoaderSlice("LoadPackageInfo");
    const ModuleLocation location = ResolvePackages(files.Content);
    if (location.IsOnDisk())
        return FindPackagesOnDisk(location.Path, files.Content.ResolvedModuleVersions);

    ByName<PackageInfo> packages;
    if (const Json list = files.LoadJsonData(location, "packages.json"); !list.IsNull()) {
        for (const auto& [identifier, package] : list.Members())
            packages.Set(identifier, {identifier, package.At("version").AsString(), package.At("entry").AsString()});
    }
    return packages;
}

ModuleTree LoadModules(const ModuleFiles& files, const std::vector<std::string>& extraModules, SharedDataCache& cache)
{
    const auto slice = LoaderSlice("LoadModules");
    TreeReader reader(files, cache);
    for (const std::string& name : extraModules)
        reader.LoadDataModuleRecursively({.Name = name});
    reader.LoadDataModuleRecursively({.Name = files.Content.Level});
    if (CanUseCache(files.Content))
        cache.UpdateCache(reader.Tree.Modules);
    LogTiming("====> Loaded all modules.");
    return std::move(reader.Tree);
}

} // namespace ZEVO::Engine::Player
