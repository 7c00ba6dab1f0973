/*
 * Loads the sample level and real tile sets and looks for faults that show only in the whole
 * result. The first test draws the island, samples the picture for known colours and holes, then
 * loads the same text on a stage without graphics and compares the heights. The second raises
 * random points with each tile set and checks the finished surface for cracks and flipped faces.
 */
#include "Engine/Terrain/TerrainAssets.h"
#include "Engine/Terrain/Tiles/TileMapGenerator.h"
#include "Engine/Terrain/Tiles/TileSet.h"
#include "Platform/Core/Directories.h"
#include "Tests/Engine/Terrain/Support/TerrainStage.h"
#include "Tests/Engine/Terrain/Support/TestMaps.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

namespace ZEVO::Engine::Terrain {
namespace {

using namespace Platform;
using namespace Testing;

TEST(SampleIsland, IsDrawnWholeAndHasTheSameHeightsWithoutGl)
{
    const std::string json = ReadTextFile(ContentDirectory() / "Levels/Sample/Terrain.json");
    // Made before either stage, so that it catches the errors of both loads.
    const LogCapture log;
    TerrainStage stage(Backend::Gl, 1280, 720);
    Camera& camera = stage.Camera;
    camera.Object().SetPosition({25, 33, -13});
    camera.Object().LookAt({25, 0, 17});
    camera.FieldOfView = 34;
    // Magenta does not occur in the scene's expected colours, so a pixel of it is background seen
    // through a hole.
    camera.BackgroundColor = {1, 0, 1, 1};
    stage.Load(json);
    const Image picture = stage.SavePicture("sample-island");

    const auto colorAt = [&](Vec3 point) {
        const Vec3 pixel = camera.WorldToScreen(point);
        // Screen y grows upwards and picture rows grow downwards, hence the flip: y = 0 is the
        // last row.
        return picture.At(static_cast<int>(pixel.x), picture.Height - 1 - static_cast<int>(pixel.y));
    };
    EXPECT_THAT(colorAt({28.5f, 0, 17}), ColorNear({0.86f, 0.73f, 0.5f}, 0.1f)) << "the road";
    EXPECT_THAT(colorAt({47, 0, 22}), ColorNear({0.14f, 0.53f, 0.8f}, 0.2f)) << "the sea";
    for (std::size_t i = 0; i < picture.Rgba.size(); i += 4)
        ASSERT_FALSE(picture.Rgba[i] > 150 && picture.Rgba[i + 1] < 60 && picture.Rgba[i + 2] > 150)
            << "a hole at " << i / 4;
    EXPECT_LT(stage.Drawn.size(), 50u) << "tiles and props are batched";

    TerrainStage headless;
    headless.Load(json);
    const TerrainIo &drawn = stage.Terrain, &unseen = headless.Terrain;
    // Steps of 0.5 are exact in a float, so both maps are asked at identical points and the
    // heights can be compared exactly.
    for (float x = 0; x < 52; x += 0.5f)
        for (float z = 0; z < 41; z += 0.5f)
            ASSERT_EQ(unseen.TileMapGenerator->GetTerrainHeightAtPoint(x, z),
                      drawn.TileMapGenerator->GetTerrainHeightAtPoint(x, z));
    // A known height guards against two maps that agree merely because both are flat.
    EXPECT_EQ(unseen.TileMapGenerator->GetTerrainHeightAtPoint(24, 29), 2);
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

TEST(SampleIsland, EveryTileSetMeetsItselfWithoutCracksOrFlippedFaces)
{
    TestContent content;
    for (const std::string_view path : {TerrainAssets::CliffSet, TerrainAssets::SimpleCliffSet,
                                        std::string_view("Assets/Bundles/Terrain/Configs/BeachSet_01.asset")}) {
        TileMap map = SplineMap(20, 20);
        map.AddTileSet(*content.Assets.Require<TileSet>(path));
        RandomSequence random(5);
        for (int col = 3; col < 17; ++col)
            for (int row = 3; row < 17; ++row)
                map.ModifyCpHeight(col, row, static_cast<float>(random.Below(2)), 1);

        const GroundSurface surface = map.BuildSurface();
        // Twenty points a side make 19 tiles, and without the border ring 17 remain, so the rim
        // has 4 * 17 = 68 open edges. Any more would be a crack.
        EXPECT_EQ(OpenEdges(surface.Triangles()).size(), 4u * 17) << path << ": only the rim is open";
        // A cross product with y of 0 counts as well, so upright and collapsed triangles fail
        // along with flipped ones.
        const auto facesDown = [](const Triangle& t) { return glm::cross(t[1] - t[0], t[2] - t[0]).y <= 0; };
        EXPECT_EQ(std::ranges::count_if(surface.Triangles(), facesDown), 0) << path;
    }
}

} // namespace
} // namespace ZEVO::Engine::Terrain
