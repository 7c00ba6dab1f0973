#pragma once

// A level's terrain, loaded from its file and serving scripts afterwards (`TerrainIo`); TerrainLoading.cpp holds the
// steps of a load.

#include "Engine/Terrain/File/TerrainFile.h"
#include "Engine/Terrain/Scene/TerrainChunks.h"

namespace ZEVO::Platform {
class AssetCatalogue;
class Material;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Presentation {
class ShadowCamera;
}

namespace ZEVO::Engine::Terrain {

class IPropSpriteProvider;
class LightGenerator;
class PropPlacementControl;
class RoadGenerator;
class TileMapGenerator;
class TileSet;
class UnitPlacement;
class WaterManager;
class WayPointGenerator;

/// Lets templates and scenes name this library's components.
void AddTerrainAssetTypes(Platform::AssetCatalogue& assets);

/// Owns a level's terrain: loads it from its file, and serves what scripts ask of it afterwards.
///
///     TerrainIo& terrain = scene.Create("Terrain").Add<TerrainIo>();
///     co_await terrain.LoadFileFromJsonAsync(json, true, reportProgress);
///
/// The scene's catalogue must know the graphics asset types, but the scene needs no `Graphics`.
class TerrainIo : public Platform::Component {
public:
    /// Gets the share of the load that is done, from 0 to 1.
    using Progress = std::function<void(float)>;

    ~TerrainIo() override { CancelLoad(); }

    bool UseStaticShadow = true;
    bool UseImageEffect = true;
    std::shared_ptr<IPropSpriteProvider> PropSpriteProvider;

    // Each load makes these anew.
    Platform::Handle<Terrain::TileMapGenerator> TileMapGenerator;
    Platform::Handle<Terrain::RoadGenerator> RoadGenerator;
    Platform::Handle<PropPlacementControl> PropController;
    Platform::Handle<Terrain::WaterManager> WaterManager;
    Platform::Handle<Terrain::WayPointGenerator> WayPointGenerator;
    Platform::Handle<UnitPlacement> UnitPlacementManager;
    Platform::Handle<Terrain::LightGenerator> LightGenerator;
    File::TerrainDataContainer TerrainData;
    /// Empty unless the file asks for chunks.
    TerrainChunks Chunks{*this};

    /// The text of the terrain that is loaded or being loaded. A load that fails or is abandoned leaves none.
    const std::optional<std::string>& LastLoadedJsonFile() const { return m_lastLoadedJsonFile; }

    // Each load first clears every terrain in the scene. Without `loadMat`, no material or texture is asked for.

    /// The caller runs the routine. It throws what ended the load, or when another load or a clear cuts it short.
    Platform::Routine LoadFileFromJsonAsync(std::string json, bool loadMat, Progress progress = {});
    /// These two run on this component, and log a failure. `path` is the address of a text asset.
    Platform::RoutineSet::Ticket LoadFileFromJson(std::string json, bool loadMat);
    Platform::RoutineSet::Ticket LoadFileWithCoroutine(std::string path, bool loadMat);

    /// Destroys all that was loaded but the lights.
    void ClearScene();

    /// Draws the shadows of the terrain and its props again. The layer operations do so themselves.
    void UpdateShadow();
    void ChangePropLayerDisplay(std::string_view name, bool display);
    void LoadPropLayer(std::string_view name, bool initialDisplay);
    void UnloadPropLayer(std::string_view name);
    bool GetPropLayerLoadStatus(std::string_view name) const;

    void Describe(Platform::Fields& fields) override;

protected:
    void OnDestroy() override;

private:
    void PrepareForLoadFile();
    void ClearCurrentSceneHierarchy();
    void CancelLoad();
    /// Makes `load` the one that `CancelLoad` ends, and runs it for whoever waits.
    Platform::Routine Supervise(Platform::Routine load);
    Platform::Routine LoadMatAndInit(std::string path, bool loadMat);
    Platform::Routine LoadMatAndInitFromJson(std::string json, bool loadMat, Progress progress);
    Platform::Routine LoadTileSets();
    Platform::Routine LoadMaterials(std::shared_ptr<Platform::Material>& postEffect);
    Platform::Routine LoadRemapTable();
    std::string Remapped(const std::string& path, std::string_view fallback = {}) const;
    Platform::Routine BuildFeatures();
    void FinishGeometry();
    Platform::SceneObject& CutChunk(const File::TerrainChunkDefinition& definition);
    Platform::Routine SetUpShadow();
    bool UsesChunks() const { return TerrainData.TerrainChunkData && TerrainData.TerrainChunkData->UseTerrainChunk; }
    bool HasProps() const;

    std::optional<std::string> m_lastLoadedJsonFile;
    std::optional<File::Dictionary<std::string>> m_pathRemapTable;
    std::weak_ptr<std::optional<Platform::Routine>> m_load;
    Platform::RoutineSet::Ticket m_ownLoad;
    Platform::Handle<Presentation::ShadowCamera> m_shadowCamera;
    std::shared_ptr<TileSet> m_simplifiedTileSet;
};

} // namespace ZEVO::Engine::Terrain
