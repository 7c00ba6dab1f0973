// The steps of a load, in their order.

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Common/DebugFlag.h"
#include "Engine/Presentation/Renderers/Screen/PostEffects.h"
#include "Engine/Presentation/Renderers/Shadows/ShadowCamera.h"
#include "Engine/Terrain/Lights/LightGenerator.h"
#include "Engine/Terrain/Props/PropPlacementControl.h"
#include "Engine/Terrain/Roads/RoadGenerator.h"
#include "Engine/Terrain/Scene/SceneMeshes.h"
#include "Engine/Terrain/TerrainAssets.h"
#include "Engine/Terrain/TerrainIo.h"
#include "Engine/Terrain/Tiles/TileMapGenerator.h"
#include "Engine/Terrain/Tiles/TileSet.h"
#include "Engine/Terrain/Water/WaterManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Terrain {

using namespace Platform;
namespace EngineUtil = Common::EngineUtil;
using EngineUtil::LogTiming;

namespace {

/// An empty path asks for nothing. An asset that does not load leaves null.
template <typename T>
Routine LoadInto(Scene& scene, std::string path, std::shared_ptr<T>& asset)
{
    // The target keeps its value when the path is empty.
    if (path.empty())
        return {};
    // The callback holds a reference to the caller's pointer, so that pointer must outlive the
    // load. The callers here await the routine at once, with a local of their own or a member of a
    // live component as the target.
    return Assets::AssetLoader::Of(scene).LoadAsset<T>(
        std::move(path), [&asset](std::shared_ptr<T> loaded) { asset = std::move(loaded); });
}

Routine LoadTileSet(Scene& scene, std::string path, std::shared_ptr<TileSet>& tileSet)
{
    return Assets::AssetLoader::Of(scene).LoadAssetFromCatalogue<TileSet>(
        std::move(path), [&tileSet](std::shared_ptr<TileSet> loaded) { tileSet = std::move(loaded); });
}

// Turns an asset that did not load into an exception that ends the load. The reference is good for
// as long as the caller keeps its shared pointer.
template <typename T>
const T& Required(const std::shared_ptr<T>& asset, std::string_view what, std::string_view path)
{
    if (!asset)
        throw std::runtime_error(fmt::format("Cannot load the {} \"{}\".", what, path));
    return *asset;
}

} // namespace

Routine TerrainIo::LoadMatAndInit(std::string path, bool loadMat)
{
    std::shared_ptr<TextAsset> file;
    co_await LoadInto(GetScene(), path, file);
    // The text is copied, so what follows does not depend on the asset.
    const std::string json(Required(file, "terrain file", path).Text());
    co_await LoadMatAndInitFromJson(json, loadMat, nullptr);
}

Routine TerrainIo::LoadMatAndInitFromJson(std::string json, bool loadMat, Progress progress)
{
    const auto report = [&](std::string_view milestone, float share) {
        LogTiming(milestone);
        if (progress)
            progress(share);
    };
    bool isFinished = false;
    // Runs on an exception and also when a cancelled load is destroyed halfway, so the text
    // remains only after a complete load. `isFinished` is declared before the guard because the
    // guard reads it while being destroyed.
    const ScopeExit forgetFailure([&] {
        if (!isFinished)
            m_lastLoadedJsonFile.reset();
    });

    // The text is stored before parsing, so that it can be read while the load is still under way.
    m_lastLoadedJsonFile = json;
    LogTiming("Before parse terrain json");
    // If parsing throws, the assignment does not happen and `TerrainData` keeps its earlier
    // contents.
    TerrainData = File::ParseTerrain(json);
    report("After parse terrain json", 0.01f);

    co_await LoadTileSets();
    report("Finished loading tile set.", 0.05f);
    std::shared_ptr<Material> postEffect;
    // Without materials the load goes straight from 0.05 to 0.6 in its reports.
    if (loadMat)
        co_await LoadMaterials(postEffect);
    report("Finished loading mat", 0.6f);
    co_await BuildFeatures();
    report("Imported water", 0.9f);
    FinishGeometry();
    report("Batching something", 0.95f);

    if (UseStaticShadow)
        co_await SetUpShadow();
    // A scene without a main camera is no error; the effects are then left out. A terrain without
    // its own effect material leaves the camera's present one in place.
    if (Camera* camera = UseImageEffect ? Camera::Main(GetScene()) : nullptr) {
        auto& effects = camera->Object().GetOrAdd<Presentation::PostEffects>();
        if (postEffect)
            effects.PostEffectMat = postEffect;
    }
    isFinished = true;
    report("Finished terrain loading.", 1);
}

// Tile sets are added in the order of their paths, because that order gives their ids. A set that
// fails to load therefore throws instead of being skipped, which would shift the ids after it.
Routine TerrainIo::LoadTileSets()
{
    const bool useSimpleTileSet = Assets::DeviceProfile::Of(GetScene()).IsLowMemoryMachine();
    for (const std::string& path : TerrainAssets::TileSetPathsOf(TerrainData)) {
        std::shared_ptr<TileSet> tileSet;
        // The simplified set is loaded on every machine and kept with the component; only a low-memory one uses it.
        if (path == TerrainAssets::CliffSet && !m_simplifiedTileSet)
            co_await LoadTileSet(GetScene(), std::string(TerrainAssets::SimpleCliffSet), m_simplifiedTileSet);
        // If the simplified set did not load, a low-memory machine falls through to the full one.
        // With the paths `CliffSet` and X, such a machine normally gets the simplified set as the
        // first and X as the second.
        if (useSimpleTileSet && path == TerrainAssets::CliffSet && m_simplifiedTileSet) {
            Log::Warning("Use simple tileset");
            tileSet = m_simplifiedTileSet;
        } else {
            co_await LoadTileSet(GetScene(), path, tileSet);
        }
        TileMapGenerator->AddTileSet(Required(tileSet, "tile set", path));
    }
}

// The table is kept for later loads by this component. If it is missing, a load with materials
// fails, because `Remapped` cannot work without it.
Routine TerrainIo::LoadRemapTable()
{
    std::shared_ptr<TextAsset> file;
    co_await LoadInto(GetScene(), std::string(TerrainAssets::PathRemapTable), file);
    m_pathRemapTable = File::ParsePathTable(Required(file, "path remap table", TerrainAssets::PathRemapTable).Text());
}

// Gives the table's replacement for a path, or the path itself if it is not listed, and the
// fallback if the outcome is empty. With no fallback the result stays empty, and `LoadInto` then
// loads nothing.
std::string TerrainIo::Remapped(const std::string& path, std::string_view fallback) const
{
    // The table must have been loaded before this, as the optional is dereferenced unchecked.
    const auto entry = std::ranges::find(
        *m_pathRemapTable, path, [](const auto& pair) -> auto& { return pair.first; });
    const std::string& current = entry == m_pathRemapTable->end() ? path : entry->second;
    return current.empty() ? std::string(fallback) : current;
}

Routine TerrainIo::LoadMaterials(std::shared_ptr<Material>& postEffect)
{
    if (!m_pathRemapTable)
        co_await LoadRemapTable();
    Scene& scene = GetScene();
    const File::MaterialSetting paths = TerrainData.MatSetting.value_or(File::MaterialSetting());
    // Results go straight into the components that `PrepareForLoadFile` made. `ClearScene` cancels
    // the load before it destroys them, so the references hold throughout.
    co_await LoadInto(scene, Remapped(paths.TileMatPath, TerrainAssets::TileMaterial), TileMapGenerator->TileMat);
    co_await LoadInto(scene, Remapped(paths.RoadPavMatPath, TerrainAssets::RoadMaterial), RoadGenerator->BodyMaterial);
    co_await LoadInto(scene, Remapped(paths.RoadBorderMatPath, TerrainAssets::RoadBorderMaterial),
                      RoadGenerator->BorderMaterial);
    // The second border and the water have no fallback: an empty path leaves them without a
    // material. The post effect's path below is also used as it stands, without remapping.
    co_await LoadInto(scene, Remapped(paths.RoadSecondBorderMatPath), RoadGenerator->SecondBorderMaterial);
    co_await LoadInto(scene, Remapped(paths.WaterMaterialPath), WaterManager->WaterMaterial);
    co_await LoadInto(scene, paths.PostEffectMatPath, postEffect);

    // A file without a list gets empty paths, which turn into the default textures unless the
    // table lists the empty path. A list that is present but short is not filled up: one with two
    // entries loads layers 0 and 1 and leaves the rest untouched.
    const std::vector<std::string> layers = paths.LayerTexturePaths.value_or(std::vector<std::string>(LayerCount));
    // The limit is checked before the loop, which uses the same index for the default textures and
    // the tile map's layers.
    if (layers.size() > LayerCount)
        throw std::out_of_range(
            fmt::format("The terrain file's LayerTexturePaths has more than {} entries.", LayerCount));
    for (std::size_t i = 0; i < layers.size(); ++i)
        co_await LoadInto(scene, Remapped(layers[i], TerrainAssets::LayerTextures[i]), TileMapGenerator->Layers[i]);
}

Routine TerrainIo::BuildFeatures()
{
    TileMapGenerator->UnWrapAndApplyData(TerrainData.TileMapData);
    LogTiming("Finish import tiles");
    RoadGenerator->UnwrapAndApplyData(TerrainData.RoadData);
    LogTiming("Applied road data");
    LightGenerator->UnwrapAndApplyData(TerrainData.CustomLightData);
    LogTiming("Applied custom light data");

    // The copy lives in this coroutine's frame, so it stays valid while the import is awaited.
    const File::PropsDataContainer props = TerrainData.PropsData.value_or(File::PropsDataContainer());
    co_await PropController->ImportIntoEditor(props, !UsesChunks(), PropSpriteProvider);
    LogTiming(" Imported props");
    WaterManager->UnwrapAndApplyData(TerrainData.WaterData);
}

void TerrainIo::FinishGeometry()
{
    // There is no tile material when the load was asked for without materials.
    if (TileMapGenerator->TileMat)
        for (const std::string_view keyword : Terrain::TileMapGenerator::Keywords)
            TileMapGenerator->TileMat->SetKeyword(keyword);

    std::vector<SceneObject*> groups;
    // Chunks are cut before anything is batched, so that objects are combined under the chunk they
    // end up in.
    if (UsesChunks())
        for (const File::TerrainChunkDefinition& definition : TerrainData.TerrainChunkData->TerrainChunkDefinitions)
            groups.push_back(&CutChunk(definition));
    groups.push_back(&TileMapGenerator->TerrainGroup());

    TileMapGenerator->PostLoading();
    for (SceneObject* group : groups) {
        StaticBatch::Combine(*group);
        // A batch is hidden only if it is on the terrain layer and the debug toggle is set;
        // batches on other layers stay visible.
        for (StaticBatch* batch : group->GetAllInChildren<StaticBatch>())
            batch->Visible = batch->Object().Layer != Layers::Terrain || !EngineUtil::DebugToggles::DisableTerrain;
    }
    TileMapGenerator->DestroyTileMeshData();
}

SceneObject& TerrainIo::CutChunk(const File::TerrainChunkDefinition& definition)
{
    const Vec2 corner = definition.StartPoint.ToVector2(), size = definition.Size.ToVector2();
    const Vec3 centre = FromGround(definition.Center.ToVector2());
    SceneObject& chunk = TileMapGenerator->Object().CreateChild(definition.Id);
    // The chunk is placed before it gets children. They keep their world pose when they are
    // attached, but moving the chunk afterwards would carry them along.
    chunk.SetPosition(centre);
    Chunks.Add(chunk);
    // Tiles and props are looked up by the chunk's corner, roads by its centre.
    for (const auto& objects :
         {TileMapGenerator->GetTilesFromChunkData(corner, size), PropController->GetPropsFromChunkData(corner, size),
          RoadGenerator->GetRoadsFromChunkData(centre, size)})
        for (SceneObject* object : objects)
            object->SetParent(&chunk, Keep::WorldPose);
    return chunk;
}

Routine TerrainIo::SetUpShadow()
{
    // A shadow camera that is already in the scene is reused, and only one made here is
    // initialised.
    m_shadowCamera = GetScene().FindFirst<Presentation::ShadowCamera>();
    if (!m_shadowCamera) {
        m_shadowCamera = Object().CreateChild("shadowCam").Add<Presentation::ShadowCamera>();
        m_shadowCamera->Init();
    }
    m_shadowCamera->MapSize = Vec2(TileMapGenerator->MapWidth(), TileMapGenerator->MapHeight());
    // The shadow is drawn a frame after the map size is set. If the terrain is cleared in that
    // frame, the load ends here and nothing is drawn.
    co_await NextFrame();
    UpdateShadow();
}

} // namespace ZEVO::Engine::Terrain
