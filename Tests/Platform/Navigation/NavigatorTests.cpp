/*
 * Checks path finding, snapping and cuts on one room held both as a mesh and as a grid, then cuts
 * on an unbounded plane and the stored form of NavigationData. The BothGraphs tests run once per
 * graph kind and expect the same points from either, so Room must describe one shape in both
 * forms.
 */
#include "Platform/Navigation/Navigator.h"

#include <gmock/gmock.h>

#include <random>

namespace ZEVO::Platform::Navigation {

// GoogleTest finds this through the namespace of Point, which would not work from the unnamed
// namespace below.
void PrintTo(Point point, std::ostream* out)
{
    *out << '(' << point.X << ", " << point.Y << ')';
}

namespace {

using testing::ElementsAre;

std::vector<Point> Rectangle(float left, float bottom, float right, float top)
{
    return {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
}

/// A room of 10 by 10 with a wall from (4, 0) to (6, 7).
NavigationData Room()
{
    // The polygons touch along parts of their edges: the passage meets the left one only from (4,
    // 7) to (4, 10).
    NavigationData data{{Rectangle(0, 0, 4, 10), Rectangle(4, 7, 6, 10), Rectangle(6, 0, 10, 10)}, {{0, 0}, 1, 10, 10}};
    // Cells run row by row. Cell 65 is row 6, column 5, inside the wall; cell 75 is in row 7,
    // above it.
    for (int cell = 0; cell < 100; ++cell)
        data.Grid.Walkable.push_back(cell / 10 >= 7 || cell % 10 < 4 || cell % 10 >= 6);
    return data;
}

class BothGraphs : public testing::TestWithParam<GraphKind> {
protected:
    Navigator navigator{Room(), GetParam()};
    std::vector<Point> path;
};

TEST_P(BothGraphs, APathGoesRoundTheWallByItsCorners)
{
    ASSERT_TRUE(navigator.FindPath({1, 1}, {9, 1}, 10, path));
    EXPECT_THAT(path, ElementsAre(Point{1, 1}, Point{4, 7}, Point{6, 7}, Point{9, 1}));
    // Starting on a wall corner must not add that corner a second time.
    ASSERT_TRUE(navigator.FindPath({6, 7}, {1, 9}, 10, path));
    EXPECT_THAT(path, ElementsAre(Point{6, 7}, Point{1, 9}));
    ASSERT_TRUE(navigator.FindPath({1, 1}, {1, 1}, 10, path));
    EXPECT_EQ(path.size(), 2u);
}

TEST_P(BothGraphs, EndsSnapWithinTheDistance)
{
    EXPECT_EQ(navigator.NearestWalkable({1.1f, 2.3f}, 10), (Point{1.1f, 2.3f}));
    EXPECT_EQ(navigator.NearestWalkable({4.5f, 2}, 10), (Point{4, 2}));
    EXPECT_EQ(navigator.NearestWalkable({NAN, 2}, 10), std::nullopt);
    // The start lies exactly 10 from the room, so the limit is inclusive; 10.5 is too far.
    ASSERT_TRUE(navigator.FindPath({-10, 1}, {4.5f, 1}, 10, path));
    EXPECT_FALSE(navigator.FindPath({-10.5f, 1}, {1, 1}, 10, path));
    // Checked after the failed search on purpose: a failure must leave the earlier path in place.
    EXPECT_THAT(path, ElementsAre(Point{0, 1}, Point{4, 1}));
}

TEST_P(BothGraphs, CutsLengthenAndCloseTheWayUntilTheyAreLifted)
{
    // The cut overlaps the top of the wall and leaves a strip from 9 to 10, so the path now turns
    // at height 9.
    navigator.SetCuts(std::array{Rectangle(4, 6, 6, 9)});
    ASSERT_TRUE(navigator.FindPath({1, 1}, {9, 1}, 10, path));
    EXPECT_THAT(path, ElementsAre(Point{1, 1}, Point{4, 9}, Point{6, 9}, Point{9, 1}));
    // Each call replaces the previous cuts, so the first is passed again with the one that closes
    // the strip.
    navigator.SetCuts(std::array{Rectangle(4, 6, 6, 9), Rectangle(3, 8, 5, 11)});
    EXPECT_FALSE(navigator.FindPath({1, 1}, {9, 1}, 10, path));
    navigator.SetCuts({});
    EXPECT_TRUE(navigator.FindPath({1, 1}, {9, 1}, 10, path));
}

TEST_P(BothGraphs, PathsAmongScatteredCutsNeverLeaveTheGraph)
{
    std::mt19937 random(1);
    // Coordinates are quarters from 0 to 10, so ends often fall on cell edges and the wall's
    // sides.
    const auto anywhere = [&] { return Point{random() % 41 / 4.0f, random() % 41 / 4.0f}; };
    for (int round = 0; round < 600; ++round) {
        if (round % 20 == 0) {
            std::vector<std::vector<Point>> cuts;
            for (int cut = 0; cut < 8; ++cut) {
                const Point at = anywhere();
                // Corners come in no fixed order, so a cut may cross itself or have no area.
                cuts.push_back({at, at + anywhere() * 0.2f, at + anywhere() * 0.2f, at - anywhere() * 0.1f});
            }
            navigator.SetCuts(cuts);
        }
        // Scattered cuts may leave no way through; only paths that are found get checked.
        if (!navigator.FindPath(anywhere(), anywhere(), 10, path))
            continue;
        for (std::size_t leg = 1; leg < path.size(); ++leg) {
            // Steps of 1/32 are exact in a float, so share reaches 1 and the end of each leg is
            // tested too.
            for (float share = 0; share <= 1; share += 1.0f / 32) {
                const Point point = path[leg - 1] + (path[leg] - path[leg - 1]) * share;
                ASSERT_TRUE(navigator.NearestWalkable(point, 0.002f)) << round << testing::PrintToString(path);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Navigator, BothGraphs, testing::Values(GraphKind::Mesh, GraphKind::Grid),
                         [](const auto& info) { return info.param == GraphKind::Mesh ? "Mesh" : "Grid"; });

TEST(Navigator, TheOpenPlaneCanBeCutToo)
{
    Navigator navigator;
    std::vector<Point> path;
    // Passing below the tip at (0, -1) is shorter than going over the top at height 3, so the path
    // has that one corner.
    navigator.SetCuts(std::array{std::vector<Point>{{0, -1}, {1, 3}, {-1, 3}}});
    ASSERT_TRUE(navigator.FindPath({-500, 0}, {5, 0}, 10, path));
    ASSERT_EQ(path.size(), 3u);
    EXPECT_LT(Length(path[1] - Point{0, -1}), 1e-5f);
}

TEST(NavigationData, ReadsBackAndRefusesDamage)
{
    const Bytes bytes = Room().Serialize();
    EXPECT_EQ(NavigationData::Parse(bytes), Room());
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(NavigationData::Parse(ByteSpan(bytes).first(size)), std::runtime_error) << size;

    // The magic, the version, the polygon count, a corner count, a coordinate and the grid's width.
    for (const std::size_t offset : {0, 4, 8, 12, 16, 132}) {
        // A fresh copy each time keeps the damage to one field. The width is at 132: 12 bytes of
        // header, three polygons of 4 + 4 * 8 bytes, then 12 for the grid's origin and cell size.
        Bytes damaged = bytes;
        damaged[offset + 3] = 0x7F;
        EXPECT_THROW(NavigationData::Parse(damaged), std::runtime_error) << offset;
    }
    // The corner (1, 1) turns inwards, so the polygon is not convex and is refused on writing
    // already.
    const NavigationData dented{.Mesh = {{{0, 0}, {4, 0}, {1, 1}, {0, 4}}}};
    EXPECT_THROW(dented.Serialize(), std::runtime_error);
}

} // namespace
} // namespace ZEVO::Platform::Navigation
