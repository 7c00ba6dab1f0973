// Shapes a sloped tile without a tile set from the profile splines; see GeneratedPatch.h.

#include "Engine/Terrain/Tiles/GeneratedPatch.h"

#include "Engine/Terrain/Tiles/MeshDataGenerator.h"

#include <algorithm>

namespace ZEVO::Engine::Terrain {
namespace {

using Indices = std::vector<std::uint32_t>;
using Row = std::span<const std::uint32_t>;

// With `dir` the corners go in as a, b, c, otherwise as a, c, b, which turns the face over.
void AddTriangle(Indices& tris, std::uint32_t a, std::uint32_t b, std::uint32_t c, bool dir)
{
    tris.insert(tris.end(), {a, dir ? b : c, dir ? c : b});
}

// The row needs at least two points, or the unsigned size wraps round. `Stitch` calls this with
// three or more, so at least one point is left.
Row WithoutEnds(Row row)
{
    return row.subspan(1, row.size() - 2);
}

/// Closes both ends of the strip and goes on with what is left, so that the result is symmetric.
void Stitch(Indices& tris, Row inner, Row outer, bool dir)
{
    const std::size_t k = inner.size(), m = outer.size();
    // A single point is joined to each edge of the other row as a fan, which gives m - 1
    // triangles.
    if (k == 1) {
        for (std::size_t i = 0; i + 1 < m; ++i)
            AddTriangle(tris, inner[0], outer[i + 1], outer[i], dir);
    } else if (m == 2 && k == 2) {
        // Swapping the two rows reverses the winding of the quad, and also moves its diagonal to
        // the other pair of corners.
        const Row near = dir ? inner : outer, far = dir ? outer : inner;
        tris.insert(tris.end(), {near[0], near[1], far[1], near[0], far[1], far[0]});
    } else if (m == 2) {
        AddTriangle(tris, outer[0], inner[0], inner[1], dir);
        AddTriangle(tris, outer[1], inner[k - 2], inner[k - 1], dir);
        // `dir` is inverted whenever the rows trade places, because the swap alone would turn the
        // faces over.
        Stitch(tris, outer, WithoutEnds(inner), !dir);
    } else if (m == 1) {
        Stitch(tris, outer, inner, !dir);
    } else {
        // One triangle closes each end, then the outer row loses its end points. Rows of 3 and 5
        // points give two triangles here, two more after the swap with 3 and 3 left, and a fan of
        // two from the last middle point: 6 in all, or k + m - 2.
        AddTriangle(tris, inner[0], outer[1], outer[0], dir);
        AddTriangle(tris, inner[k - 1], outer[m - 1], outer[m - 2], dir);
        if (k == 2)
            Stitch(tris, inner, WithoutEnds(outer), dir);
        else
            Stitch(tris, WithoutEnds(outer), inner, !dir);
    }
}

// `dir` picks the diagonal of each cell and leaves the winding alone. With start 10 and side 3,
// the first cell becomes 10, 11, 14 and 14, 13, 10 with `dir`, or 10, 11, 13 and 14, 13, 11
// without. A side of 1 has no cells.
void TrisFromInnerCells(Indices& tris, std::uint32_t start, std::uint32_t side, bool dir)
{
    for (std::uint32_t row = 0; row + 1 < side; ++row) {
        for (std::uint32_t column = 0; column + 1 < side; ++column) {
            const std::uint32_t a = start + side * row + column, b = a + side;
            tris.insert(tris.end(), {a, a + 1, dir ? b + 1 : b, b + 1, b, dir ? a : a + 1});
        }
    }
}

/// Each inner point is the mean of two runs of the profiles across the tile, one along x and one along z.
std::vector<Vertex> GenerateCellData(const PatchOutline& outline, int segments, bool reverse, const PatchStyle& style)
{
    const auto mix = [&](const Vertex& from, const Vertex& to, int step) {
        const float t = static_cast<float>(step) / static_cast<float>(segments);
        const Vertex outer = MeshDataGenerator::GetVertexFromSpline(from, to, t, style.Outer, style.TileSize, false);
        const Vertex inner = MeshDataGenerator::GetVertexFromSpline(from, to, t, style.Inner, style.TileSize, reverse);
        // The inner profile has weight 0 at both ends and 1 halfway. At t = 0.25 it is 1 -
        // 0.5^1.2, or about 0.56.
        return Vertex::Lerp(outer, inner, 1 - std::pow(std::abs(2 * t - 1), 1.2f));
    };

    std::vector<Vertex> grid;
    for (int row = 1; row < segments; ++row) {
        const Vertex west = mix(outline.SouthWest, outline.NorthWest, row);
        const Vertex east = mix(outline.SouthEast, outline.NorthEast, row);
        for (int column = 1; column < segments; ++column) {
            // Columns count from the east, so both spans start at the eastern corner. The
            // stitching in `GenerateMeshPatchData` relies on this order.
            const Vertex south = mix(outline.SouthEast, outline.SouthWest, column);
            const Vertex north = mix(outline.NorthEast, outline.NorthWest, column);
            grid.push_back({(mix(east, west, column).Position + mix(south, north, row).Position) * 0.5f});
        }
    }
    return grid;
}

/// Corners and edge samples keep their normals, which neighbouring tiles share.
void ReCalculateNormal(MeshPatch& patch, std::uint32_t startId)
{
    // Inner normals are summed from the faces around each point. Faces are normalised first, so
    // large and small ones count alike, and their direction comes from the winding chosen while
    // stitching.
    std::fill(patch.Normals.begin() + startId, patch.Normals.end(), glm::vec3(0));
    for (std::size_t i = 0; i < patch.Tris.size(); i += 3) {
        const Row corners(&patch.Tris[i], 3);
        const glm::vec3 first = patch.Points[corners[0]];
        const glm::vec3 face =
            Normalized(glm::cross(patch.Points[corners[1]] - first, patch.Points[corners[2]] - first));
        for (const std::uint32_t corner : corners)
            if (corner >= startId)
                patch.Normals[corner] += face;
    }
    for (std::size_t i = startId; i < patch.Normals.size(); ++i)
        patch.Normals[i] = Normalized(patch.Normals[i]);
}

// The steepest side decides. A height difference of 1 with a subdivision level of 2 gives 1 * 2 +
// 2 = 4 segments, thus 3 x 3 inner points. The minimum of 2 ensures that there is at least one
// inner point to stitch to.
int SegmentCount(const TileInfo& shape, int subdivLevel)
{
    int count = 2;
    for (int i = 0; i < 4; ++i)
        count = std::max(count, ToIndex(std::abs(shape.Heights[i] - shape.Heights[(i + 1) % 4])) * subdivLevel + 2);
    return count;
}

} // namespace

// An empty row gives no triangles; `Stitch` itself needs a point in both.
std::vector<std::uint32_t> TrisFromTwoEdge(Row inner, Row outer, bool dir)
{
    Indices tris;
    if (!inner.empty() && !outer.empty())
        Stitch(tris, inner, outer, dir);
    return tris;
}

MeshPatch GenerateMeshPatchData(const PatchOutline& outline, const TileInfo& shape, const PatchStyle& style)
{
    MeshPatch patch;
    const auto add = [&](const Vertex& vertex) {
        patch.Points.push_back(vertex.Position - outline.Origin);
        patch.Normals.push_back(vertex.Normal);
        return static_cast<std::uint32_t>(patch.Points.size() - 1);
    };
    // The corners are passed as indices and not added again, so two edges that meet share one
    // point.
    const auto addEdge = [&](std::uint32_t first, std::span<const Vertex> samples, std::uint32_t last) {
        Indices row{first};
        for (const Vertex& sample : samples)
            row.push_back(add(sample));
        row.push_back(last);
        return row;
    };

    // These get the indices 0 to 3, which the edges below name as their ends.
    for (const Vertex& corner : {outline.SouthWest, outline.NorthWest, outline.NorthEast, outline.SouthEast})
        add(corner);
    const Indices west = addEdge(0, outline.West, 1);
    const Indices north = addEdge(1, outline.North, 2);
    const Indices east = addEdge(3, outline.East, 2);
    const Indices south = addEdge(0, outline.South, 3);

    const int segments = SegmentCount(shape, style.SubdivLevel);
    const int side = segments - 1;
    const auto innerStart = static_cast<std::uint32_t>(patch.Points.size());
    for (const Vertex& vertex : GenerateCellData(outline, segments, shape.ReverseInner, style))
        add(vertex);

    // The inner row must run the same way as its edge. With a side of 3, the offsets are 8, 7, 6
    // for north, 2, 1, 0 for south, 0, 3, 6 for east and 2, 5, 8 for west. Opposite edges run in
    // the same direction with the grid on different sides, so their `dir` differs.
    const auto stitch = [&](int first, int step, const Indices& outer, bool dir) {
        Indices inner;
        for (int i = 0; i < side; ++i)
            inner.push_back(innerStart + first + i * step);
        const Indices strip = TrisFromTwoEdge(inner, outer, dir);
        patch.Tris.insert(patch.Tris.end(), strip.begin(), strip.end());
    };
    stitch(side * side - 1, -1, north, false);
    stitch(side - 1, -1, south, true);
    stitch(0, side, east, true);
    stitch(side - 1, side, west, false);
    // Cells are split from south-east to north-west if heights 0 and 2 differ by more than half a
    // unit, otherwise from south-west to north-east.
    TrisFromInnerCells(patch.Tris, innerStart, side, std::abs(shape.Heights[0] - shape.Heights[2]) > 0.5f);

    // This needs the complete triangle list, since the stitched strips also shape the normals of
    // the grid's outermost points.
    ReCalculateNormal(patch, innerStart);
    return patch;
}

} // namespace ZEVO::Engine::Terrain
