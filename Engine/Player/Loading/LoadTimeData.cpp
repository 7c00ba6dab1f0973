// Writes the load report `LoadingTime-<process>.json` (`LoadTimeData::SaveLoadData`): the times, the used resources and
// the unused definitions. Its members, in order and indented by 4: "time" in ms ("data" ... "overrideFonts", the
// "CustomAssets" time being processing plus loading), "levels", "resources" (each {"name", "path"}, "" without a
// path), "loadedCustomImages", "unusedData" ("[module] name" for each definition the level does not use).
#include "Engine/Player/Loading/LoadTimeData.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

#include <unistd.h>

namespace ZEVO::Engine::Player {

using Platform::Json;

namespace {

// Keeps the fraction of a millisecond, so a step of 1500 microseconds is reported as 1.5.
double Milliseconds(Duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

// Serves both the fixed step times and the per-level times. It starts from an empty object, so a
// table without entries is written as {} and not as null.
Json ToJson(const ByName<Duration>& times)
{
    Json json = Json::Object();
    for (const auto& [name, time] : times)
        json[name] = Milliseconds(time);
    return json;
}

// The custom assets entry holds processing plus loading, while TotalLevelDataLoadingTime counts
// processing alone. With 20 ms of processing and 30 ms of loading the report shows 50, but the
// total grows by 20. GameScripts is not reported here.
Json GenerateTimeData(const LoadTimeData& times)
{
    return ToJson({{"data", times.Data},
                   {"terrain", times.Terrain},
                   {"weather", times.Weather},
                   {"gpuAnimation", times.GpuAnimation},
                   {"particle", times.Particle},
                   {"beam", times.Beam},
                   {"propModel", times.PropModel},
                   {"sound", times.Sound},
                   {"TriggerUsedAssets", times.TriggerUsedAssets},
                   {"CustomAssets", times.CustomAssetsProcessingTime + times.CustomAssetsLoadingTime},
                   {"pathFinding", times.PathFinding},
                   {"uiXml", times.UiXml},
                   {"overrideFonts", times.OverrideFonts}});
}

// Names are grouped by resource type, and the path is looked up in a second table by type and then
// by name. A miss at either level still lists the resource, with an empty path.
Json GenerateUsedResources(const Data::UsedData& used)
{
    Json resources = Json::Object();
    for (const auto& [type, names] : used.UsedResources) {
        const auto* paths = used.ResourcesPathDic.Find(type);
        // Assigning the empty array first makes a type without names appear as []. The reference
        // is used only until the next type is added to the object.
        Json& list = resources[ToString(type)] = Json::Array();
        for (const std::string& name : names) {
            const std::string* path = paths ? paths->Find(name) : nullptr;
            list.Append(Json::Object{{"name", name}, {"path", path ? *path : ""}});
        }
    }
    return resources;
}

// Only the keys are written, so the sprites themselves are not touched.
Json GenerateCustomImages(const Data::SharedData& data)
{
    Json names = Json::Array();
    for (const auto& entry : data.LoadedSprites)
        names.Append(entry.first);
    return names;
}

// Compares by name alone; the module serves as a label. An unused unit "Tower" from module "Base"
// becomes "[Base] Tower".
Json GenerateUnusedData(const Native::NativeDataFile& file, const Data::UsedData& used)
{
    const auto unused = [&](const Native::DefinitionTable& table, const Data::NameSet& usedNames) {
        Json list = Json::Array();
        for (const auto& [name, module] : file.GetItemNameToModuleMapping(table)) {
            if (!usedNames.Contains(name))
                list.Append(fmt::format("[{}] {}", module, name));
        }
        return list;
    };
    // All tables share one type, and so do all name sets, so the compiler cannot catch a wrong
    // pairing. Each table has to stand beside the used names of its own kind, or used definitions
    // would be listed as unused.
    return Json::Object{{"abilities", unused(file.Abilities().Table(), used.UsedAbilities)},
                        {"actors", unused(file.Actors().Table(), used.UsedActors)},
                        {"behaviors", unused(file.Behaviors().Table(), used.UsedBehaviors)},
                        {"effects", unused(file.Effects().Table(), used.UsedEffects)},
                        {"units", unused(file.Units().Table(), used.UsedUnits)},
                        {"weapons", unused(file.Weapons().Table(), used.UsedWeapons)}};
}

} // namespace

// Adds the steps up as durations and converts once. The terrain loads beside later steps, so this
// sum can exceed the time that really passed: 400 ms of terrain during 300 ms of other steps count
// as 700.
double LoadTimeData::TotalLevelDataLoadingTime() const
{
    return Milliseconds(Data + Terrain + Weather + GpuAnimation + Particle + Beam + PropModel + Sound +
                        TriggerUsedAssets + CustomAssetsProcessingTime + PathFinding + UiXml + OverrideFonts);
}

void LoadTimeData::SaveLoadData(const Platform::Path& dataFolder, std::string_view level,
                                const Data::SharedData& data) const
{
    // Checked before anything is built or written, so a level name that leads out of the data
    // folder leaves no file behind.
    const std::optional<Platform::Path> folder = Platform::JoinInside(dataFolder, level);
    if (!folder)
        throw std::runtime_error(fmt::format("The level name \"{}\" does not stay inside the data folder.", level));

    const Json report = Json::Object{{"time", GenerateTimeData(*this)},
                                     {"levels", ToJson(LevelLoadingTimes)},
                                     {"resources", GenerateUsedResources(data.Used)},
                                     {"loadedCustomImages", GenerateCustomImages(data)},
                                     {"unusedData", GenerateUnusedData(data.ProtoData(), data.Used)}};
    // The process id keeps two processes that load the same level from writing to one file. A
    // second save by the same process goes to the same name.
    const Platform::Path file = *folder / fmt::format("LoadingTime-{}.json", getpid());
    Platform::WriteTextFile(file, report.Dump(4));
    Platform::Log::Warning("Loading time stats written to \"{}\"", file.string());
}

} // namespace ZEVO::Engine::Player
