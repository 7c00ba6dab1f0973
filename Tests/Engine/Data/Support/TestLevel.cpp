/*
 * Turns the texts of a test level into loaded shared data: the definitions are merged into one
 * data file, the other texts are set on the data, and then the load steps run. With pruning, the
 * game's own load decides what is used. Without it, the steps are called one by one here, so that
 * all names can be marked as used between collecting and loading.
 */
#include "Tests/Engine/Data/Support/TestLevel.h"

#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tools/DataCompiler/DataCompiler.h"

#include <google/protobuf/message.h>

namespace ZEVO::Testing {
namespace {

using namespace Engine;
using Platform::Json;

std::shared_ptr<Native::NativeDataFile> MergeModules(const TestLevel& level)
{
    std::vector<Native::DataModule> modules;
    modules.push_back(MakeModule("level", level.Definitions.empty() ? "{}" : level.Definitions));
    // The size is read before the push and already counts the level's own module, so the first
    // override is named "override1".
    for (const std::string& json : level.Overrides)
        modules.push_back(MakeModule("override" + std::to_string(modules.size()), json));
    return std::make_shared<Native::NativeDataFile>(std::move(modules));
}

Json ParseIfGiven(const std::string& text)
{
    // An empty text is not valid JSON, so a level that leaves it out gets a default value and is
    // never parsed.
    return text.empty() ? Json() : Json::Parse(text);
}

// Adds to the names that collecting has found already; nothing is taken away.
void UseEverything(const Native::NativeDataFile& file, UsedData& used)
{
    const auto use = [](const Native::DefinitionTable& table, NameSet& names) {
        for (const auto& entry : table.Entries())
            names.Add(entry.Name);
    };
    use(file.Units().Table(), used.UsedUnits);
    use(file.Actors().Table(), used.UsedActors);
    use(file.Weapons().Table(), used.UsedWeapons);
    use(file.Effects().Table(), used.UsedEffects);
    use(file.Behaviors().Table(), used.UsedBehaviors);
    use(file.Abilities().Table(), used.UsedAbilities);
}

} // namespace

std::shared_ptr<Native::NativeDataFile> CompileDefinitions(const TestLevel& level)
{
    return MergeModules(level);
}

std::unique_ptr<SharedData> LoadSharedData(const TestLevel& level)
{
    return LoadSharedData(level, MergeModules(level));
}

std::unique_ptr<SharedData> LoadSharedData(const TestLevel& level, std::shared_ptr<Native::NativeDataFile> definitions)
{
    auto data = std::make_unique<SharedData>();
    data->SetProtoData(std::move(definitions));
    data->RandomSeed = level.RandomSeed;
    data->WaypointsJsonData = ParseIfGiven(level.Waypoints);
    data->GameEntityJsonData = ParseIfGiven(level.GameEntityList);
    if (!level.Script.empty())
        data->ScriptData.push_back({"level", level.Script});
    if (!level.UiXml.empty())
        data->UiXmls.push_back({"level", level.UiXml});
    if (!level.ProjectSettings.empty()) {
        // The settings go through a message made from the schema by name, so they are read with
        // the same JSON options as the packer's sources.
        const auto settings = Tools::NewSchemaMessage("zevo.engine.proto.ProjectSettings");
        Proto::ReadJson(level.ProjectSettings, *settings, Tools::SourceJsonOptions);
        data->SetProjectSettings(*settings);
    }

    if (level.Prune) {
        data->LoadGameData();
        return data;
    }
    data->LoadRoutes();
    data->CollectUsedResources();
    // Has to stand between its neighbours: the catalogues load by the used names, so a name added
    // after them would come too late.
    UseEverything(data->ProtoData(), data->Used);
    data->LoadCatalogues();
    data->FinishLoading();
    return data;
}

} // namespace ZEVO::Testing
