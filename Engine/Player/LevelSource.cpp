// Decides how a level source reads its project settings and font overrides, and which units the data handed over names
// (`UsedUnitsOf`); see LevelSource.h.
#include "Engine/Player/LevelSource.h"

#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/settings.pb.h"
#include "Platform/Core/Files.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Player {

LevelSource CreateEmptyLevel(const ProjectSettingsMessage& projectSettings)
{
    const std::string name = "Empty";
    LevelSource source;
    source.Level = source.LevelName = name;
    // The set gets one entry under the level's own name, as the trigger and UI sets below do, so
    // each is present but has nothing in it.
    source.ModifiedDataModules.Set(name, {});
    source.ModifiedTriggerData.Set(name, "");
    source.ModifiedUiXmlData.Set(name, "<UI />");
    source.ModifiedTerrainData = source.ModifiedGameEntityData = source.ModifiedWaypointsData = "{}";
    // Gives the pathing data a default value, so that it counts as supplied though nothing is
    // filled in.
    source.ModifiedPathingData.emplace();
    UseProjectSettings(source, projectSettings);
    return source;
}

void UseProjectSettings(LevelSource& source, const ProjectSettingsMessage& projectSettings)
{
    // The source gets its own copy, so later changes to the caller's message don't reach it.
    source.ProjectSettings = std::make_shared<ProjectSettingsMessage>(projectSettings);
    // Any other orientation sets the flag to false, even if it was true before.
    source.PortraitMode = projectSettings.display().orientation() == zevo::engine::proto::DisplaySettings::PORTRAIT;
    UseOverrideFonts(source, projectSettings);
}

void UseOverrideFonts(LevelSource& source, const ProjectSettingsMessage& projectSettings)
{
    // Cleared first, so a second call replaces the list instead of extending it. Two settings for
    // one language both stay, in order.
    source.OverrideFontData.clear();
    for (const auto& setting : projectSettings.font().override_fonts())
        source.OverrideFontData.emplace_back(setting.language(), setting.font());
}

std::shared_ptr<ProjectSettingsMessage> ReadProjectSettingsFile(const Platform::Path& levelFolder)
{
    const Platform::Path file = levelFolder / ProjectSettingsFile;
    // A missing file is no error. Null tells it apart from a file holding "{}", which gives a
    // message with default values.
    if (!Platform::FileExists(file))
        return nullptr;
    auto settings = std::make_shared<ProjectSettingsMessage>();
    try {
        // Written by hand, so a misspelt key is refused rather than passed over.
        Proto::ReadJson(Platform::ReadTextFile(file), *settings, {.UnknownKeys = Proto::UnknownKeyRule::Refuse});
    } catch (const Proto::JsonError& error) {
        throw std::runtime_error(
            fmt::format("The project settings in {} cannot be read: {}", file.string(), Proto::WithPlace(error)));
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the file, so it passes on unchanged. This
        // handler must precede the one for std::exception, its base class, which would otherwise
        // report an unreadable file.
        throw;
    } catch (const std::exception& error) {
        throw std::runtime_error(
            fmt::format("The project settings in {} cannot be read: {}", file.string(), error.what()));
    }
    return settings;
}

std::vector<std::string> UsedUnitsOf(const Platform::Json& dataContext)
{
    const Platform::Json* list = dataContext.Find("PlayLevelUsedUnits");
    if (!list || !list->IsArray())
        return {};
    std::vector<std::string> units;
    for (const Platform::Json& unit : list->Items()) {
        // One entry that is not text discards the whole list: ["a", 3, "b"] gives an empty result,
        // not "a" and "b".
        if (!unit.IsString())
            return {};
        units.push_back(unit.AsString());
    }
    return units;
}

} // namespace ZEVO::Engine::Player
