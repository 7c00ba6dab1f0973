/*
 * Builds the maps that the terrain tests edit and finds the unmatched edges of the surfaces they
 * produce.
 */
#include "Tests/Engine/Terrain/Support/TestMaps.h"

namespace ZEVO::Testing {

using namespace Engine::Terrain;

TileMap SplineMap(int width, int height)
{
    // With level handles at both ends, the profile leaves (0, 0) and reaches (1, 1) flat, which
    // gives the S shape.
    const auto point = [](float at) {
        return File::BezierPointData{{at, 0, at}, {0, 0, 0, 1}, {1, 1, 1}, 2, {-0.4f, 0, 0}, {0.4f, 0, 0}};
    };
    TileMap map;
    map.SubdivLevel = 3;
    // The profiles must be set before Init, which throws without them.
    map.SpList.assign(5, ProfileSpline({{point(0), point(1)}}));
    map.Init(width, height);
    return map;
}

void SetHeights(TileMap& map, glm::ivec2 low, glm::ivec2 high, float height, int tileSetId)
{
    for (int col = low.x; col <= high.x; ++col)
        for (int row = low.y; row <= high.y; ++row)
            map.ModifyCpHeight(col, row, height, tileSetId);
}

std::vector<glm::vec3> OpenEdges(const std::vector<Triangle>& triangles)
{
    using Key = std::array<long, 3>;
    const auto keyOf = [](glm::vec3 p) {
        // The offset keeps round coordinates away from the point at which they would round differently.
        return Key{std::lround(p.x * 997 + 0.137f), std::lround(p.y * 997 + 0.137f), std::lround(p.z * 997 + 0.137f)};
    };
    std::map<std::pair<Key, Key>, glm::vec3> open;
    for (const Triangle& triangle : triangles) {
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 from = triangle[i], to = triangle[(i + 1) % 3];
            // Neighbours run along a shared edge in opposite directions, so each edge cancels its
            // reverse. Triangles ABC and ACD leave AB, BC, CD and DA. Two neighbours that run the
            // same way do not cancel, so a flipped triangle shows up too.
            if (open.erase({keyOf(to), keyOf(from)}) == 0)
                open[{keyOf(from), keyOf(to)}] = (from + to) / 2.0f;
        }
    }
    std::vector<glm::vec3> midpoints;
    for (const auto& [edge, midpoint] : open)
        midpoints.push_back(midpoint);
    return midpoints;
}

} // namespace ZEVO::Testing
