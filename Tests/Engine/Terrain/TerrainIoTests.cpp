/*
 * Loads terrain files on a stage and checks what reaches the scene: tiles, chunks, lights, water
 * and materials. Most tests call stage.Load, which steps the load to its end, then change things
 * through the loader's members and run frames to let fades and moves proceed. Others cancel a
 * load, make it fail or repeat it, since one loader has to serve many loads in turn. The last test
 * edits a map and its water directly, without the loader.
 */
#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Presentation/Renderers/Screen/PostEffects.h"
#include "Engine/Presentation/Renderers/Shadows/ShadowCamera.h"
#include "Engine/Terrain/Lights/LightGenerator.h"
#include "Engine/Terrain/TerrainAssets.h"
#include "Engine/Terrain/Tiles/TileMapGenerator.h"
#include "Engine/Terrain/Tiles/TileSet.h"
#include "Engine/Terrain/Water/WaterManager.h"
#include "Tests/Engine/Terrain/Support/TerrainStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

namespace ZEVO::Engine::Terrain {
namespace {

using namespace Platform;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The size of 3 by 1.1 takes in three columns and two rows of tiles, as the index count in the
// drawing test shows.
constexpr const char* WithChunk = R"({"TerrainChunkData": {"UseTerrainChunk": true, "TerrainChunkDefinitions": [
    {"Id": "A", "Center": {"X": 6, "Y": 5}, "StartPoint": {"X": 4.5, "Y": 4}, "Size": {"X": 3, "Y": 1.1}}]}})";

TEST(TerrainIo, LoadingAgainLeavesOneOfEverything)
{
    TerrainStage stage;
    stage.Scene.Create("Old sun").Add<Light>();
    stage.Load("{}");
    stage.WriteAsset("Assets/Map.json", WithChunk);
    // This load is advanced by the scene's frames and not by explicit steps, so enough frames have
    // to pass before its result is checked.
    stage.Terrain.LoadFileWithCoroutine("Assets/Map.json", true);
    stage.RunFrames(40);
    EXPECT_EQ(stage.Terrain.LastLoadedJsonFile(), WithChunk);
    // The third load has neither materials nor chunks. The checks below thus show that the earlier
    // tile material and chunk A are gone, not just that nothing was doubled.
    stage.Load("{}", false);

    EXPECT_THAT(stage.Progress, ElementsAre(0.01f, 0.05f, 0.6f, 0.9f, 0.95f, 1));
    EXPECT_EQ(stage.Scene.FindAll<TileMapGenerator>().size(), 1u);
    EXPECT_EQ(stage.Scene.FindAll<Presentation::ShadowCamera>().size(), 1u);
    EXPECT_EQ(stage.Scene.FindAll<Presentation::PostEffects>().size(), 1u);
    // The light made by hand before the first load is gone as well.
    EXPECT_THAT(stage.Scene.FindAll<Light>(), ElementsAre(stage.Terrain.LightGenerator->FindLight("Light_0")));
    EXPECT_TRUE(stage.Scene.Find("TileMapGenerator/terrain/30,30tile"));
    EXPECT_TRUE(stage.Scene.FindAll<MeshCollider>().empty());
    EXPECT_FALSE(stage.Terrain.TileMapGenerator->TileMat);
    EXPECT_FALSE(stage.Terrain.Chunks.SetChunkPosition("A", {}));

    std::vector<std::string> held;
    for (const AssetLocation& location : stage.Assets.Cached())
        held.push_back(location.Address);
    EXPECT_THAT(held, testing::Contains(std::string(TerrainAssets::SimpleCliffSet)))
        << "the simplified set is loaded, though only a low-memory machine uses it";
}

TEST(TerrainIo, AFailedOrAbandonedLoadIsForgotten)
{
    // Each pair is a file and a part of the message it must cause. All run on one stage, so each
    // case also shows that a load can start after a failed one.
    const std::pair<const char*, const char*> cases[] = {
        {"{,", "Cannot read the terrain file"},
        {R"({"TileSetSetting": {"TileSetPaths": ["Assets/None.asset"]}})", "Cannot load the tile set"},
        {R"({"CustomLightData": {"lightData": [{}]}})", "lightAttributes"},
        {R"({"PropsData": {"PrefabsPath": [""], "PrefabIds": [0]}})", "MatrixData"},
        {R"({"WaterData": {"WaterLevels": [1], "PickLocation": []}})", "PickLocation"},
        {R"({"MatSetting": {"LayerTexturePaths": ["", "", "", "", ""]}})", "LayerTexturePaths"},
        {R"({"TerrainChunkData": {"UseTerrainChunk": true, "TerrainChunkDefinitions": [{"Id": "A"}, {"Id": "A"}]}})",
         "Id \"A\""},
    };
    TerrainStage stage;
    for (const auto& failure : cases) {
        EXPECT_THAT([&] { stage.Load(failure.first); }, ThrowsMessage<std::exception>(HasSubstr(failure.second)));
        EXPECT_FALSE(stage.Terrain.LastLoadedJsonFile()) << failure.first;
    }

    // The text is remembered as soon as the routine is made, before its first step, and cancelling
    // has to take it back.
    Routine load = stage.Terrain.LoadFileFromJsonAsync("{}", true);
    EXPECT_TRUE(stage.Terrain.LastLoadedJsonFile());
    load.Cancel();
    EXPECT_FALSE(stage.Terrain.LastLoadedJsonFile());
    load = stage.Terrain.LoadFileFromJsonAsync("{}", true);
    // The routine outlives its loader here. Its next step must report that with an exception
    // instead of working on the destroyed object.
    stage.Terrain.Object().DestroyNow();
    stage.RunFrames();
    EXPECT_THROW(load.Step(), std::runtime_error);
}

TEST(TerrainIo, TakesRemappedPathsAndTheSimpleTileSetWhereMemoryIsShort)
{
    TerrainStage stage;
    Assets::DeviceProfile::Of(stage.Scene).SetEnableLowMemoryMode(true);
    // This text is no valid tile set, so the load would fail if it read the full set instead of
    // the simple one.
    stage.WriteAsset(TerrainAssets::CliffSet, "never read");
    stage.WriteAsset(TerrainAssets::PathRemapTable, R"({"Old.mat": "Assets/New.mat"})");
    stage.WriteAsset("Assets/New.mat", R"({"Shader": "Lit"})");
    const LogCapture log;
    stage.Load(
        R"({"MatSetting": {"TileMatPath": "Old.mat", "PostEffectMatPath": "Assets/New.mat", "LayerTexturePaths": ["Lost.png", ""]}})");

    // The missing picture adds no second warning; it just leaves layer 0 empty.
    EXPECT_THAT(log.Warnings, ElementsAre("Use simple tileset"));
    const TileMapGenerator& map = *stage.Terrain.TileMapGenerator;
    EXPECT_EQ(map.TileMat->Name, "New");
    EXPECT_TRUE(!map.Layers[0] && map.Layers[1]->Name == "tile_2" && !map.Layers[2]);
    EXPECT_THAT(stage.Scene.Find("5,5tile")->Get<MeshRenderer>()->GetMaterial()->Keywords(),
                ElementsAre("USE_BASE_ON"));
    // One path came through the remap table and the other was given directly, yet both lead to the
    // same material object.
    EXPECT_EQ(stage.Scene.FindFirst<Presentation::PostEffects>()->PostEffectMat, map.TileMat);
}

TEST(TerrainIo, ChunksAndTheirCopiesAreDrawnWhereTheyAre)
{
    TerrainStage stage;
    stage.Load(WithChunk);
    TerrainChunks& chunks = stage.Terrain.Chunks;
    EXPECT_EQ(chunks.GetChunkPosition("A"), Vec3(6, 0, 5));
    EXPECT_TRUE(chunks.SetChunkPosition("A", {6, 2, 5}));
    // 0 means that there is no such chunk, and real copies are numbered from 1.
    EXPECT_EQ(chunks.InstantiateTerrainChunk("B", {}), 0);
    EXPECT_EQ(chunks.InstantiateTerrainChunk("A", {20, 3, 20}), 1);
    EXPECT_EQ(chunks.InstantiateTerrainChunk("A", {25, 3, 20}), 2);
    chunks.DestroyTerrainChunkInstance(1);
    // Destroying copy 1 does not renumber copy 2. Its tile 4,5 has its centre at (4.5, 0, 5.5),
    // which is (-1.5, 0, 0.5) from the chunk's centre, so it moves to (23.5, 3, 20.5).
    EXPECT_EQ(stage.Scene.Find("AInstance_2/4,5tile")->Position(), Vec3(23.5f, 3, 20.5f));

    stage.RunFrames();
    std::vector<Vec3> places;
    for (const DrawCommand& drawn : stage.Drawn)
        if (drawn.Call.Range->Count == 3 * 2 * 6)
            places.push_back(drawn.Transforms[0][3]);
    EXPECT_THAT(places, ElementsAre(Vec3(6, 2, 5), Vec3(25, 3, 20)));

    stage.Load(WithChunk);
    // Numbering starts again with a new load, so the old copy numbers no longer hold.
    EXPECT_EQ(chunks.InstantiateTerrainChunk("A", {}), 1);
}

TEST(TerrainIo, ChunkMovesEndNearTheirTargetOrWhenTheyLeadAway)
{
    TerrainStage stage;
    stage.Load(WithChunk);
    TerrainChunks& chunks = stage.Terrain.Chunks;
    // A tiny or negative duration puts the chunk at its target within the call. The duration
    // doubles as the target's z, so each pass has a different place to reach.
    for (const float duration : {0.0005f, -3.0f}) {
        chunks.SetChunkPositionSmooth("A", {0, 0, duration}, duration);
        EXPECT_EQ(chunks.GetChunkPosition("A").z, duration);
    }

    chunks.SetChunkPosition("A", {});
    chunks.SetChunkPositionSmooth("A", {-50, 0, 0}, 1000);
    // The new move replaces the slow one towards -50. If both ran on, x would not be halfway to 6
    // at the next check.
    chunks.SetChunkPositionSmooth("A", {6, 0, 0}, 1);
    stage.RunFrames(29);
    EXPECT_NEAR(chunks.GetChunkPosition("A").x, 3, 0.01f);
    stage.RunFrames(60);
    // The accepted range is about 5.9 to 6: a move may stop just short of its target but must not
    // run past it.
    EXPECT_NEAR(chunks.GetChunkPosition("A").x, 5.95f, 0.051f);

    const int copy = chunks.InstantiateTerrainChunk("A", {});
    chunks.SetChunkInstancePositionSmooth(copy, {6, 0, 0}, 1);
    // Setting a position outright ends the move under way, otherwise the copy would drift from 9
    // towards 6 in the next frames.
    chunks.SetChunkInstancePosition(copy, {9, 0, 0});
    stage.RunFrames(5);
    EXPECT_EQ(chunks.GetTerrainChunkInstancePosition(copy), Vec3(9, 0, 0));
}

TEST(TerrainIo, LightFadesOfDifferentKindsRunSideBySide)
{
    TerrainStage stage;
    // The first light has no name and is called after its index, Light_0. It does not say that it
    // is enabled, so it stays off.
    stage.Load(R"({"CustomLightData": {"ambientLight": {"X": 0.2}, "lightData": [
        {"lightAttributes": {"lightType": 2}}, {"lightName": "Sun", "enabled": true, "lightAttributes": {"lightType": 1}}]}})");
    LightGenerator& lights = *stage.Terrain.LightGenerator;
    const Light& sun = *lights.FindLight("Sun");
    EXPECT_EQ(stage.Graphics.AmbientLight.R, 0.2f);
    EXPECT_FALSE(lights.FindLight("Light_0")->IsEnabled());
    EXPECT_EQ(lights.GetLightColor("Moon"), Color::Black);

    // A duration of 0 applies the colour at once, without a frame.
    lights.SetLightColor("Sun", Color::White, 0);
    EXPECT_EQ(sun.Color, Color::White);
    lights.SetLightIntensity("Sun", 8, 1);
    lights.SetLightPosition("Sun", {4, 0, 0}, 1);
    stage.RunFrames(3, 0.25);
    // Three frames of 0.25 s have passed but two count, so the intensity is 8 * 0.5 = 4.
    EXPECT_EQ(sun.Intensity, 4) << "a fade is a frame behind";
    // Replaces the running intensity fade and starts from the 4 reached so far, while the position
    // fade goes on untouched.
    lights.SetLightIntensity("Sun", 0, 0.5f);
    stage.RunFrames(2, 0.25);
    // One of the two frames counts, 0.25 of 0.5 s, so half of 4 is left. The position has had four
    // counted frames by now, a full second, and has arrived at 4.
    EXPECT_EQ(sun.Intensity, 2);
    EXPECT_EQ(sun.Object().Position().x, 4);
}

TEST(TerrainIo, TheFilesShadowSettingsReachTheLight)
{
    TerrainStage stage;
    stage.Load("{}");
    const Light& sun = *stage.Terrain.LightGenerator->FindLight("Light_0");
    EXPECT_EQ(sun.ShadowResolution, LightShadowResolution::FromQualitySettings);
    EXPECT_EQ(sun.ShadowNormalBias, 0.4f);
    EXPECT_EQ(sun.ShadowNearPlane, 0.2f);

    stage.Load(R"({"CustomLightData": {"lightData": [{"lightName": "Sun", "enabled": true, "lightAttributes": {
        "lightType": 1, "shadowType": 2, "indirectMultiplier": 2.5, "shadowResolution": 3, "shadowBias": 0.1,
        "shadowNormalBias": 1.5, "shadowNearPlane": 3}}, {"lightAttributes": {"shadowResolution": 9}}]}})");
    // Fetched through the generator again, as the lights now come from another file.
    const Light& loaded = *stage.Terrain.LightGenerator->FindLight("Sun");
    EXPECT_EQ(loaded.IndirectMultiplier, 2.5f);
    EXPECT_EQ(loaded.ShadowResolution, LightShadowResolution::VeryHigh);
    EXPECT_EQ(loaded.ShadowBias, 0.1f);
    EXPECT_EQ(loaded.ShadowNormalBias, 1.5f);
    EXPECT_EQ(loaded.ShadowNearPlane, 3);
    EXPECT_EQ(stage.Terrain.LightGenerator->FindLight("Light_1")->ShadowResolution, LightShadowResolution::VeryHigh)
        << "a level past the highest is the highest";
}

TEST(TerrainEditing, TileObjectsAndWaterFollowTheEdits)
{
    TerrainStage stage;
    TileMapGenerator& map = stage.Scene.Create("Map").Add<TileMapGenerator>();
    map.AddTileSet(*stage.Assets.Require<TileSet>(TerrainAssets::CliffSet));
    map.UnWrapAndApplyData(std::nullopt);
    map.ModifyCpHeight(5, 5, -1, 1);
    map.ModifyCpHeight(20, 20, -1, 1);
    // The ray meets the pit near its lowest point, so the collider has followed the edit and is
    // not that of the level map.
    EXPECT_LT(CastRay(stage.Scene, {{5.05f, 9, 5.02f}, {0, -1, 0}})->Point.y, -0.9f);
    EXPECT_FALSE(CastRay(stage.Scene, {{0.9f, 9, 5.5f}, {0, -1, 0}})) << "border tiles have no collider";
    // Both edits went down, so the untouched ground at 0 is the highest part.
    EXPECT_EQ(map.GenerateCombinedMeshObject().Get<MeshRenderer>()->WorldBounds().Max.y, 0);

    WaterManager& water = stage.Scene.Create("Water").Add<WaterManager>();
    water.Tilemap = map;
    // Two pools, each with a level and a place: -0.5 at (5, 5) and -0.4 at (20, 20).
    water.UnwrapAndApplyData({{{-0.5f, -0.4f}, {{{5, 5}, {20, 20}}}}});
    water.DeleteWater(0);
    water.OnSettingsEdited();
    water.CheckAndPerformRegenerate();
    stage.RunFrames(2);
    // With the first pool deleted, the second one moves up to index 0, and index 1 no longer
    // exists.
    const MeshRenderer& pond = *water.WaterList().at(0)->Object().Get<MeshRenderer>();
    EXPECT_LT(glm::distance(pond.WorldBounds().Center(), Vec3(20, -0.4f, 20)), 0.2f);
    EXPECT_EQ(pond.GetMaterial()->Name, "water");
    EXPECT_THROW(water.DeleteWater(1), std::out_of_range);
}

} // namespace
} // namespace ZEVO::Engine::Terrain
