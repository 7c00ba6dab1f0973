#include "Engine/Player/LevelSource.h"

#include "Engine/Definitions/DataModule.h"
#include "Engine/Proto/settings.pb.h"

namespace ZEVO::Engine::Player {

LevelSource CreateEmptyLevel(const ProjectSettingsMessage& projectSettings)
{
    const std::string name = "Empty";
    LevelSource source;
    source.Level = source.LevelName = name;
    source.ModifiedDataModules.Set(name, Native::WriteImage(Native::DataModule::Empty(name).Data.Arena()));
    source.ModifiedTriggerData.Set(name, "");
    source.ModifiedUiXmlData.Set(name, "<UI />");
    source.ModifiedTerrainData = source.ModifiedGameEntityData = source.ModifiedWaypointsData = "{}";
    source.ModifiedPathingData.emplace();

    source.ProjectSettings = std::make_shared<ProjectSettingsMessage>(projectSettings);
    source.PortraitMode = projectSettings.display().orientation() == zevo::engine::proto::DisplaySettings::PORTRAIT;
    for (const auto& setting : projectSettings.font().override_fonts())
        source.OverrideFontData.emplace_back(setting.language(), setting.font());
    return source;
}

std::vector<std::string> UsedUnitsOf(const Platform::Json& dataContext)
{
    const Platform::Json* list = dataContext.Find("PlayLevelUsedUnits");
    if (!list || !list->IsArray())
        return {};
    std::vector<std::string> units;
    for (const Platform::Json& unit : list->Items()) {
        if (!unit.IsString())
            return {};
        units.push_back(unit.AsString());
    }
    return units;
}

} // namespace ZEVO::Engine::Player
