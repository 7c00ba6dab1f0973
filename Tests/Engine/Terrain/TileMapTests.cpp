/*
 * Exercises the tile map from file text to finished mesh. Maps come either from SplineMap, whose
 * slopes are generated from profiles, or from MarkerTileSet, whose simple patches reveal which
 * variant was chosen. Tests edit control points, each shared by up to four tiles, and then read
 * back tiles, patches, heights or saved text. Tile set 0 stands for generated slopes and added
 * sets count from 1, so a set must be added before data that uses it is loaded.
 */
#include "Engine/Terrain/Tiles/MeshDataGenerator.h"
#include "Engine/Terrain/Tiles/TileSet.h"
#include "Tests/Engine/Terrain/Support/TestMaps.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Terrain {
namespace {

using namespace Testing;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Each patch is one triangle whose tip stands at `tip`, so that a test can tell the variants apart.
TileSet MarkerTileSet()
{
    // A patch's origin lies half a unit above its lower level, hence the 0.5 taken off. A tip of
    // 1.5 is stored as 1 and reads as 1.5 again in the tile's patch.
    const auto marker = [](float tip) {
        return MeshData{.Positions = {{0, tip - 0.5f, 0}, {0, -0.5f, 0.5f}, {0.5f, -0.5f, 0}},
                        .Normals = {Up, Up, Up},
                        .Indices = {0, 1, 2}};
    };
    TileSet set;
    for (const std::array<int, 4> shape : {std::array{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}})
        set.AddMeshPatch(shape, marker(1.5f), false);
    // Saving without the diagonal shape yields no patches, but the four added shapes are kept and
    // count once the diagonal is there.
    set.SaveData();
    EXPECT_TRUE(set.MeshPatchList.empty()) << "a set without a diagonal patch is not valid";
    set.AddMeshPatch({1, 0, 1, 0}, marker(1), false);
    // A second patch for the single raised corner gives that shape variants to choose from.
    set.AddMeshPatch({1, 0, 0, 0}, marker(0.8f), false);
    set.SaveData();
    return set;
}

void Load(TileMap& map, const std::string& json)
{
    map.UnWrapAndApplyData(File::ParseTerrain(json).TileMapData);
}

std::string Save(const TileMap& map)
{
    return File::ToJson(File::TerrainDataContainer{.TileMapData = map.WrapData()});
}

TEST(TileMap, AnEmptyFileBuildsALevelMapInsideABorder)
{
    TileMap map;
    map.AddTileSet(MarkerTileSet());
    Load(map, "{}");

    EXPECT_EQ(map.Tiles().size(), 31u * 31);
    // The border is a ring one tile wide: 31 * 31 - 29 * 29 = 120 tiles.
    EXPECT_EQ(std::ranges::count(map.Tiles(), TileType::Flat, &Tile::Type), 29 * 29);
    EXPECT_EQ(map.TileAt(0, 7).Type, TileType::Border);
    EXPECT_EQ(map.TileAt(0, 7).Position, glm::vec3(0.5f, -1, 7.5f));
    EXPECT_EQ(map.GetMapSize(), glm::vec2(31));
    EXPECT_EQ(map.GetMapCenter(), glm::vec2(15.5f));
    // The edge patch's tip at 1.5 hangs twice as far below the mirror plane at 0.5.
    EXPECT_EQ(map.TileAt(0, 7).Patch->Points.back().y, -1.5f);
}

TEST(TileMap, BadDataGivesAClearError)
{
    // Each pair is a file and a part of the message that must name the fault, down to the index
    // and field where there is one.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"TileMapData": {)", "line 1"},
        {R"([])", "Cannot read the terrain file"},
        {R"({"TileMapData": {"CtrlPtsData": [{}, {"Position": {"Y": "up"}}]}})",
         "TileMapData.CtrlPtsData[1].Position.Y"},
        {R"({"TileMapData": {"TileSize": 1e60}})", "too large"},
        {R"({"TileMapData": {"MapWidth": 2000000000, "MapHeight": 2000000000}})", "too large"},
        {R"({"TileMapData": {"MapWidth": 2, "MapHeight": 2, "ClampTileId": [1]}})", "ClampTileId names tile 1"},
        {R"({"TileMapData": {"CtrlPtsData": [{"TextureValue": [1]}]}})", "TextureValue"},
        {R"({"TileMapData": {"MapWidth": 3, "MapHeight": 3}})", "uses tile set 1, but 0 are loaded"},
    };
    for (const auto& [json, message] : cases) {
        TileMap map;
        const std::string text = json;
        EXPECT_THAT([&] { Load(map, text); }, ThrowsMessage<std::exception>(HasSubstr(message))) << json;
    }
    EXPECT_THAT([] { TileMap().Init(4, 4); }, ThrowsMessage<std::runtime_error>(HasSubstr("needs profile spline")));
    // The width and height above each fit an int while their product does not; this is the
    // matching limit for a single height.
    EXPECT_THAT([] { SplineMap(4, 4).ModifyCpHeight(1, 1, 1e9f, 0); },
                ThrowsMessage<std::runtime_error>(HasSubstr("too high")));
}

TEST(TileMap, GeneratedSlopesAreClosedAndFaceUp)
{
    TileMap map = SplineMap(16, 16);
    RandomSequence random(7);
    for (int col = 3; col < 13; ++col)
        for (int row = 3; row < 13; ++row)
            map.ModifyCpHeight(col, row, static_cast<float>(random.Below(6)) / 2, 0);
    map.ChangeCpAsRamp(2, 5, true);

    const GroundSurface surface = map.BuildSurface();
    // Sixteen points span 0 to 15 and the border takes one tile on each side, so the surface may
    // be open at 1 and 14 and nowhere else.
    for (const glm::vec3 edge : OpenEdges(surface.Triangles()))
        EXPECT_TRUE(edge.x == 1 || edge.x == 14 || edge.z == 1 || edge.z == 14) << edge.x << ", " << edge.z;
    for (const Triangle& t : surface.Triangles())
        EXPECT_GT(glm::cross(t[1] - t[0], t[2] - t[0]).y, 0);
    // What a ray hits and what the height query answers must agree, the ramp at column 2 included.
    for (int col = 2; col < 14; ++col)
        EXPECT_NEAR(surface.CastDown({col, 9, 6}, 20)->Point.y, map.GetTerrainHeightAtPoint(col, 6), 1e-4f);
}

TEST(TileMap, TilesOfOneShapeShareATurnedPatch)
{
    TileMap map = SplineMap(8, 8);
    // The raised point is a corner of four tiles. Each has the same shape with a different corner
    // up, so one patch serves them with different turns.
    map.ModifyCpHeight(4, 4, 1, 0);
    const Tile &northEast = map.TileAt(4, 4), &northWest = map.TileAt(3, 4);

    EXPECT_EQ(northEast.Patch, northWest.Patch);
    EXPECT_EQ(northEast.YRotation(), 0);
    EXPECT_EQ(northWest.YRotation(), -90);
    EXPECT_EQ(northEast.Patch->Points.size(), 4u + 2 * 3 + 16);
    // The first point lies 1/32 inside the tile's edge. Turned by a quarter, the same point lands
    // at 1 - 1/32 = 0.96875.
    EXPECT_EQ(northEast.CalculateUV()[0], glm::vec2(0.03125f, 0.03125f));
    EXPECT_EQ(northWest.CalculateUV()[0], glm::vec2(0.96875f, 0.03125f));
}

TEST(TileMap, ForcedVariantsWrapRoundAndClampsCutThem)
{
    TileMap map = SplineMap(8, 8);
    map.AddTileSet(MarkerTileSet());
    map.ModifyCpHeight(4, 4, 1, 1);

    // Two corner patches and their mirror images fit.
    map.ChangeTileVariation(4, 4, 6);
    // Four variants fit, so 6 wraps to 6 % 4 = 2, the second patch with its tip at 0.8.
    EXPECT_EQ(map.TileAt(4, 4).MeshPatchVariation, 2);
    EXPECT_FLOAT_EQ(map.TileAt(4, 4).Patch->Points[0].y, 0.8f);
    map.ChangeTileVariation(4, 4, 3);
    // Variant 3 is a mirror image of the first patch: the tip is at 1.5 and the third point's x
    // has changed sign.
    EXPECT_EQ(map.TileAt(4, 4).Patch->Points[2].x, -0.5f);
    EXPECT_EQ(map.TileAt(4, 4).Patch->Points[0].y, 1.5f);
    map.ModifyTileClamp(4, 4);
    // The clamp cuts off what rises above 1, so the tip drops from 1.5.
    EXPECT_EQ(map.TileAt(4, 4).Patch->Points[0].y, 1);
}

TEST(TileMap, ReflectionCutsAtThePlaneAndClosesBelowIt)
{
    const MeshPatch slope{.Points = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, .Normals = {Up, Up, Up}, .Tris = {0, 1, 2}};
    const MeshPatch cut = MeshDataGenerator::ReflectMeshAtHight(slope, 0.5f, 2);
    // The tip at 1 is kept, and the plane cuts both slanting edges halfway. Below it the tip is
    // mirrored at twice the distance: 0.5 - 2 * 0.5 = -0.5.
    EXPECT_EQ(cut.Points, (std::vector<glm::vec3>{{0, 1, 0}, {0, 0.5f, 0.5f}, {0.5f, 0.5f, 0}, {0, -0.5f, 0}}));
    // The mirrored triangle lists its corners in the opposite turn, because mirroring alone would
    // flip its face.
    EXPECT_THAT(cut.Tris, testing::ElementsAre(0, 1, 2, 1, 3, 2));
    // With the plane above the whole slope, nothing is left to mirror.
    EXPECT_TRUE(MeshDataGenerator::ReflectMeshAtHight(slope, 2, 1).Points.empty());
}

TEST(TileMap, PaintBecomesLayerCodesAndMaterialIds)
{
    for (const auto [mask, variation, code] :
         {std::array{1, 0, 4}, {1, 1, 33}, {1, 4, 24}, {2, 5, 49}, {5, 2, 74}, {15, 10, 31}, {15, 13, 15}, {15, 16, 0}})
        EXPECT_EQ(EncodeToColorChannel(mask, variation), code) << mask << ", " << variation;

    TileMap map = SplineMap(8, 8);
    map.LockTextureVariation.fill(true);
    map.ChangeCpTexture(3, 3, 1, 3);
    map.ChangeCpTexture(3, 3, 1, 0);
    EXPECT_EQ(map.GetTerrainTypeAtPoint(3, 3), 1) << "painting erases the layers above";
    // A mask has one bit for each corner of the tile. Point (3, 3) is the corner with bit 2 in
    // tile (3, 3) and the corner with bit 4 in tile (2, 2).
    EXPECT_EQ(map.TileAt(3, 3).TextureMasks[0], 2);
    EXPECT_EQ(map.TileAt(2, 2).TextureMasks[0], 4);
    // These are the four corners of tile (3, 3), so its mask for layer 2 becomes 1 + 2 + 4 + 8 =
    // 15.
    for (const glm::ivec2 point : {glm::ivec2(3, 3), {4, 3}, {3, 4}, {4, 4}})
        map.ChangeCpTexture(point.x, point.y, 1, 2);
    EXPECT_EQ(map.TileAt(3, 3).GenerateMesh().Colors[0], glm::vec4(8, 0, 15, 0) / 256.0f);
    // Layer 2 covers all four corners and its bit 8 stands alone, although one corner also has
    // layer 0. Tile (2, 2) is painted at one corner and keeps the bits 1 and 2 besides. Raising
    // the point adds 32 to both.
    EXPECT_EQ(GetTileMatId(map.TileAt(3, 3)), 8);
    map.ModifyCpHeight(3, 3, 1, 0);
    EXPECT_EQ(GetTileMatId(map.TileAt(3, 3)), 40);
    EXPECT_EQ(GetTileMatId(map.TileAt(2, 2)), 1 + 2 + 8 + 32);
}

TEST(TileMap, LayerCoordinatesTurnWithTheTile)
{
    const glm::vec2 uv(0.25f, 0.125f);
    // Each quarter turn maps (u, v) to (1 - v, u): (0.25, 0.125) becomes (0.875, 0.25), and four
    // turns lead back to the start. These fractions are exact in binary, so the comparison can be
    // exact.
    const std::array<glm::vec2, 5> turned = {uv, {0.875f, 0.25f}, {0.75f, 0.875f}, {0.125f, 0.75f}, uv};
    for (int phase = 0; phase < 5; ++phase)
        EXPECT_EQ(RotateUV(uv, phase), turned[phase]) << phase;
}

TEST(TileMap, QueriesRoundHalvesToEvenAndIgnoreScales)
{
    TileMap map = SplineMap(8, 8);
    map.ModifyCpHeight(2, 4, 3, 0);
    map.MapYScale = map.TileSize = 2;
    // Queries still work after this, whereas edits need the released data and throw.
    map.ReleaseBuildData();

    // Halves go to the even neighbour: 2.5 and 3.5 become 2 and 4, the raised point, and so do 1.5
    // and 4.5. -0.5 becomes 0, a border point at -1, while -0.6 and 7.5 fall off the map, where
    // the answer is 0, as it is for values that are no usable number.
    for (const auto [x, z, height] : {std::array{2.5f, 3.5f, 3.0f},
                                      {1.5f, 4.5f, 3},
                                      {2.51f, 4, 0},
                                      {-0.5f, 0, -1},
                                      {-0.6f, 0, 0},
                                      {7.5f, 0, 0},
                                      {NAN, 0, 0},
                                      {1e30f, 0, 0}})
        EXPECT_EQ(map.GetTerrainHeightAtPoint(x, z), height) << x << ", " << z;
    EXPECT_THROW(map.ModifyCpHeight(2, 2, 1, 0), std::logic_error);
}

TEST(TileMap, RampsAndBordersFollowTheirSurroundings)
{
    TileMap map = SplineMap(12, 12);
    SetHeights(map, {2, 2}, {9, 9}, 2);
    // Leaves a step of one level between columns 5 and 6, and one of two levels between columns 1
    // and 2.
    SetHeights(map, {6, 2}, {9, 9}, 3);

    map.ChangeCpAsRamp(4, 5, true);
    EXPECT_FALSE(map.PointAt(4, 5).IsRamp) << "level ground";
    map.ChangeCpAsRamp(2, 5, true);
    EXPECT_FALSE(map.PointAt(2, 5).IsRamp) << "two levels";
    map.ChangeCpAsRamp(5, 5, true);
    // A ramp takes its height from its surroundings, (2 + 3) / 2 = 2.5, so setting 7 has no
    // effect. Its normal leans back to -x because the ground rises towards +x.
    map.ModifyCpHeight(5, 5, 7, 0);
    EXPECT_EQ(map.PointAt(5, 5).Height(), 2.5f);
    EXPECT_LT(map.PointAt(5, 5).VertexData.Normal.x, -0.4f);
    map.ChangeCpAsRamp(5, 5, false);
    EXPECT_EQ(map.PointAt(5, 5).Height(), 2);

    map.ChangeCpAsBorder(4, 7, true);
    // A border point drops to -1 and pulls the points around it down to 0, so that the ground
    // meets the border at its usual level.
    EXPECT_EQ(map.PointAt(4, 7).Height(), -1);
    EXPECT_EQ(map.PointAt(5, 8).Height(), 0);
    EXPECT_EQ(map.TileAt(3, 6).Type, TileType::Border);
    map.ChangeCpAsBorder(0, 7, false);
    // The outermost ring stays border whatever is asked.
    EXPECT_TRUE(map.PointAt(0, 7).IsBorder);
}

TEST(TileMap, AnEditedMapSavesTheSameAfterAReload)
{
    TileMap map = SplineMap(10, 7);
    map.AddTileSet(MarkerTileSet());
    map.MapYScale = 1.3f;
    map.UseGridGraph = true;
    // One edit of each kind follows, so that the saved text has something to lose in each of its
    // parts.
    SetHeights(map, {5, 2}, {6, 4}, 1, 1);
    map.ChangeCpAsRamp(4, 3, true);
    map.ChangeCpAsBorder(2, 2, true);
    map.ChangeCpTexture(3, 4, 1, 2);
    map.ChangeTileVariation(6, 4, 7);
    map.ModifyTileClamp(6, 1);
    const std::string saved = Save(map);

    TileMap reloaded;
    reloaded.AddTileSet(MarkerTileSet());
    Load(reloaded, saved);
    EXPECT_EQ(Save(reloaded), saved);
    EXPECT_EQ(reloaded.MapYScale, 1.3f);
    // Two equal texts would not reveal a setting that is never written, so some values are checked
    // on the map itself.
    EXPECT_TRUE(reloaded.UseGridGraph && reloaded.TileAt(6, 1).Clamp && reloaded.PointAt(4, 3).IsRamp);
}

TEST(TileMap, TheUndersideStepsDownFromTheBorder)
{
    TileMap map = SplineMap(40, 30);
    map.GenerateFI();
    // From the rim inwards the underside stands at 0, -1 and -3, and further in it stays at -3 or
    // lower.
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(map.UndersideHeightAt(col, 9), (std::array{0, -1, -3}[col]));
    for (int col = 2; col < 38; ++col)
        EXPECT_LE(map.UndersideHeightAt(col, 15), -3);
    EXPECT_LT(map.Tiles(true)[map.TileIndex(1, 9)].GenerateMesh().Normals[0].y, 0);
    EXPECT_EQ(map.Tiles(true)[0].Patch, nullptr);

    File::TileMapDataContainer borderless = map.WrapData();
    // With no border point left there is nothing for the underside to start from, and that is
    // reported as an error.
    for (File::CtrlPtData& point : borderless.CtrlPtsData)
        point.IsBorder = false;
    map.UnWrapAndApplyData(borderless);
    EXPECT_THROW(map.GenerateFI(), std::runtime_error);
}

} // namespace
} // namespace ZEVO::Engine::Terrain
