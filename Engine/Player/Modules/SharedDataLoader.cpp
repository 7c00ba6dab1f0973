// Decides how modules are merged, field by field with the later winning (`Merge`), and the steps that build the level's
// catalogues from them; see SharedDataLoader.h. At each load it compiles the visual triggers and custom data to Lua
// (`CollectUsedResources`), as Engine/Scripting/Compiler/TriggerCompiler.cpp and UserDataCompiler.cpp decide.
#include "Engine/Player/Modules/SharedDataLoader.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Player/Replays/ReplayMapData.h"
#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Scripting/Compiler/TriggerCompiler.h"
#include "Engine/Scripting/Compiler/UserDataCompiler.h"

#include <google/protobuf/stubs/strutil.h>

namespace ZEVO::Engine::Player {

using namespace Platform;
using Common::EngineUtil::LogTiming;

namespace {

// Keeps the load order of `modules`, since that order decides which value wins. The modules are
// const and may also sit in the cache, so their images are copied into the list, and it is this
// list that is moved on.
std::shared_ptr<Native::NativeDataFile> Merge(const ModuleList& modules)
{
    const auto slice = LoaderSlice("ResolveParenting");
    LogTiming("====> Resolving dependencies & parenting");
    std::vector<Native::DataModule> images;
    for (const auto& module : modules)
        images.push_back(module->Proto);
    return std::make_shared<Native::NativeDataFile>(std::move(images));
}

// Invalid base64 throws, and the exception leaves through `CombineModules` and `Load`, so one bad
// asset ends the whole load.
Data::CustomAssetFile Decode(const EncodedAssetFile& file)
{
    std::string bytes;
    if (!google::protobuf::Base64Unescape(file.Base64, &bytes))
        throw std::runtime_error(fmt::format("The custom asset \"{}\" is not valid base64.", file.Name));
    return {file.Name, file.AssetKind, ToBytes(bytes)};
}

// Works by whole values: a key present in both maps ends with the source's value, and nothing
// inside the two values is combined.
template <typename Value>
void Merge(ByName<Value>& target, const ByName<Value>& source)
{
    for (const auto& [key, value] : source)
        target.Set(key, value);
}

} // namespace

// The shared data exists from here on, so a caller can hold the pointer before a load fills it.
SharedDataLoader::SharedDataLoader(LoaderOptions options)
    : SharedData(std::make_shared<Data::SharedData>()), m_options(std::move(options))
{}

// Between its parts it reports progress and waits a frame, which spreads the load. The order
// matters: the hook needs the merged data, the recording must see what the hook changed, and the
// catalogues follow once the used resources are known.
Routine SharedDataLoader::Load(const ModuleFiles& files, SharedDataCache& cache, Progress progress,
                               IReplayMapDataBuilder& replay)
{
    const auto slice = LoaderSlice("Load", files.Content.Level);
    // The hook is called while the arguments are built, before a module is read. Without one the
    // list is empty and loading starts from the level alone.
    Tree = LoadModules(files, m_options.OnBeforeLoad ? m_options.OnBeforeLoad() : std::vector<std::string>(), cache);
    progress(0.1f);
    co_await NextFrame();

    SharedData->SetProtoData(Merge(Tree.Modules));
    progress(0.1875f);
    co_await NextFrame();

    CombineModules(files.Content);
    progress(0.25f);
    if (m_options.OnDataFileLoaded) {
        const auto hookSlice = LoaderSlice("OnDataFileLoaded");
        // A hook with nothing left to wait for still takes the frame it was given.
        if (Routine hook = m_options.OnDataFileLoaded(SharedData->ProtoData()); !hook.IsDone())
            co_await hook;
        else
            co_await NextFrame();
    }
    progress(0.3f);
    co_await NextFrame();

    const auto lateSlice = LoaderSlice("AfterModuleData");
    SharedData->RandomSeed = m_options.RandomSeed;
    // Without project settings the shared data keeps what it was made with, and the recording
    // below gets a null pointer.
    if (files.Content.ProjectSettings)
        SharedData->SetProjectSettings(*files.Content.ProjectSettings);
    LoadLevelFiles(files);
    // Recorded after the hook and the level's files, but before routes, generated scripts and
    // catalogues: `LoadFromReplay` works those out again from the restored data.
    RecordLevel(replay, *SharedData, Tree.Modules, files.Content.ProjectSettings.get(),
                {files.Content.Level, m_options.LevelName});
    SharedData->LoadRoutes();
    progress(0.4f);
    co_await NextFrame();

    CollectUsedResources();
    progress(0.5f);
    co_await NextFrame();

    ConstructCatalogues();
    progress(0.8f);
    co_await NextFrame();

    LogTiming("End construct SharedData");
    ValidateCatalogues();
    progress(1);
}

// `RestoreLevel` stands in for reading, merging and the level's files; from `LoadRoutes` on, the
// steps match those of `Load`. Neither hook runs and `Tree` is not filled, but
// `AdditionalUsedUnits` still comes from this loader's options.
Routine SharedDataLoader::LoadFromReplay(const Simulation::ReplayMapData& mapData, Progress progress)
{
    const auto slice = LoaderSlice("LoadFromReplay");
    RecordedNames = RestoreLevel(mapData, *SharedData);
    SharedData->LoadRoutes();
    CollectUsedResources();
    progress(0.3f);
    co_await NextFrame();

    ConstructCatalogues();
    progress(0.7f);
    co_await NextFrame();

    ValidateCatalogues();
    progress(1);
}

// Scripts, UI documents and raw assets are appended, so a second load on the same object would add
// them twice. The maps are filled in load order: of two custom assets with one name, the later
// module's stays.
void SharedDataLoader::CombineModules(const LevelContent& content)
{
    Data::SharedData& data = *SharedData;
    for (const auto& module : Tree.Modules) {
        const std::string key = module->Id.GetScriptKey();
        data.ScriptData.push_back({key, module->TriggerScript});
        data.AdditionalScriptData.Set(key, module->AdditionalLuaData);
        data.UiXmls.push_back({key, module->UiXml});
        Merge(data.CustomAssets, module->CustomAssets);
    }
    data.RegistryModuleEntryMap = Tree.RegistryModuleEntryMap;

    // What the content brings is merged after the modules so that it wins. For scripts the value
    // is a module's whole list: if a module has three extra files and the content gives one under
    // the same key, that one is left.
    Merge(data.AdditionalScriptData, content.AdditionalScriptData);
    Merge(data.CustomAssets, content.AdditionalCustomAssets);
    for (const EncodedAssetFile& file : content.CustomAssetsRawData)
        data.CustomAssetsRawData.push_back(Decode(file));
    data.CustomAssetsMetadata = content.CustomAssetsMetadata;
}

// Reads from the level's own folder, so files of these names in modules it depends on play no
// part. A modified version is used without reading the file. A file reported as missing gives null
// JSON, empty text or no bytes.
void SharedDataLoader::LoadLevelFiles(const ModuleFiles& files)
{
    const LevelContent& content = files.Content;
    const ModuleLocation location = ResolveModule(content, {.Name = content.Level});
    const auto read = [&](std::string_view file) {
        const auto slice = LoaderSlice("LoadRawData", file);
        LogTiming("Loading data file {}", file);
        return files.LoadRawData(location, file);
    };
    const auto readText = [&](std::string_view file, const std::optional<std::string>& modified) {
        // Tests whether a text was given, not whether it has content, so an empty modified text
        // still hides the file.
        if (modified)
            return modified;
        LogTiming("Loading data file {}", file);
        return files.LoadTextData(location, file);
    };
    const auto readJson = [&](std::string_view file, const std::optional<std::string>& modified) {
        const std::optional<std::string> text = readText(file, modified);
        return text ? ParseJsonData(file, *text) : Json();
    };

    Data::SharedData& data = *SharedData;
    data.WaypointsJsonData = readJson("Waypoints.json", content.ModifiedWaypointsData);
    data.GameEntityJsonData = readJson("GameEntityList.json", content.ModifiedGameEntityData);
    data.TerrainData = readText("Terrain.json", content.ModifiedTerrainData).value_or("");
    data.PathFindingData =
        content.ModifiedPathingData ? *content.ModifiedPathingData : read("Pathfinding.bytes").value_or(Bytes());
}

void SharedDataLoader::CollectUsedResources()
{
    // What the visual triggers use is found in their compiled form.
    Data::SharedData& data = *SharedData;
    // Generated from the definitions as they now stand, so the hook or `RestoreLevel` must have
    // run before; a later change would not reach the Lua. Both scripts must be in place before the
    // search for used resources below.
    data.GeneratedScriptData = {{Scripting::TriggersChunkName, Scripting::GenerateLuaFromTrigger(data.ProtoData())}};
    data.GeneratedUserData = Scripting::GenerateUserDataScript(data.ProtoData());
    data.CollectUsedResources(m_options.AdditionalUsedUnits);
}

// Both loads come here after `CollectUsedResources`, so its results and the generated scripts are
// already in the shared data.
void SharedDataLoader::ConstructCatalogues()
{
    LogTiming("Begin construct SharedData");
    const auto slice = LoaderSlice("LoadSharedData");
    SharedData->LoadCatalogues();
}

// Closes both loads. They report 1 after this returns, so an exception from here leaves the
// progress short of 1.
void SharedDataLoader::ValidateCatalogues()
{
    LogTiming("Begin validate SharedData");
    const auto slice = LoaderSlice("DataValidation");
    SharedData->FinishLoading();
    LogTiming("End validate SharedData");
}

} // namespace ZEVO::Engine::Player
