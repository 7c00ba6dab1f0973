#pragma once

// `ReplayMapDataBuilder`, which takes each piece of level data that a load uses, and `NopReplayMapDataBuilder`, which
// takes none; both are defined in ReplayMapData.cpp.

#include "Engine/Player/Modules/ModuleTree.h"
#include "Engine/Simulation/Input/Messages.h"
#include "Platform/Core/Json.h"

#include <memory>
#include <span>

namespace zevo::engine::proto {
class ReplayRecord_ScriptData;
}

namespace ZEVO::Engine::Data {
class SharedData;
}

namespace ZEVO::Engine::Player {

using ReplayScriptData = zevo::engine::proto::ReplayRecord_ScriptData;

/// Takes each piece of level data that a load uses, so that a replay can rebuild the level. The level player makes one
/// for each load: a recording one for a game that is recorded, one that records nothing otherwise.
class IReplayMapDataBuilder {
public:
    virtual ~IReplayMapDataBuilder() = default;

    /// The map data as recorded so far, or none from a builder that records nothing. It is the builder's own, so
    /// later writes still change it.
    virtual Simulation::ReplayMapData* Build() = 0;
    /// JSON texts.
    virtual void MapSaveData(std::string json) = 0;
    virtual void TriggerContext(std::string json) = 0;
    virtual void RandomSeed(std::int32_t seed) = 0;
    virtual void ProjectSettings(const ProjectSettingsMessage& settings) = 0;
    virtual void Waypoints(const Platform::Json& tree) = 0;
    virtual void GameEntityList(const Platform::Json& tree) = 0;
    virtual void Terrain(std::string text) = 0;
    virtual void PathFinding(Platform::ByteSpan bytes) = 0;
    virtual void AddScript(const ReplayScriptData& script) = 0;
    /// The contents, in their order; the names are not kept.
    virtual void AddUiXmls(std::span<const Data::NamedText> xmls) = 0;
    /// A repeated key keeps the last value.
    virtual void AddRegistryModuleEntryMap(std::string_view key, std::string_view value) = 0;
    /// The definitions of the loaded modules, as the game's upgrades left them, and the scripts that come with them.
    virtual void SetData(const Data::SharedData& data, const ModuleList& modules, const LevelNames& names) = 0;
};

/// Records everything into one map data message, which it holds.
class ReplayMapDataBuilder final : public IReplayMapDataBuilder {
public:
    ReplayMapDataBuilder();
    ~ReplayMapDataBuilder() override;

    Simulation::ReplayMapData* Build() override { return m_data.get(); }
    void MapSaveData(std::string json) override;
    void TriggerContext(std::string json) override;
    void RandomSeed(std::int32_t seed) override;
    void ProjectSettings(const ProjectSettingsMessage& settings) override;
    void Waypoints(const Platform::Json& tree) override;
    void GameEntityList(const Platform::Json& tree) override;
    void Terrain(std::string text) override;
    void PathFinding(Platform::ByteSpan bytes) override;
    void AddScript(const ReplayScriptData& script) override;
    void AddUiXmls(std::span<const Data::NamedText> xmls) override;
    void AddRegistryModuleEntryMap(std::string_view key, std::string_view value) override;
    /// Packs the definitions into the map data's `data`, so that a replay plays wherever the modules have changed.
    void SetData(const Data::SharedData& data, const ModuleList& modules, const LevelNames& names) override;

private:
    std::unique_ptr<Simulation::ReplayMapData> m_data;
};

/// Records nothing, for single-player games and previews. It keeps the values written to it where they are plain, and
/// drops the rest.
class NopReplayMapDataBuilder final : public IReplayMapDataBuilder {
public:
    NopReplayMapDataBuilder();
    ~NopReplayMapDataBuilder() override;

    Simulation::ReplayMapData* Build() override { return nullptr; }
    void MapSaveData(std::string json) override { m_mapSaveData = std::move(json); }
    void TriggerContext(std::string json) override { m_triggerContext = std::move(json); }
    void RandomSeed(std::int32_t seed) override { m_randomSeed = seed; }
    void ProjectSettings(const ProjectSettingsMessage& settings) override;
    void Waypoints(const Platform::Json& tree) override { m_waypoints = tree; }
    void GameEntityList(const Platform::Json& tree) override { m_gameEntityList = tree; }
    void Terrain(std::string text) override { m_terrain = std::move(text); }
    void PathFinding(Platform::ByteSpan bytes) override { m_pathFinding.assign(bytes.begin(), bytes.end()); }
    void AddScript(const ReplayScriptData&) override {}
    void AddUiXmls(std::span<const Data::NamedText>) override {}
    void AddRegistryModuleEntryMap(std::string_view, std::string_view) override {}
    void SetData(const Data::SharedData&, const ModuleList&, const LevelNames&) override {}

    const std::string& GetMapSaveData() const { return m_mapSaveData; }
    const std::string& GetTriggerContext() const { return m_triggerContext; }
    std::int32_t GetRandomSeed() const { return m_randomSeed; }
    /// None until written.
    const ProjectSettingsMessage* GetProjectSettings() const { return m_projectSettings.get(); }
    const Platform::Json& GetWaypoints() const { return m_waypoints; }
    const Platform::Json& GetGameEntityList() const { return m_gameEntityList; }
    const std::string& GetTerrain() const { return m_terrain; }
    const Platform::Bytes& GetPathFinding() const { return m_pathFinding; }

private:
    std::string m_mapSaveData, m_triggerContext, m_terrain;
    std::int32_t m_randomSeed = 0;
    std::unique_ptr<ProjectSettingsMessage> m_projectSettings;
    Platform::Json m_waypoints, m_gameEntityList;
    Platform::Bytes m_pathFinding;
};

} // namespace ZEVO::Engine::Player
