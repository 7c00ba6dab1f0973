// Decides what a replay keeps of its level and how it is packed and read back; it also holds the bodies of
// `ReplayMapDataBuilder` and `NopReplayMapDataBuilder` (ReplayMapDataBuilder.h).
#include "Engine/Player/Replays/ReplayMapData.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Player/Replays/DataEdits.h"
#include "Engine/Proto/Entries.h"
#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Simulation/Input/Recording.h"
#include "Platform/Net/Archive.h"

namespace ZEVO::Engine::Player {

using namespace Platform;
using Simulation::ReplayMapData;
using Simulation::WireText;

namespace {

// The record's `data` is a zip archive: an index, each module's image, and each extra script.
constexpr std::string_view IndexEntry = "index.json";
// The cap, 536,870,912 bytes, covers a whole archive rather than one entry: `UnpackDefinitions`
// takes each file it extracts off the same allowance, so many middling entries run into it just as
// one huge entry does.
constexpr std::size_t MaxUnpackedSize = 512 << 20;

/// Collects files under numbers, by which the index names them.
class ArchiveWriter {
public:
    // The returned name is the file's position in `m_files`: the first file added is "0", the next
    // "1". `Finish` derives the entry names from the same positions, so files must not be removed
    // or reordered once a name has been handed out.
    std::string Add(Bytes content)
    {
        m_files.push_back(std::move(content));
        return std::to_string(m_files.size() - 1);
    }

    Bytes Finish(const Json& index) const
    {
        // The dumped text stays in a local until `WriteZip` has run, because the first entry is
        // made from its bytes.
        const std::string indexText = index.Dump();
        std::vector<ArchiveEntry> entries{{std::string(IndexEntry), AsBytes(indexText)}};
        for (std::size_t i = 0; i < m_files.size(); ++i)
            entries.push_back({std::to_string(i), m_files[i]});
        return WriteZip(entries);
    }

private:
    std::vector<Bytes> m_files;
};

// Builds the index alongside the archive: each image or script is added first, and the number it
// gets goes into the index as `file`. The index can therefore be written only at the end, by
// `Finish`. Whatever is changed in its keys here has to be changed in `UnpackDefinitions` too,
// which looks them up by the same names.
Bytes PackDefinitions(const Data::SharedData& data, const ModuleList& modules, const LevelNames& names)
{
    ArchiveWriter archive;
    Json index = Json::Object{{"level", WireText(names.Level)},
                              {"levelName", WireText(names.LevelName)},
                              {"edits", CaptureDataEdits(data.ProtoData())}};
    // Modules are listed in the order given, and `UnpackDefinitions` hands them to the merge in
    // that order. The edits were captured on a merge of these modules, so they need the same merge
    // to land on.
    for (const auto& module : modules) {
        const std::string file = archive.Add(Native::WriteImage(module->Proto.Data.Arena()));
        index["modules"].Append(Json::Object{{"name", module->Proto.Name}, {"file", file}});
    }
    for (const auto& [group, scripts] : data.AdditionalScriptData) {
        // The empty array is set before the loop so that a group without scripts still appears in
        // the index and comes back as an empty group.
        Json& list = index["scripts"][group] = Json::Array();
        for (const Data::NamedText& script : scripts)
            list.Append(Json::Object{{"name", script.Name}, {"file", archive.Add(ToBytes(script.Text))}});
    }
    // Templates are found by their module's name.
    for (const Data::NamedText& xml : data.UiXmls)
        index["uiNames"].Append(xml.Name);
    return archive.Finish(index);
}

// Reads the index first, since it alone tells which numbered entry is a module and which a script.
// `data.UiXmls` must already hold the recorded templates, because the index supplies just their
// names.
LevelNames UnpackDefinitions(ByteSpan archive, Data::SharedData& data)
{
    std::size_t allowance = MaxUnpackedSize;
    const auto extract = [&](std::string_view file) {
        Bytes content = ExtractFromZip(archive, file, allowance);
        // The next entry may use only what is left: after an index of 1 MiB, 511 MiB remain for
        // all images and scripts. The value is unsigned, so this relies on `ExtractFromZip`
        // returning no more than it was allowed.
        allowance -= content.size();
        return content;
    };
    const Json index = Json::Parse(AsText(extract(IndexEntry)));

    std::vector<Native::DataModule> modules;
    for (const Json& module : index.GetItems("modules"))
        modules.push_back(Native::DataModule::FromImage(module.GetString("name"), extract(module.GetString("file"))));
    // The merged file has to be in place before the edits, which are written into the file that
    // `ProtoData` then returns.
    data.SetProtoData(std::make_shared<Native::NativeDataFile>(std::move(modules)));
    ApplyDataEdits(index.At("edits"), data.ProtoData());

    for (const auto& [group, scripts] : index.GetMembers("scripts")) {
        std::vector<Data::NamedText>& list = data.AdditionalScriptData[group];
        for (const Json& script : scripts.Items())
            list.push_back({script.GetString("name"), std::string(AsText(extract(script.GetString("file"))))});
    }
    // Names are matched to templates by position. The shorter list sets the limit: with three
    // names and two templates the third name is ignored, and with fewer names the last templates
    // keep the empty name `RestoreLevel` gave them.
    const Json::Array& uiNames = index.GetItems("uiNames");
    for (std::size_t i = 0; i < std::min(uiNames.size(), data.UiXmls.size()); ++i)
        data.UiXmls[i].Name = uiNames[i].AsString();
    return {index.GetString("level"), index.GetString("levelName")};
}

// Empty text stands for a tree that was null when recorded, as `RecordLevel` skips those. It comes
// back as null and is not parsed.
Json ParseRecorded(std::string_view name, const std::string& text)
{
    return text.empty() ? Json() : ParseJsonData(name, text);
}

} // namespace

void RecordLevel(IReplayMapDataBuilder& builder, const Data::SharedData& data, const ModuleList& modules,
                 const ProjectSettingsMessage* projectSettings, const LevelNames& names)
{
    builder.SetData(data, modules, names);
    builder.RandomSeed(data.RandomSeed);
    // Without settings the record's field stays unset, which `RestoreLevel` detects with
    // `has_project_settings`.
    if (projectSettings)
        builder.ProjectSettings(*projectSettings);

    for (const Data::NamedText& script : data.ScriptData) {
        zevo::engine::proto::ReplayRecord_ScriptData recorded;
        recorded.set_name(WireText(script.Name));
        recorded.set_content(WireText(script.Text));
        builder.AddScript(recorded);
    }
    // The texts are copied because they pass through `WireText` before they are recorded. The
    // names travel in the index that `SetData` packs, so the order here has to stay that of
    // `data.UiXmls`.
    std::vector<Data::NamedText> xmls;
    for (const Data::NamedText& xml : data.UiXmls)
        xmls.push_back({xml.Name, WireText(xml.Text)});
    builder.AddUiXmls(xmls);
    for (const auto& [package, entry] : data.RegistryModuleEntryMap)
        builder.AddRegistryModuleEntryMap(package, entry);

    // A null tree is left out rather than dumped, so that the field stays empty and reads back as
    // null.
    if (!data.WaypointsJsonData.IsNull())
        builder.Waypoints(data.WaypointsJsonData);
    if (!data.GameEntityJsonData.IsNull())
        builder.GameEntityList(data.GameEntityJsonData);
    builder.Terrain(WireText(data.TerrainData));
    builder.PathFinding(data.PathFindingData);
}

ReplayMapDataBuilder::ReplayMapDataBuilder() : m_data(std::make_unique<ReplayMapData>()) {}

// Defaulted here and not in the header, since `unique_ptr` needs the complete message type to
// delete it.
ReplayMapDataBuilder::~ReplayMapDataBuilder() = default;

void ReplayMapDataBuilder::MapSaveData(std::string json)
{
    m_data->set_map_save_data(std::move(json));
}

void ReplayMapDataBuilder::TriggerContext(std::string json)
{
    m_data->set_trigger_context(std::move(json));
}

void ReplayMapDataBuilder::RandomSeed(std::int32_t seed)
{
    m_data->set_random_seed(seed);
}

void ReplayMapDataBuilder::ProjectSettings(const ProjectSettingsMessage& settings)
{
    *m_data->mutable_project_settings() = settings;
}

void ReplayMapDataBuilder::Waypoints(const Json& tree)
{
    m_data->set_waypoints(tree.Dump());
}

void ReplayMapDataBuilder::GameEntityList(const Json& tree)
{
    m_data->set_game_entity_list(tree.Dump());
}

void ReplayMapDataBuilder::Terrain(std::string text)
{
    m_data->set_terrain(std::move(text));
}

void ReplayMapDataBuilder::PathFinding(ByteSpan bytes)
{
    // The message keeps bytes in a `std::string`, so they are copied over unchanged;
    // `RestoreLevel` turns them back with `ToBytes`.
    m_data->set_path_finding(std::string(AsText(bytes)));
}

void ReplayMapDataBuilder::AddScript(const ReplayScriptData& script)
{
    *m_data->add_scripts() = script;
}

void ReplayMapDataBuilder::AddUiXmls(std::span<const Data::NamedText> xmls)
{
    for (const Data::NamedText& xml : xmls)
        m_data->add_ui_xmls(xml.Text);
}

void ReplayMapDataBuilder::AddRegistryModuleEntryMap(std::string_view key, std::string_view value)
{
    Proto::EntryFor(*m_data->mutable_registry_module_entry_map(), key) = std::string(value);
}

void ReplayMapDataBuilder::SetData(const Data::SharedData& data, const ModuleList& modules, const LevelNames& names)
{
    m_data->set_data(std::string(AsText(PackDefinitions(data, modules, names))));
}

NopReplayMapDataBuilder::NopReplayMapDataBuilder() = default;

NopReplayMapDataBuilder::~NopReplayMapDataBuilder() = default;

void NopReplayMapDataBuilder::ProjectSettings(const ProjectSettingsMessage& settings)
{
    // Keeps its own copy, so the caller's message may go away. A second call replaces the first
    // copy.
    m_projectSettings = std::make_unique<ProjectSettingsMessage>(settings);
}

// Scripts and templates are appended, so `data` has to be new: restoring into filled data would
// keep the old entries in front and shift the templates against their recorded names.
std::optional<LevelNames> RestoreLevel(const ReplayMapData& record, Data::SharedData& data)
{
    data.RandomSeed = record.random_seed();
    if (record.has_project_settings())
        data.SetProjectSettings(record.project_settings());

    for (const auto& script : record.scripts())
        data.ScriptData.push_back({script.name(), script.content()});
    // The name stays empty until `UnpackDefinitions` fills it in by position, which is why this
    // loop has to run first.
    for (const std::string& xml : record.ui_xmls())
        data.UiXmls.push_back({"", xml});
    for (const auto& entry : record.registry_module_entry_map())
        data.RegistryModuleEntryMap.Set(entry.key(), entry.value());

    data.WaypointsJsonData = ParseRecorded("Waypoints.json", record.waypoints());
    data.GameEntityJsonData = ParseRecorded("GameEntityList.json", record.game_entity_list());
    data.TerrainData = record.terrain();
    data.PathFindingData = ToBytes(record.path_finding());

    if (!record.data().empty())
        return UnpackDefinitions(AsBytes(record.data()), data);
    // Even without recorded definitions a data file is set, merged from a single empty module, so
    // that later readers of `ProtoData` find one.
    data.SetProtoData(std::make_shared<Native::NativeDataFile>(std::vector{Native::DataModule::Empty("default")}));
    return std::nullopt;
}

} // namespace ZEVO::Engine::Player
