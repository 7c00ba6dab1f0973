/*
 * Builds small roads node by node and checks the graph, the meshes, the stored form and the
 * waypoints that come of them. Most tests start from RoadThrough, which chains points into a road,
 * and some pass its WarpData on to a second network through UnwrapAndApplyData. ExpectConsistent
 * states the half-edge rules that must hold after any edit or load. The tests share no state, and
 * their expected numbers follow from a half width of 1.
 */
#include "Engine/Terrain/Roads/RoadNetwork.h"
#include "Engine/Terrain/Roads/WayPoints.h"
#include "Tests/Engine/Terrain/Support/TestMaps.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Terrain {
namespace {

// Chains the points in the given order: each new node is joined to the one added before it. For
// the first node the index is 0 - 1 = -1, which joins it to nothing.
RoadNetwork RoadThrough(std::initializer_list<glm::vec2> points)
{
    RoadNetwork road;
    for (const glm::vec2 point : points)
        road.AddNode(static_cast<int>(road.Nodes().size()) - 1, point, 1);
    return road;
}

// Each connection is a pair of half edges that name each other as twins and run opposite ways. The
// sum of the list lengths equals the edge count and each slot appears once at its start node, so
// no list can hold a stale or doubled slot. The ASSERT macros leave just this function, so a
// caller that must stop has to wrap the call in ASSERT_NO_FATAL_FAILURE.
void ExpectConsistent(const RoadGraph& graph)
{
    std::size_t listed = 0;
    for (const auto& node : graph.Nodes())
        listed += node->EList.size();
    ASSERT_EQ(listed, graph.Edges().size());
    for (int slot = 0; slot < std::ssize(graph.Edges()); ++slot) {
        const HalfEdge &edge = graph.Edges()[slot], &twin = graph.Edges().at(edge.TwinEdgeIndex);
        ASSERT_EQ(twin.TwinEdgeIndex, slot);
        ASSERT_EQ(twin.StartNodeIndex, edge.EndNodeIndex);
        ASSERT_EQ(graph.Edges().at(edge.NextEdgeIndex).StartNodeIndex, edge.EndNodeIndex);
        ASSERT_EQ(std::ranges::count(graph.Nodes().at(edge.StartNodeIndex)->EList, slot), 1);
    }
}

TEST(RoadGraph, AContourRunsOutAndBackAndDoublesDeadEnds)
{
    RoadNetwork road = RoadThrough({{0, 0}, {1, 0}, {2, 0}});
    // Three nodes in a row have two connections, hence four half edges to mark.
    std::vector<bool> walked(4);
    std::vector<float> xs;
    for (const Node* node : road.GenerateContour(0, walked).Nodes)
        xs.push_back(node->PtPos.x);
    // The walk leaves node 0 and lists the node at which each half edge ends: 1 and 2, then back
    // over 1 to 0. The dead ends 2 and 0 come twice, which gives the outline two corners there.
    EXPECT_THAT(xs, testing::ElementsAre(1, 2, 2, 1, 0, 0));

    // Off the line, node 1 makes a real triangle with the others once 2 and 0 are joined. Removing
    // it later leaves the connection 2-0, which is two half edges.
    road.MoveNode(1, {1, 3});
    road.ConnectNodes(2, 0);
    EXPECT_TRUE(road.ReGenerateAllMesh());
    EXPECT_EQ(road.Meshes().size(), 2u) << "a ring has an inner and an outer side";
    road.RemoveNode(1);
    EXPECT_EQ(road.Edges().size(), 2u);
}

TEST(RoadGraph, StaysConsistentUnderRandomEdits)
{
    RoadGraph graph;
    RandomSequence random(3);
    for (int step = 0; step < 1500; ++step) {
        const int count = static_cast<int>(graph.Nodes().size());
        // The range runs from -1 to count, so both indices can miss the graph by one at either
        // end, and a and b can be equal. Such calls must leave the graph consistent too.
        const int a = random.Below(count + 2) - 1, b = random.Below(count + 2) - 1;
        // Below eight nodes no removal is drawn, so the graph can grow. From eight on, half of the
        // draws remove a node, which keeps it small.
        switch (random.Below(count < 8 ? 4 : 8)) {
        case 0:
            graph.AddNode(a, {random.Between(0, 50), random.Between(0, 50)}, 1);
            break;
        case 1:
            graph.ConnectNodes(a, b);
            break;
        case 2:
            graph.InsertNode(a, b);
            break;
        case 3:
            graph.DisConnectNodes(a, b);
            break;
        default:
            graph.RemoveNode(a);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectConsistent(graph)) << "step " << step;
    }
}

TEST(RoadMesh, FollowsTheGroundAndFacesUp)
{
    TileMap map = Testing::SplineMap(20, 20);
    Testing::SetHeights(map, {8, 1}, {18, 18}, 1);
    const GroundSurface ground = map.BuildSurface();
    // The second leg ends at z = 25, beyond the 20 points of the map, where the road is expected
    // at height 0.
    File::RoadDataContainer data = RoadThrough({{3, 5}, {13.4f, 5}, {13.4f, 25}}).WarpData();
    data.Border.UseSecondBorder = true;

    RoadNetwork road;
    road.UnwrapAndApplyData(data, ground);
    ASSERT_EQ(road.Meshes().size(), 1u);
    const RoadMeshes& meshes = road.Meshes()[0];
    for (const MeshData* mesh : {&meshes.Body, &meshes.Border, &meshes.SecondBorder.value()}) {
        for (const glm::vec3 p : mesh->Positions) {
            // The ground climbs from 0 to 1 between columns 7 and 8, so heights on that slope are
            // left out.
            if (p.x < 7 || p.x > 8) {
                EXPECT_NEAR(p.y, p.x > 8 && p.z <= 18 ? 1 : 0, 1e-4f) << p.x << ", " << p.z;
            }
        }
    }
    float area = 0;
    for (std::size_t i = 0; i < meshes.Body.Indices.size(); i += 3) {
        const auto corner = [&](int k) { return meshes.Body.Positions[meshes.Body.Indices[i + k]]; };
        // Half the y of the cross product is the triangle's area seen from above, with a minus
        // sign if it faces down. A flipped triangle would therefore lower the sum. The centre line
        // is 10.4 + 20 = 30.4 long and the road 2 wide, which gives 60.8 before the rounding.
        area += glm::cross(corner(1) - corner(0), corner(2) - corner(0)).y / 2;
    }
    // Each of the four corners at the ends is rounded off by about a sixth of a unit.
    EXPECT_NEAR(area, 2 * 30.4f - 4.0f / 6, 0.2f);
}

TEST(RoadMesh, BothSidesShareAWholeNumberOfTextureRepeats)
{
    RoadNetwork road = RoadThrough({{0, 0}, {10.4f, 0}});
    road.ReGenerateAllMesh();
    const MeshData& body = road.Meshes()[0].Body;
    // The coordinate falls from 10 at x = 0 to 0 at x = 10.4, so ten whole repeats are stretched
    // to 1.04 units each.
    for (std::size_t i = 0; i < body.Positions.size() / 2; ++i)
        EXPECT_NEAR(body.Uvs[i].x, (10.4f - body.Positions[i].x) * 10 / 10.4f, 1e-4f);
}

TEST(RoadNetwork, BrokenHalfEdgesRebuildTheGraphWithoutMeshes)
{
    File::RoadDataContainer data = RoadThrough({{0, 0}, {4, 0}, {4, 4}}).WarpData();
    // One broken link is enough: the four half edges must still come out valid, but no mesh is
    // built. The stored inner width of 9 does not arrive either.
    data.EdgesData->at(1).NextEdgeIndex = -1;
    data.Border.SecondBorderInner = 9;
    RoadNetwork road;
    road.UnwrapAndApplyData(data, {});
    EXPECT_EQ(road.Edges().size(), 4u);
    ExpectConsistent(road);
    EXPECT_TRUE(road.Meshes().empty());
    EXPECT_EQ(road.SecondBorder.InnerWidth, 0.5f);

    // The edges still name node 2, which is now gone, and that is an error rather than something
    // to rebuild.
    data.PtList.pop_back();
    EXPECT_THROW(road.UnwrapAndApplyData(data, {}), std::out_of_range);
    EXPECT_THROW(RoadThrough({{0, 0}, {1e15f, 0}}).ReGenerateAllMesh(), std::runtime_error);
}

TEST(RoadNetwork, AnEditorsBorderSettingsReplaceAllButTheCentreHeight)
{
    RoadNetwork road;
    road.FirstBorderCenterHeight = 0.2f;
    // The fourth value, 4, is the centre height, which is not taken over: the 0.2 set above stays.
    road.ResetAllBoraderParameter(File::RoadBorderData{1, 2, 3, 4, true, 5, 6, 7});
    EXPECT_EQ(road.FirstBorder.OuterWidth, 1);
    EXPECT_EQ(road.FirstBorder.InnerWidth, 2);
    EXPECT_EQ(road.FirstBorder.UvScale, 3);
    EXPECT_EQ(road.FirstBorderCenterHeight, 0.2f);
    EXPECT_TRUE(road.UseSecondBorder);
    EXPECT_EQ(road.SecondBorder.OuterWidth, 5);
    EXPECT_EQ(road.SecondBorder.InnerWidth, 6);
    EXPECT_EQ(road.SecondBorder.UvScale, 7);

    road.ResetAllBoraderParameter(std::nullopt);
    // Widths and scales are back at their defaults, while the record still shows the centre height
    // of 0.2 and the second border switched on.
    EXPECT_EQ(road.WarpData().Border, (File::RoadBorderData{0.3f, 0.3f, 0.15f, 0.2f, true, 0, 0.5f, 0.5f}));
}

TEST(WayPoints, OnlyBendsAreSampled)
{
    WayPoints wayPoints;
    wayPoints.AddPath().Nodes = RoadThrough({{0, 0}, {10, 0}}).Nodes();
    wayPoints.RawPaths.push_back({"bend", true, RoadThrough({{0, 0}, {10, 0}, {10, 10}}).Nodes()});
    wayPoints.SamplePaths(0.5f);

    // A straight path keeps just its two ends, and its start lies half a unit before the first
    // node.
    EXPECT_EQ(wayPoints.Paths[0].Locations, (std::vector<glm::vec3>{{-0.5f, 0, 0}, {10, 0, 0}}));
    // The bend is a quarter circle whose radius is the lane's half width.
    const std::vector<glm::vec3>& bend = wayPoints.Paths[1].Locations;
    // The two ends and four points on the arc, which runs from (9, 0, 0) to (10, 0, 1) around (9,
    // 0, 1).
    ASSERT_EQ(bend.size(), 6u);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_NEAR(glm::distance(bend[i], glm::vec3(9, 0, 1)), 1, 1e-4f);

    const File::WayPointsData routes = wayPoints.ConvertToOutputData();
    EXPECT_EQ(routes.RoutesData[0].second.PointPairs[1].LeftPoint.ToVector3(), glm::vec3(10, 0, 0.9f));
    EXPECT_TRUE(routes.RoutesData[1].second.DisableRally);
    wayPoints.Paths[1].Name = "newRoute";
    EXPECT_THROW(wayPoints.ConvertToOutputData(), std::invalid_argument);
}

TEST(WayPoints, StoredNodesFindTheirRoadNodesInEitherFileForm)
{
    const RoadNetwork road = RoadThrough({{0, 0}, {4, 0}});
    // Both stored nodes lie where the road has one, but the road's radius is 1 at both. The first
    // matches and the second, with radius 2, does not.
    const std::string nodes = R"([{"Radius": 1}, {"Radius": 2}])", places = R"([{"X": 0}, {"X": 4}])";
    for (const auto& [open, close] : {std::pair("", ""), std::pair(R"({"values": )", "}")}) {
        const std::string json = R"({"WaypointsData": {"PathNameData": ["a"], "RawPathesData": [)" +
                                 (open + nodes + close) + R"(], "RawPathesLocData": [)" + (open + places + close) +
                                 "]}}";
        WayPoints wayPoints;
        wayPoints.UnwrapAndApplyData(File::ParseTerrain(json).WaypointsData, road.Nodes());
        // The path holds the road's own node for the match and an additional node for the other.
        EXPECT_EQ(wayPoints.RawPaths.at(0).Nodes, (NodeList{road.Nodes()[0], wayPoints.AdditionalNodes.at(0)}));

        File::WayPointDataContainer saved = wayPoints.WrapData();
        wayPoints.UnwrapAndApplyData(saved, road.Nodes());
        // Applying data again replaces the additional nodes instead of adding to them.
        EXPECT_EQ(wayPoints.AdditionalNodes.size(), 1u);
        saved.PathNameData.clear();
        EXPECT_THROW(wayPoints.UnwrapAndApplyData(saved, road.Nodes()), std::out_of_range);
    }
}

} // namespace
} // namespace ZEVO::Engine::Terrain
