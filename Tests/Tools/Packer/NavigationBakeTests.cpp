/*
 * Checks the baked navigation by its bytes and by its use. The sample level's bake is compared
 * with the file stored beside it, then navigators made from that file are asked for open points
 * and routes. A small map built in code isolates the effect of a ramp, and the last test goes
 * through `PackFolder`. Behaviour is checked on both kinds of graph, since each is searched in its
 * own way.
 */
#include "Engine/Terrain/Tiles/TileMap.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Json.h"
#include "Platform/Navigation/Navigator.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tools/Packer/NavigationBake.h"
#include "Tools/Packer/Packer.h"

#include <gmock/gmock.h>

namespace ZEVO::Tools {
namespace {

using namespace Platform;
using namespace Platform::Navigation;

const Path Sample = ContentDirectory() / "Levels/Sample";

float Distance(Point a, Point b)
{
    return std::sqrt(Dot(a - b, a - b));
}

TEST(NavigationBake, ASecondBakeGivesTheSameBytes)
{
    EXPECT_EQ(BakeNavigation(ReadTextFile(Sample / "Terrain.json"), Sample).Serialize(),
              ReadFile(Sample / "Pathfinding.bytes"));
}

TEST(NavigationBake, WaterCliffsAndUntaggedPropsBlockBothGraphs)
{
    const Json routes = Json::Parse(ReadTextFile(Sample / "Waypoints.json"));
    for (const GraphKind kind : {GraphKind::Mesh, GraphKind::Grid}) {
        Navigator navigator(NavigationData::Parse(ReadFile(Sample / "Pathfinding.bytes")), kind);
        // The tiny radius keeps walkable ground next to an obstacle from counting as the point
        // itself.
        const auto isOpen = [&](Point point) { return navigator.NearestWalkable(point, 0.01f).has_value(); };
        EXPECT_FALSE(isOpen({21.5f, 17.5f})) << "the lake";
        EXPECT_FALSE(isOpen({3, 3})) << "the sea";
        EXPECT_FALSE(isOpen({36.6f, 11.9f})) << "a cottage";
        EXPECT_FALSE(isOpen({10, 22.45f})) << "the gate's pillar";
        EXPECT_TRUE(isOpen({10, 21})) << "between the pillars";
        EXPECT_TRUE(isOpen({22, 22})) << "the tagged boulder";

        std::vector<Point> path;
        EXPECT_FALSE(navigator.FindPath({15, 21}, {21, 28.5f}, 0.6f, path)) << "the summit";
        ASSERT_TRUE(navigator.FindPath({14.5f, 17.5f}, {28.5f, 17.5f}, 0.1f, path));
        // The straight line between the two ends runs through the lake's middle at (21.5, 17.5),
        // so the route has to bend. Each leg is sampled in steps of a twentieth, because a leg can
        // cross the water with both its ends on land.
        for (std::size_t i = 1; i < path.size(); ++i)
            for (float t = 0; t <= 1; t += 0.05f)
                ASSERT_GT(Distance(path[i - 1] + (path[i] - path[i - 1]) * t, {21.5f, 17.5f}), 2);

        for (const Json& pair : routes.At("RoutesData").At("Main").At("PointPairs").Items()) {
            // The middle of the pair on one axis: X of 10 and 14 gives 12. The level's Z is the
            // second coordinate of a `Point`.
            const auto middle = [&](const char* axis) {
                return (pair.At("LeftPoint").GetFloat(axis) + pair.At("RightPoint").GetFloat(axis)) / 2;
            };
            EXPECT_TRUE(navigator.FindPath({15, 21}, {middle("X"), middle("Z")}, 0.01f, path))
                << "the route at " << pair.Dump();
        }
    }
}

TEST(NavigationBake, OnlyARampLeadsUpACliff)
{
    namespace Terrain = Engine::Terrain;
    Terrain::File::BezierSplineData straight;
    for (const float end : {0.0f, 1.0f})
        straight.EndPoints.push_back({.LocalPosition = {end, 0, end}});
    Terrain::TileMap map;
    map.SpList.assign(5, Terrain::ProfileSpline(straight));
    map.SubdivLevel = 3;
    map.Init(14, 10);
    // The block takes columns 7 to 11 and rows 2 to 7. The route asked for below starts at 3,
    // outside it, and ends at 9, within it.
    for (int col = 7; col <= 11; ++col)
        for (int row = 2; row <= 7; ++row)
            map.ModifyCpHeight(col, row, 1, 0);

    // The ramp is the only difference between the two rounds, so `hasRamp` is also the expected
    // answer.
    for (const bool hasRamp : {false, true}) {
        for (const int row : {4, 5})
            map.ChangeCpAsRamp(6, row, hasRamp);
        const std::string json = Terrain::File::ToJson(Terrain::File::TerrainDataContainer{map.WrapData()});
        for (const GraphKind kind : {GraphKind::Mesh, GraphKind::Grid}) {
            Navigator navigator(BakeNavigation(json, Sample), kind);
            std::vector<Point> path;
            EXPECT_EQ(navigator.FindPath({3, 4.5f}, {9, 4.5f}, 0.1f, path), hasRamp);
        }
    }
}

TEST(NavigationBake, ThePackerKeepsAGivenFileAndNamesABrokenTerrain)
{
    const Testing::TempDirectory folder;
    folder.Write("level/Terrain.json", R"({"WaterData": {"WaterLevels": "deep"}})");
    EXPECT_THAT(
        [&] { PackFolder(folder / "level", folder / "out"); },
        testing::ThrowsMessage<std::runtime_error>(testing::ContainsRegex("Terrain.json: .*WaterData.WaterLevels")));

    // The broken terrain is still in the folder, so this succeeds only because a given file takes
    // the place of the bake. "mine" is no navigation data, which shows that the file is copied as
    // it is.
    folder.Write("level/Pathfinding.bytes", "mine");
    PackFolder(folder / "level", folder / "out");
    EXPECT_EQ(ReadTextFile(folder / "out/Pathfinding.bytes"), "mine");
}

} // namespace
} // namespace ZEVO::Tools
