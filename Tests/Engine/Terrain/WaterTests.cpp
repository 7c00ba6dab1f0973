/*
 * Floods hollows of small spline maps to a level of -0.4 from a picked point and checks the water
 * mesh: the size, colour and order of its triangles and where its edges are open. FloodedArea
 * finds the wet part, GenerateWaterMesh turns it into triangles, and a ray cast onto the ground
 * tells deep water from the shore.
 */
#include "Engine/Terrain/Water/WaterMesh.h"
#include "Tests/Engine/Terrain/Support/TestMaps.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Terrain {
namespace {

TEST(Water, IsSplitFinerAtTheShoreWithoutCracks)
{
    TileMap map = Testing::SplineMap(20, 16);
    Testing::SetHeights(map, {4, 4}, {10, 10}, -1);
    // As low as the first hollow but behind dry ground, so the flood from (7.9, 7) must not reach
    // it.
    Testing::SetHeights(map, {14, 4}, {15, 5}, -1);
    const GroundSurface ground = map.BuildSurface();
    const MeshData mesh = GenerateWaterMesh(FloodedArea(map, -0.4f, {7.9f, 7}), ground);

    std::vector<Triangle> triangles;
    int inMiddleTile = 0;
    float smallest = 1;
    for (std::size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto corner = [&](int k) { return mesh.Positions[mesh.Indices[i + k]]; };
        triangles.push_back({corner(0), corner(1), corner(2)});
        // A signed area seen from above: a triangle wound the other way would count as negative
        // and pull the minimum below 1/128, which is half a square with sides of 1/8.
        smallest = std::min(smallest, glm::cross(corner(1) - corner(0), corner(2) - corner(0)).y / 2);
        const glm::vec3 centre = (corner(0) + corner(1) + corner(2)) / 3.0f;
        EXPECT_LT(centre.x, 11) << "the other hollow is not connected";
        if (glm::floor(ToGround(centre)) == glm::vec2(7, 7)) {
            ++inMiddleTile;
            EXPECT_NEAR(mesh.Colors[mesh.Indices[i]].r, 2.6f / 4, 1e-5f);
            EXPECT_EQ(mesh.Colors[mesh.Indices[i]].a, 1);
        }
    }
    EXPECT_EQ(inMiddleTile, 2);
    EXPECT_FLOAT_EQ(smallest, 1.0f / 128);
    // Over the bottom at -1 the ray hits far below -0.45, so a gap between coarse and fine cells
    // fails here, while the rim at the shore passes.
    for (const glm::vec3 edge : Testing::OpenEdges(triangles))
        EXPECT_GT(ground.CastDown(edge + Up, 5)->Point.y, -0.45f)
            << "an open edge in deep water at " << edge.x << ", " << edge.z;
}

TEST(Water, ACellLaysItsWholeSidesBeforeTheHalvesOfItsSplitOnes)
{
    TileMap map = Testing::SplineMap(20, 16);
    Testing::SetHeights(map, {4, 4}, {10, 10}, -1);
    const MeshData mesh = GenerateWaterMesh(FloodedArea(map, -0.4f, {7.9f, 7}), map.BuildSurface());

    // The deep cell east of the shore: its west side meets split cells.
    std::vector<std::array<glm::vec2, 3>> cell;
    for (std::size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto corner = [&](int k) { return ToGround(mesh.Positions[mesh.Indices[i + k]]); };
        if (glm::floor((corner(0) + corner(1) + corner(2)) / 3.0f) == glm::vec2(4, 7))
            cell.push_back({corner(0), corner(1), corner(2)});
    }
    const glm::vec2 centre(4.5f, 7.5f), lt(4, 8), rt(5, 8), rb(5, 7), lb(4, 7), west(4, 7.5f);
    using Triangle2 = std::array<glm::vec2, 3>;
    // The order counts too. The three whole sides give triangles of 1/4 each and the west side two
    // of 1/8, together the full cell.
    EXPECT_THAT(cell,
                testing::ElementsAre(Triangle2{centre, lt, rt}, Triangle2{centre, rb, lb}, Triangle2{centre, rt, rb},
                                     Triangle2{centre, west, lt}, Triangle2{centre, lb, west}));
}

TEST(Water, APickOnDryLandOrOutsideTheMapFloodsNothing)
{
    const TileMap map = Testing::SplineMap(8, 8);
    // 1e30 is beyond the range of int, so converting it to a cell index before checking it would
    // be undefined.
    for (const glm::vec2 pick : {glm::vec2(4, 4), {-3, 2}, {1e30f, 0}})
        EXPECT_TRUE(GenerateWaterMesh(FloodedArea(map, -0.4f, pick), map.BuildSurface()).Positions.empty());
}

} // namespace
} // namespace ZEVO::Engine::Terrain
