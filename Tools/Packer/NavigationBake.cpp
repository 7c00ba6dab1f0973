// Bakes `Pathfinding.bytes` from the walkable ground: a voxel field, then the mesh and the grid (`BakeNavigation`).
// What is walkable is decided in WalkableGround.cpp.

#include "Tools/Packer/NavigationBake.h"

#include "Engine/Presentation/Renderers/RendererAssetTypes.h"
#include "Engine/Terrain/Geometry/Vectors.h"
#include "Engine/Terrain/TerrainIo.h"
#include "Platform/Core/Directories.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Tools/Packer/WalkableGround.h"

#include <recastnavigation/Recast.h>

#include <algorithm>

namespace ZEVO::Tools {

using namespace Engine::Terrain;
namespace Navigation = Platform::Navigation;

namespace {

// In world units a body has a radius of 2 * 0.125 = 0.25 and a height of 15 * 0.05 = 0.75, and
// climbs 9 * 0.05 = 0.45. Changing a cell size changes these too, unless the counts are adjusted.
constexpr float CellSize = 0.125f, CellHeight = 0.05f;
// The rest is in cells.
constexpr int BodyRadius = 2, BodyHeight = 15, MaxClimb = 9;
// A grid cell is 4 * 0.125 = 0.5 wide.
constexpr int CellsPerGridCell = 4;
// Allows 4096 * 0.125 = 512 units across and 4096 * 0.05 = 204.8 units up.
constexpr int MaxSide = 4096;
// Islands smaller than this are dropped: 64 cells of 0.125 by 0.125 cover one square unit.
constexpr int MinRegionArea = 64;
constexpr int MaxPolygonCorners = 6;

// Recast's objects must be released by Recast's own functions, so each pointer carries the one
// that fits.
template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Recast's build steps report failure by returning false. The exception made of it gets the
// terrain file's name in BakeNavigationFile.
void Check(bool succeeded, const char* step)
{
    if (!succeeded)
        throw std::runtime_error(std::string("The navigation bake failed to ") + step + ".");
}

/// The ground as columns of cells, from which both graphs are made.
class VoxelGround {
public:
    explicit VoxelGround(const WalkableGround& ground)
    {
        // The order matters. Water and props are taken out before the erosion, so that a body's
        // radius is kept from shores and props as well as from the ground's edges. Regions come
        // last, and both graphs rely on their numbers.
        Rasterize(ground);
        BlockWater(ground.Waters);
        for (const Contour& outline : ground.Obstacles)
            Block(outline);
        Check(rcErodeWalkableArea(&m_context, BodyRadius, *m_field), "leave room for a body");
        Check(rcBuildDistanceField(&m_context, *m_field) && rcBuildRegions(&m_context, *m_field, 0, MinRegionArea, 400),
              "find regions");
    }

    std::vector<std::vector<Navigation::Point>> MakeMesh()
    {
        const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
        const Owned<rcPolyMesh> mesh(rcAllocPolyMesh(), rcFreePolyMesh);
        Check(rcBuildContours(&m_context, *m_field, 1.1f, 0, *contours), "trace outlines");
        // Where nothing is walkable there are no outlines, and the mesh is left without polygons.
        Check(contours->nconts == 0 || rcBuildPolyMesh(&m_context, *contours, MaxPolygonCorners, *mesh),
              "make polygons");

        // Each polygon takes 2 * MaxPolygonCorners entries, its corners and then its neighbours,
        // so only the first half is read. Unused corners hold RC_MESH_NULL_IDX. Vertices are x, y,
        // z in cells, and the height is left out.
        std::vector<std::vector<Navigation::Point>> polygons(mesh->npolys);
        for (int i = 0; i < mesh->npolys; ++i)
            for (const unsigned short corner : std::span(&mesh->polys[i * 2 * MaxPolygonCorners], MaxPolygonCorners))
                if (corner != RC_MESH_NULL_IDX)
                    polygons[i].push_back(PointAt(mesh->verts[corner * 3], mesh->verts[corner * 3 + 2]));
        return polygons;
    }

    /// A cell is open only if all of it is, so that no wall is too thin for the grid.
    Navigation::GridData MakeGrid() const
    {
        // Rasterize makes the field a whole number of units wide, 8 cells each, so the division
        // leaves no cells over: 10 units are 80 cells, or 20 grid cells.
        Navigation::GridData grid{PointAt(0, 0), CellSize * CellsPerGridCell, m_field->width / CellsPerGridCell,
                                  m_field->height / CellsPerGridCell};
        // Every grid cell starts open, and a single field cell without a region closes it. Field
        // cell x = 7, z = 5 belongs to column 1 of row 1.
        grid.Walkable.assign(static_cast<std::size_t>(grid.Width) * grid.Height, true);
        for (int z = 0; z < grid.Height * CellsPerGridCell; ++z)
            for (int x = 0; x < grid.Width * CellsPerGridCell; ++x)
                if (std::ranges::none_of(SpansAt(x, z), [](const rcCompactSpan& span) { return span.reg != 0; }))
                    grid.Walkable[z / CellsPerGridCell * grid.Width + x / CellsPerGridCell] = false;
        return grid;
    }

private:
    Navigation::Point PointAt(float x, float z) const
    {
        // The point's second coordinate is the world's z.
        return {m_field->bmin[0] + x * CellSize, m_field->bmin[2] + z * CellSize};
    }

    std::span<const rcCompactSpan> SpansAt(int x, int z) const
    {
        // A column holds several spans where floors lie above each other, and none where there is
        // no walkable surface.
        const rcCompactCell& cell = m_field->cells[x + z * m_field->width];
        return {m_field->spans + cell.index, cell.count};
    }

    void Rasterize(const WalkableGround& ground)
    {
        // The first face is read unasked, so the surface must not be empty. BakeNavigation sees to
        // that.
        const std::vector<Triangle>& faces = ground.Surface.Triangles();
        Platform::Bounds bounds{faces[0][0], faces[0][0]};
        for (const Triangle& face : faces)
            for (const glm::vec3 corner : face)
                bounds.Include(corner);
        // Rounding outwards and adding a unit leaves a margin around the ground on all sides.
        const glm::vec3 low = glm::floor(bounds.Min) - Up, high = glm::ceil(bounds.Max) + Up;
        const glm::vec3 cells = (high - low) / glm::vec3(CellSize, CellHeight, CellSize);
        // Tested before the sizes become integers and memory is taken. Written as a negated <=, it
        // also refuses a NaN that std::max hands on, which a plain > would let through.
        if (!(std::max({cells.x, cells.y, cells.z}) <= MaxSide))
            throw std::runtime_error("The terrain is too large to bake navigation data for.");

        const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
        Check(rcCreateHeightfield(&m_context, *solid, ToIndex(cells.x), ToIndex(cells.z), &low.x, &high.x, CellSize,
                                  CellHeight),
              "make room");
        // Steep faces are drawn too, as ground that can't be walked, so that they still take up
        // room above and below other floors.
        for (std::size_t i = 0; i < faces.size(); ++i)
            rcRasterizeTriangle(&m_context, &faces[i][0].x, &faces[i][1].x, &faces[i][2].x,
                                ground.IsGentle[i] ? RC_WALKABLE_AREA : RC_NULL_AREA, *solid, 0);
        // Neighbouring cells are linked only where 15 cells of headroom remain between them and
        // the step is at most 9 cells.
        Check(rcBuildCompactHeightfield(&m_context, BodyHeight, MaxClimb, *solid, *m_field), "find the surface");
    }

    void BlockWater(const std::vector<FloodedArea>& waters)
    {
        // Water is judged for each span, so a bridge above the level stays open while the bed
        // below it is closed. A span's height is rounded up to a whole cell, hence the one taken
        // off: 21 counts as 20 * 0.05 = 1 unit above the field's bottom.
        for (int z = 0; z < m_field->height; ++z) {
            for (int x = 0; x < m_field->width; ++x) {
                const Navigation::Point centre = PointAt(x + 0.5f, z + 0.5f);
                for (const rcCompactSpan& span : SpansAt(x, z))
                    for (const FloodedArea& water : waters)
                        if (m_field->bmin[1] + (span.y - 1) * CellHeight < water.Level() &&
                            water.Covers({centre.X, centre.Y}))
                            m_field->areas[&span - m_field->spans] = RC_NULL_AREA;
            }
        }
    }

    // The outline must be convex and have at least one corner. It blocks the field's full height,
    // so a prop closes every floor above and below it as well.
    void Block(const Contour& outline)
    {
        std::vector<glm::vec3> corners;
        for (const glm::vec2 corner : outline)
            corners.push_back(FromGround(corner));
        rcMarkConvexPolyArea(&m_context, &corners[0].x, static_cast<int>(corners.size()), m_field->bmin[1],
                             m_field->bmax[1], RC_NULL_AREA, *m_field);
    }

    rcContext m_context{false};
    Owned<rcCompactHeightfield> m_field{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
};

} // namespace

Navigation::NavigationData BakeNavigation(std::string_view terrainJson, const Platform::Path& levelFolder)
{
    Platform::AssetCatalogue assets;
    Platform::AddGraphicsAssetTypes(assets);
    Engine::Presentation::AddRendererAssetTypes(assets);
    AddTerrainAssetTypes(assets);
    // The level's folder is mounted after the built content, and so comes first when an asset is
    // looked up.
    assets.Mount(Platform::ContentDirectory());
    assets.Mount(levelFolder);

    const WalkableGround ground = ReadWalkableGround(terrainJson, assets);
    if (ground.Surface.Triangles().empty())
        return {};
    VoxelGround voxels(ground);
    return {voxels.MakeMesh(), voxels.MakeGrid()};
}

} // namespace ZEVO::Tools
