/*
 * Checks the flat geometry helpers: a quadtree against a plain search of a list, and a convex hull
 * with its sorting, turning and slicing steps. The hull tests compare whole contours, so the
 * starting point and the direction count as well as the set of points. Several of them fix the
 * outcome for ties, duplicates and degenerate input.
 */
#include "Engine/Terrain/Geometry/Hull.h"
#include "Engine/Terrain/Geometry/Noise.h"
#include "Engine/Terrain/Geometry/QuadTree.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ZEVO::Engine::Terrain {
namespace {

TEST(QuadTree, SplitsWhenFullAndFindsWhatASearchOfAllWould)
{
    QuadTree<int> tree({{0, 0}, {64, 64}}, 10, 5);
    std::vector<QuadTree<int>::Entry> entries;
    RandomSequence random(1);
    const auto randomBox = [&](float size) {
        return AABB::Around({random.Between(0, 64), random.Between(0, 64)}, glm::vec2(size));
    };
    for (int i = 0; i < 300; ++i) {
        // Looked at before the insertion, when the tree holds i entries: it is whole with 10 and
        // split with 11.
        EXPECT_EQ(tree.IsPartitioned(), i > 10);
        // The list and the tree share the same element, which lets the list serve as the reference
        // for removal and search.
        tree.AddNode(entries.emplace_back(std::make_shared<Element<int>>(Element<int>{i, randomBox(1)})));
    }
    for (; entries.size() > 200; entries.pop_back())
        tree.RemoveNode(entries.back());
    // The change bypasses the tree, which still files the element under its old box until
    // Reconstruct runs.
    entries[0]->Span = randomBox(3);
    tree.Reconstruct();

    for (int i = 0; i < 50; ++i) {
        const AABB box = randomBox(4);
        std::vector<QuadTree<int>::Entry> expected = entries;
        // An entry is expected when its centre lies in the box; overlapping at the edge is not
        // enough here, whereas CheckAABBIntersect goes by the whole span.
        std::erase_if(expected, [&](const auto& entry) { return !box.ContainsPoint(entry->Span.Center()); });
        EXPECT_THAT(tree.GetAllAABBContainsNode(box), testing::UnorderedElementsAreArray(expected));
        EXPECT_EQ(tree.CheckAABBIntersect(box),
                  std::ranges::any_of(entries, [&](auto& e) { return box.Intersects(e->Span); }));
        EXPECT_TRUE(tree.GetNodeContains(entries[i]->Span.Center()));
    }
    // Boxes that merely share an edge do not intersect.
    EXPECT_FALSE((AABB{{0, 0}, {1, 1}}.Intersects({{1, 0}, {2, 1}})));
}

TEST(ConvexHull, ScansByAngleAroundTheFirstLowestPoint)
{
    const struct {
        Contour Points, Hull;
    } cases[] = {
        // The square's corners and its centre, from the first low corner, counter-clockwise.
        {{{1, 1}, {2, 0}, {2, 2}, {0, 0}, {0, 2}}, {{2, 0}, {2, 2}, {0, 2}, {0, 0}}},
        // (0, 1) lies on the side (0, 2)-(0, 0), but nothing is scanned after it.
        {{{0, 0}, {2, 0}, {2, 2}, {0, 1}, {0, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}},
        // (1, 0) lies between two corners and goes once (2, 2) is scanned after it; duplicates of p0 are left out.
        {{{0, 0}, {1, 0}, {0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvexHull(c.Points), c.Hull);
    // Without the repeated first point only two points remain, too few for a hull.
    EXPECT_THROW(ConvexHull(Contour{{0, 0}, {0, 0}, {1, 1}}), std::out_of_range);
    EXPECT_THROW(ConvexHull(Contour{}), std::out_of_range);
}

TEST(ConvexHull, TheSortPutsTheLaterHalfFirstOnEqualAngles)
{
    // Seen from the origin, (1, 0) is at 0 degrees and the rest at 45. The halves sort to (3, 3),
    // (1, 1) and (1, 0), (2, 2); merging then takes the later half's (2, 2) before the earlier
    // half's pair.
    const Contour points{{1, 1}, {3, 3}, {1, 0}, {2, 2}};
    EXPECT_EQ(Hull::MergeSort({0, 0}, points), (Contour{{1, 0}, {2, 2}, {3, 3}, {1, 1}}));
    EXPECT_DOUBLE_EQ(Hull::GetAngle({1, 1}, {0, 1}), 180);
    // A coordinate that is not a number still gives a definite turn of -1.
    EXPECT_EQ(Hull::Turn({0, 0}, {1, 0}, {2, std::nanf("")}), -1);
}

TEST(ConvexHull, ASectionHoldsCrossingsAndTheVerticesBetween)
{
    // The slice runs from height 0 to 1. Two vertices lie at height 0, and the two edges that rise
    // to height 2 are cut halfway, at (0, 2) and (2, 2) in x and z.
    const std::vector<glm::vec3> sail{{0, 0, 0}, {0, 2, 4}, {4, 0, 0}};
    EXPECT_EQ(ConvexHull(SectionPoints(sail, std::vector<std::uint32_t>{0, 1, 2}, 0, 1)),
              (Contour{{0, 0}, {4, 0}, {2, 2}, {0, 2}}));
}

} // namespace
} // namespace ZEVO::Engine::Terrain
