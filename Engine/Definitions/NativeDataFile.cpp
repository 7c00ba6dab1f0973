// Merges a level's modules, the later over the earlier, one table or setting at a time; ModuleMerge.cpp decides each
// merge. Which kinds of definition may name a parent, and the order the kinds merge in, are `MergedFields` here.

#include "Engine/Definitions/NativeDataFile.h"

#include "Engine/Definitions/ModuleMerge.h"
#include "Engine/Definitions/data_file.view.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Engine::Native {

namespace {

// Builds one row for each `MergedFields` entry in the constructor, then answers lookups by
// searching those rows for the field's JSON name. `Get` serves callers that hold a descriptor,
// while the typed accessors each pass a fixed name and put a typed view on the row's untyped one.
// The rows are not changed after construction, so references into them stay good for the file's
// life.
struct MergedField {
    std::string_view JsonName;
    // Matters only for map fields. When false, a definition can inherit only from its namesake in
    // an earlier module.
    bool NamesParent = false;
};

constexpr bool NamesParent = true;

/// In merge order, which is the order of the log's lines about cycles.
constexpr MergedField MergedFields[] = {
    {"settings"},
    {"playerSettings"},
    {"displaySettings"},
    {"cameraSettings"},
    {"musicSettings"},
    {"triggerSettings"},
    {"weatherSettings"},
    {"ingameSettings"},
    {"fontSettings"},
    {"inputSettings"},
    {"graphicsSettings"},
    {"canvasSettings"},
    {"units", NamesParent},
    {"actors", NamesParent},
    {"abilities", NamesParent},
    {"effects", NamesParent},
    {"spawnPatterns"},
    {"spawnPatternGroups"},
    {"weapons", NamesParent},
    {"behaviors", NamesParent},
    {"movers"},
    {"upgrades"},
    {"validators"},
    {"expressions"},
    {"actorEventMacros"},
    {"spawnWaves"},
    {"dataUpgrades"},
    {"triggers"},
    {"triggerGlobalVariables"},
    {"triggerCustomFunctions"},
    {"triggerCustomTypes"},
    {"localizationEntries"},
    {"userDataTypes"},
    {"userDataValues"},
};

} // namespace

// The merge must read `m_modules`, since the parameter has already been moved from when the body
// runs.
NativeDataFile::NativeDataFile(std::vector<DataModule> modules) : m_modules(std::move(modules))
{
    for (const MergedField& merged : MergedFields) {
        // The result is dereferenced unchecked, so each name in `MergedFields` has to be a field
        // of `DataFile`.
        const NativeFieldDescriptor& field = *Views::DataFile::Descriptor.FindField(merged.JsonName);
        // The reference is good only until the next `emplace_back`, which may move the rows, so it
        // is not kept beyond this pass.
        Row& row = m_rows.emplace_back(Row{merged.JsonName});
        if (field.IsMap) {
            // Looked up in the map's value type, not in `DataFile`: for "units" it is the unit
            // record's own `parent` field.
            const NativeFieldDescriptor* parentName =
                merged.NamesParent ? field.ValueMessageType->FindField("parent") : nullptr;
            row.Table = MergeDefinitions(m_arena, m_modules, field, parentName);
        } else {
            row.Settings = MergeSettings(m_arena, m_modules, field);
        }
    }
}

NativeDataFile::Member NativeDataFile::Get(const NativeFieldDescriptor& field) const
{
    const Row& row = RowNamed(field.JsonName);
    // The constructor fills either the view or the table, so a null view marks a table row.
    return {row.Settings, row.Settings.IsNull() ? &row.Table : nullptr};
}

std::vector<std::pair<std::string, std::string>>
NativeDataFile::GetItemNameToModuleMapping(const DefinitionTable& table) const
{
    std::vector<std::pair<std::string, std::string>> mapping;
    // `ModuleIndex` counts from 0 in this file's module list, so the table must come from this
    // file: index 1 gives the second module's name.
    for (const DefinitionTable::Entry& entry : table.Entries())
        mapping.emplace_back(entry.Name, m_modules[entry.ModuleIndex].Name);
    return mapping;
}

const NativeDataFile::Row& NativeDataFile::RowNamed(std::string_view jsonName) const
{
    // The match is exact, including case.
    const auto row = std::ranges::find(m_rows, jsonName, &Row::JsonName);
    // A name that is absent from `MergedFields` shows up only here, at run time.
    if (row == m_rows.end())
        throw std::runtime_error("Unknown DataFile field: " + Platform::Log::Name(jsonName));
    return *row;
}

Views::MapSettings NativeDataFile::Settings() const
{
    // The view type must be the field's own record type, as the row itself is untyped.
    return RowNamed("settings").Settings.As<Views::MapSettings>();
}

Views::PlayerSettings NativeDataFile::PlayerSettings() const
{
    return RowNamed("playerSettings").Settings.As<Views::PlayerSettings>();
}

Views::DisplaySettings NativeDataFile::DisplaySettings() const
{
    return RowNamed("displaySettings").Settings.As<Views::DisplaySettings>();
}

Views::CameraSettings NativeDataFile::CameraSettings() const
{
    return RowNamed("cameraSettings").Settings.As<Views::CameraSettings>();
}

Views::MusicSettings NativeDataFile::MusicSettings() const
{
    return RowNamed("musicSettings").Settings.As<Views::MusicSettings>();
}

Views::TriggerSettings NativeDataFile::TriggerSettings() const
{
    return RowNamed("triggerSettings").Settings.As<Views::TriggerSettings>();
}

Views::WeatherSettings NativeDataFile::WeatherSettings() const
{
    return RowNamed("weatherSettings").Settings.As<Views::WeatherSettings>();
}

Views::InGameSettings NativeDataFile::IngameSettings() const
{
    return RowNamed("ingameSettings").Settings.As<Views::InGameSettings>();
}

Views::FontSettings NativeDataFile::FontSettings() const
{
    return RowNamed("fontSettings").Settings.As<Views::FontSettings>();
}

Views::InputSettings NativeDataFile::InputSettings() const
{
    return RowNamed("inputSettings").Settings.As<Views::InputSettings>();
}

Views::GraphicsSettings NativeDataFile::GraphicsSettings() const
{
    return RowNamed("graphicsSettings").Settings.As<Views::GraphicsSettings>();
}

Views::CanvasSettings NativeDataFile::CanvasSettings() const
{
    // A further settings accessor also needs its entry in `MergedFields`, or the lookup throws.
    return RowNamed("canvasSettings").Settings.As<Views::CanvasSettings>();
}

} // namespace ZEVO::Engine::Native
