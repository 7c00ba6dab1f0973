// Decides what a body of water covers, flooding from its pick location, and its mesh: finer at the shore, with depth as
// colour.

#include "Engine/Terrain/Water/WaterMesh.h"

#include "Engine/Terrain/Tiles/TileMap.h"

#include <algorithm>

namespace ZEVO::Engine::Terrain {
namespace {

constexpr int MaxTreeDepth = 3;
// A cell of level n is 1 << n steps wide, so the coarsest, at level 3, spans 8 steps and is
// exactly one tile.
constexpr int StepsPerTile = 1 << MaxTreeDepth;

template <typename T>
class Grid {
public:
    explicit Grid(glm::ivec2 size) : Size(size), m_cells(static_cast<std::size_t>(size.x) * size.y) {}

    // Cells lie column by column: in a grid of size (3, 4), position (1, 2) is at 1 * 4 + 2 = 6.
    // Nothing is checked here, so callers that may step outside ask `Has` first.
    T& operator[](glm::ivec2 at) { return m_cells[static_cast<std::size_t>(at.x) * Size.y + at.y]; }
    bool Has(glm::ivec2 at) const { return at.x >= 0 && at.y >= 0 && at.x < Size.x && at.y < Size.y; }

    template <typename Visit>
    void ForEach(Visit visit)
    {
        for (int x = 0; x < Size.x; ++x)
            for (int z = 0; z < Size.y; ++z)
                visit(glm::ivec2(x, z), (*this)[{x, z}]);
    }

    const glm::ivec2 Size;

private:
    std::vector<T> m_cells;
};

// A grid point of the water. `Depth` is the ground's height above the surface, negative under
// water. `IsValid` says that the flooded area covers the point, `IsUsed` that a triangle needs it,
// and `Id` is its index in the finished mesh, meaningful only for used points.
struct WaterVertex {
    float Depth = 0;
    bool IsValid = false;
    bool IsUsed = false;
    std::uint32_t Id = 0;
};

/// A cell's corners, clockwise. Side i runs from corner i to corner i + 1 and faces `Outward[i]`.
constexpr glm::ivec2 CellCorners[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
// The flood also uses these as its steps to the four neighbouring points.
constexpr glm::ivec2 Outward[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

/// Triangulates a grid of vertices with cells of several sizes, without letting a fine cell's vertex fall inside a
/// coarse cell's edge. Level 0 holds the finest cells.
class QuadTreeMesh {
public:
    // Builds the levels from fine to coarse, since each `Branch` reads the level below, and then
    // walks down from the coarsest. An area of 2 by 2 tiles has 17 by 17 vertices and levels of
    // 16, 8, 4 and 2 cells a side.
    explicit QuadTreeMesh(Grid<WaterVertex>& vertices) : m_vertices(vertices)
    {
        m_levels.reserve(MaxTreeDepth + 1);
        m_levels.emplace_back(vertices.Size - 1).ForEach([&](glm::ivec2 at, Cell& cell) { cell = Leaf(at); });
        for (int level = 1; level <= MaxTreeDepth; ++level)
            m_levels.emplace_back(m_levels.back().Size / 2).ForEach([&](glm::ivec2 at, Cell& cell) {
                cell = Branch(level, at);
            });
        m_levels.back().ForEach([&](glm::ivec2 at, const Cell& cell) {
            if (cell.IsValid)
                UpdateMesh(MaxTreeDepth, at);
        });
    }

    /// Grid positions, three to a triangle.
    std::vector<glm::ivec2> Triangles;

private:
    struct Cell {
        bool IsValid = false;
        bool IsDivide = false;
    };

    Cell Leaf(glm::ivec2 at)
    {
        // Starting from `at` is enough, because it is itself one of the four corners.
        float low = m_vertices[at].Depth, high = low;
        for (const glm::ivec2 corner : CellCorners) {
            const WaterVertex& vertex = m_vertices[at + corner];
            if (!vertex.IsValid)
                return {};
            low = std::min(low, vertex.Depth);
            high = std::max(high, vertex.Depth);
        }
        // The product is not positive when the shore crosses the cell: -0.2 and 0.1 give -0.02, so
        // it is divided, while -0.5 and -0.2 give 0.1. A corner exactly at the surface counts as
        // shore.
        return {true, low * high <= 0};
    }

    // A cell is divided when a child is, but also when a child just across one of its edges is.
    // Fine cells thus spread a little beyond the shore, and sizes change step by step. Coverage
    // goes by whole tiles and no cell is larger than a tile, so the children of a cell are either
    // all valid or all invalid.
    Cell Branch(int level, glm::ivec2 at)
    {
        Cell cell;
        for (int i = 0; i < 4; ++i) {
            cell.IsValid |= m_levels[level - 1][2 * at + CellCorners[i]].IsValid;
            cell.IsDivide |= IsSplitSide(level, at, i);
        }
        return cell;
    }

    // Positions outside the grid count as undivided, so cells at the border can ask about
    // neighbours that do not exist.
    bool IsDivided(int level, glm::ivec2 at) { return m_levels[level].Has(at) && m_levels[level][at].IsDivide; }

    /// Whether a child on either side of the cell's edge is divided.
    bool IsSplitSide(int level, glm::ivec2 at, int side)
    {
        // The two cells that share an edge look at the same four children from opposite sides, so
        // they agree on whether it gets a middle vertex. If they differed, the mesh would crack
        // there.
        return std::ranges::any_of(std::array{side, (side + 1) % 4}, [&](int corner) {
            const glm::ivec2 child = 2 * at + CellCorners[corner];
            return IsDivided(level - 1, child) || IsDivided(level - 1, child + Outward[side]);
        });
    }

    void UpdateMesh(int level, glm::ivec2 at)
    {
        enum Side { Top, Right, Bottom, Left };
        const int size = 1 << level;
        // The index wraps, so side 3 runs from corner 3 back to corner 0. All triangles below keep
        // the clockwise order of the corners.
        const auto corner = [&](int i) { return (at + CellCorners[i % 4]) * size; };
        if (!m_levels[level][at].IsValid)
            return;
        if (level == 0 || !IsDivided(level, at)) {
            AddTriangle(corner(2), corner(0), corner(1));
            AddTriangle(corner(0), corner(2), corner(3));
            return;
        }

        // A fixed order, so that one body always gives one index list: the whole sides, the halves of the split
        // sides, then the divided children from the right-top one.
        const auto child = [&](int i) { return 2 * at + CellCorners[i % 4]; };
        // Only levels from 1 up come here, so `size` is even and both the centre and the side
        // middles fall on grid points. At level 2, cell (1, 0) has its centre at (6, 2).
        const glm::ivec2 centre = at * size + size / 2;
        constexpr std::array Sides{Top, Left, Bottom, Right};
        for (const int side : Sides)
            if (!IsSplitSide(level, at, side))
                AddTriangle(centre, corner(side), corner(side + 1));
        for (const int side : Sides) {
            if (!IsSplitSide(level, at, side))
                continue;
            const glm::ivec2 middle = (corner(side) + corner(side + 1)) / 2;
            // Each half lies in one child's quarter. If that child is divided, its own call below
            // fills the quarter, and a triangle here would overlap it.
            if (!IsDivided(level - 1, child(side + 1)))
                AddTriangle(centre, middle, corner(side + 1));
            if (!IsDivided(level - 1, child(side)))
                AddTriangle(centre, corner(side), middle);
        }
        for (const int i : {1, 0, 3, 2})
            if (IsDivided(level - 1, child(i)))
                UpdateMesh(level - 1, child(i));
    }

    /// Dry triangles are dropped.
    void AddTriangle(glm::ivec2 a, glm::ivec2 b, glm::ivec2 c)
    {
        // One corner at least 0.01 under water keeps the triangle, so the mesh runs on into the
        // ground at the shore: depths -0.2, 0.1 and 0.3 stay, while a lowest depth of -0.005 is
        // dropped.
        if (std::min({m_vertices[a].Depth, m_vertices[b].Depth, m_vertices[c].Depth}) + 0.01f <= 0)
            Triangles.insert(Triangles.end(), {a, b, c});
    }

    Grid<WaterVertex>& m_vertices;
    std::vector<Grid<Cell>> m_levels;
};

float BakeOneVertDepth(glm::vec2 position, float level, const GroundSurface& ground)
{
    // The ray is nudged off the tile's edge. Where there is no ground, as under the border, it counts as lying at -1.
    const std::optional<GroundHit> hit = ground.CastDown(FromGround(position + 0.005f, level + 10), 15);
    // For a miss at level -0.5 this gives -1 + 0.5 = -0.5, which is under water.
    return (hit ? hit->Point.y : -1) - level;
}

} // namespace

// `High` is computed from `Low`, which is declared first and so initialised first. The box starts
// two tiles wide, so it is never empty, even when the pick is dry or off the map and nothing
// floods.
FloodedArea::FloodedArea(const TileMap& map, float level, glm::vec2 pick)
    : Low(ToIndex(pick.x), ToIndex(pick.y)), High(Low + 2), m_level(level),
      m_tileCount(map.MapWidth() - 1, map.MapHeight() - 1), m_usedTiles(map.Tiles().size())
{
    std::vector<bool> flooded(static_cast<std::size_t>(map.MapWidth()) * map.MapHeight());
    // An explicit stack keeps a large flood off the call stack. A point can be pushed by several
    // neighbours; the `flooded` test drops the repeats and ends the loop.
    for (std::vector<glm::ivec2> open{Low}; !open.empty();) {
        const glm::ivec2 point = open.back();
        open.pop_back();
        // `HasPoint` must come first, as it guards both lookups after it. A point exactly at the
        // water level stays dry.
        if (!map.HasPoint(point.x, point.y) || !(level > map.PointAt(point.x, point.y).Height()) ||
            flooded[point.y + map.MapHeight() * point.x])
            continue;
        flooded[point.y + map.MapHeight() * point.x] = true;
        // The box reaches one point past each flooded one, so that all tiles touching it fit.
        // `High` may pass the map's edge, where `Covers` finds no tile.
        Low = glm::min(Low, glm::max(point - 1, 0));
        High = glm::max(High, point + 1);
        for (int i = 0; i < 4; ++i) {
            open.push_back(point + Outward[i]);
            // Subtracting the corners gives the four tiles around the point: (3, 3) touches (3,
            // 2), (2, 2), (2, 3) and (3, 3).
            if (const glm::ivec2 tile = point - CellCorners[i]; map.HasTile(tile.x, tile.y))
                m_usedTiles[map.TileIndex(tile.x, tile.y)] = true;
        }
    }
}

bool FloodedArea::UsesTile(int col, int row) const
{
    // The range test lets `Covers` ask about tiles off the map. The index has to agree with the
    // `TileIndex` used when the tiles were marked.
    return col >= 0 && row >= 0 && col < m_tileCount.x && row < m_tileCount.y && m_usedTiles[row + m_tileCount.y * col];
}

bool FloodedArea::Covers(glm::vec2 position) const
{
    // Off the grid lines both values name the same tile: 2.5 gives 2 and 2. On a line they name
    // the tiles on either side: 2.0 gives 2 and 1.
    const int east = ToIndex(std::floor(position.x)), west = ToIndex(std::ceil(position.x)) - 1;
    const int north = ToIndex(std::floor(position.y)), south = ToIndex(std::ceil(position.y)) - 1;
    return UsesTile(east, north) || UsesTile(west, north) || UsesTile(east, south) || UsesTile(west, south);
}

MeshData GenerateWaterMesh(const FloodedArea& area, const GroundSurface& ground)
{
    // A multiple of 8 on both axes, so the cell grids halve without remainder up to the coarsest
    // level.
    const glm::ivec2 steps = (area.High - area.Low) * StepsPerTile;
    const auto positionOf = [&](glm::ivec2 at) { return glm::vec2(area.Low) + glm::vec2(at) / float{StepsPerTile}; };
    Grid<WaterVertex> vertices(steps + 1);
    vertices.ForEach([&](glm::ivec2 at, WaterVertex& vertex) {
        if (area.Covers(positionOf(at)))
            vertex = {BakeOneVertDepth(positionOf(at), area.Level(), ground), true};
    });

    const QuadTreeMesh tree(vertices);
    for (const glm::ivec2 at : tree.Triangles)
        vertices[at].IsUsed = true;

    MeshData mesh;
    // Numbers are given in grid order and only to used vertices, so triangles share them. The
    // indices can be written only after this pass.
    vertices.ForEach([&](glm::ivec2 at, WaterVertex& vertex) {
        if (!vertex.IsUsed)
            return;
        vertex.Id = static_cast<std::uint32_t>(mesh.Positions.size());
        mesh.Positions.push_back(FromGround(positionOf(at), area.Level()));
        mesh.Normals.push_back(Up);
        mesh.Uvs.push_back(glm::vec2(at) / glm::vec2(steps));
        mesh.Colors.push_back(CalculateColor(vertex.Depth));
    });
    for (const glm::ivec2 at : tree.Triangles)
        mesh.Indices.push_back(vertices[at].Id);
    return mesh;
}

glm::vec4 CalculateColor(float depth)
{
    // Depth -2 gives grey 1 and depth 0 gives 0.5. Alpha goes in steps: 0 above -0.1, 0.3 down to
    // -0.3, and 1 from there on.
    return {glm::vec3((2 - depth) * 0.25f), depth > -0.1f ? 0 : depth > -0.3f ? 0.3f : 1};
}

} // namespace ZEVO::Engine::Terrain
