// Decides which graph a level uses, how grid cells merge and cuts are taken out (`Navigator::SetCuts`); path and point
// queries go on to PathSearch (the path) and `PolygonGraph::Nearest` (the nearest walkable point).

#include "Platform/Navigation/Navigator.h"

#include "Platform/Navigation/Polygons.h"

#include <algorithm>

namespace ZEVO::Platform::Navigation {
namespace {

std::vector<Polygon> MeshPolygons(const NavigationData& data, std::span<const Polygon> cuts)
{
    std::vector<Polygon> polygons;
    for (const std::vector<Point>& corners : data.Mesh) {
        if (Polygon polygon = ConvexHull(corners); !polygon.empty())
            polygons.push_back(std::move(polygon));
    }
    for (const Polygon& cut : cuts) {
        // Each cut works on what the cuts before it left over, so cuts may overlap. The list
        // starts afresh for each cut and gathers the pieces of all polygons.
        std::vector<Polygon> pieces;
        for (const Polygon& polygon : polygons)
            Subtract(polygon, cut, pieces);
        polygons = std::move(pieces);
    }
    return polygons;
}

// Whole numbers give a cell's corner and halves its centre: with the origin at 10 and cells of
// size 2, column 3 starts at 16 and has its centre at 17.
FinePoint GridPoint(const GridData& grid, double column, double row)
{
    return FinePoint(grid.Origin) + FinePoint{column, row} * grid.CellSize;
}

// A cut closes a cell as a whole, and only if it contains the centre; a mesh polygon is split
// along the cut instead. The work is done on a copy, so that later cuts start from the full grid.
std::vector<bool> OpenCells(const GridData& grid, std::span<const Polygon> cuts)
{
    std::vector<bool> open = grid.Walkable;
    for (int row = 0; row < grid.Height; ++row) {
        for (int column = 0; column < grid.Width; ++column) {
            const FinePoint centre = GridPoint(grid, column + 0.5, row + 0.5);
            if (std::ranges::any_of(cuts, [&](const Polygon& cut) { return Contains(cut, centre); }))
                open[row * grid.Width + column] = false;
        }
    }
    return open;
}

/// Merges open cells into rectangles, so that one search and one smoothing serve both kinds of graph.
std::vector<Polygon> GridPolygons(const GridData& grid, std::span<const Polygon> cuts)
{
    std::vector<bool> open = OpenCells(grid, cuts);
    // A column equal to `Width` gives the end of the row, so a search up to there never runs into
    // the next row.
    const auto cell = [&](int column, int row) { return open.begin() + row * grid.Width + column; };

    std::vector<Polygon> rectangles;
    for (int bottom = 0; bottom < grid.Height; ++bottom) {
        for (int left = 0; left < grid.Width; ++left) {
            // The run of open cells that starts at `left`. It is empty if that cell is closed or
            // already belongs to a rectangle.
            const int right = left + static_cast<int>(std::find(cell(left, bottom), cell(grid.Width, bottom), false) -
                                                      cell(left, bottom));
            if (right == left)
                continue;
            int top = bottom;
            // Grows the run upwards as long as the whole row above is open, and closes what it
            // takes, so no cell lands in two rectangles. In a grid of 3 by 2 cells with only the
            // top right one closed, the bottom row becomes one rectangle and the two cells above
            // it another.
            for (; top < grid.Height && std::count(cell(left, top), cell(right, top), false) == 0; ++top)
                std::fill(cell(left, top), cell(right, top), false);
            // Neighbouring rectangles compute a shared corner from the same column and row, so its
            // coordinates match exactly.
            rectangles.push_back({GridPoint(grid, left, bottom), GridPoint(grid, right, bottom),
                                  GridPoint(grid, right, top), GridPoint(grid, left, top)});
        }
    }
    return rectangles;
}

NavigationData OpenPlane()
{
    constexpr float Far = WorldLimit;
    return {.Mesh = {{{-Far, -Far}, {Far, -Far}, {Far, Far}, {-Far, Far}}}};
}

} // namespace

Navigator::Navigator() : Navigator(OpenPlane(), GraphKind::Mesh) {}

Navigator::Navigator(NavigationData data, GraphKind kind) : m_data(std::move(data)), m_kind(kind)
{
    SetCuts({});
}

// Replaces all earlier cuts: the graph is built anew from `m_data`, which stays as it was, so an
// empty list opens everything again.
void Navigator::SetCuts(std::span<const std::vector<Point>> cuts)
{
    std::vector<Polygon> hulls;
    for (const std::vector<Point>& cut : cuts)
        hulls.push_back(ConvexHull(cut));
    m_graph = PolygonGraph(m_kind == GraphKind::Mesh ? MeshPolygons(m_data, hulls) : GridPolygons(m_data.Grid, hulls));
}

std::optional<Point> Navigator::NearestWalkable(Point point, float maxDistance) const
{
    const auto place = m_graph.Nearest(FinePoint(point), maxDistance);
    return place ? std::optional(Point(place->Position)) : std::nullopt;
}

bool Navigator::FindPath(Point start, Point end, float snapDistance, std::vector<Point>& path)
{
    const auto from = m_graph.Nearest(FinePoint(start), snapDistance);
    const auto to = m_graph.Nearest(FinePoint(end), snapDistance);
    // If either end has no walkable point within `snapDistance`, the search does not run and
    // `path` keeps its content.
    return from && to && m_search.Find(m_graph, *from, *to, path);
}

} // namespace ZEVO::Platform::Navigation
