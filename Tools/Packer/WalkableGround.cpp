// Decides where units can walk: gentle, dry ground clear of props (`IsGentle`, `ReadWalkableGround`).

#include "Tools/Packer/WalkableGround.h"

#include "Engine/Terrain/File/ParallelList.h"
#include "Engine/Terrain/Props/PropLayers.h"
#include "Engine/Terrain/Scene/SceneMeshes.h"
#include "Engine/Terrain/TerrainAssets.h"
#include "Engine/Terrain/Tiles/TileMap.h"
#include "Engine/Terrain/Tiles/TileSet.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"

#include <algorithm>

namespace ZEVO::Tools {

using namespace Engine::Terrain;

namespace {

/// The cosine of 40 degrees.
constexpr float MinWalkableNormalY = 0.766f;
/// Units step over what is lower than the one, and duck under what is higher than the other.
constexpr float StepHeight = 0.25f, BodyHeight = 0.75f;

bool IsGentle(const Triangle& face, const TileMap& map)
{
    // The tile under the triangle's centre. With a TileSize of 2 and corners at x = 2, 4 and 4, 10
    // / 6 = 1.67 gives column 1.
    const glm::vec3 tile = glm::floor((face[0] + face[1] + face[2]) / (3 * map.TileSize));
    const int col = ToIndex(tile.x), row = ToIndex(tile.z);
    // The normal's sign depends on the order of the corners, so a face that looks down fails the
    // test. HasTile guards TileAt against a centre where the map has no tile.
    return Normalized(glm::cross(face[1] - face[0], face[2] - face[0])).y >= MinWalkableNormalY ||
           (map.HasTile(col, row) && map.TileAt(col, row).Type == TileType::Ramp);
}

/// One outline for each connected piece of a section, so that an arch blocks only where its pillars stand.
void AddOutlines(const Platform::Mesh& mesh, const glm::mat4& toWorld, float ground, std::vector<Contour>& outlines)
{
    // How far each point is padded, and so also how near two parts count as connected: their boxes
    // touch up to 0.1 apart.
    constexpr float Gap = 0.05f;
    std::vector<glm::vec3> vertices;
    for (const glm::vec3 position : mesh.Positions)
        vertices.push_back(Platform::TransformPoint(toWorld, position));

    // The points of the triangles joined so far, and the box around them with its padding.
    struct Piece {
        AABB Box;
        Contour Points;
    };
    std::vector<Piece> pieces;
    // The bound leaves out an incomplete last triangle.
    for (std::size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        const Triangle face{vertices[mesh.Indices[i]], vertices[mesh.Indices[i + 1]], vertices[mesh.Indices[i + 2]]};
        // The box starts inside out, so that the first `grow` sets it. Only the part of the
        // triangle from 0.25 to 0.75 above the ground counts.
        Piece piece{{glm::vec2(INFINITY), glm::vec2(-INFINITY)},
                    SectionPoints(face, std::array{0u, 1u, 2u}, ground + StepHeight, ground + BodyHeight)};
        const auto grow = [&](glm::vec2 low, glm::vec2 high) {
            piece.Box = {glm::min(piece.Box.LowerBound, low), glm::max(piece.Box.UpperBound, high)};
        };
        // The triangle has no part in that band, as with an arch's top high overhead.
        if (piece.Points.empty())
            continue;
        for (const glm::vec2 point : piece.Points)
            grow(point - Gap, point + Gap);
        // The new piece takes over each earlier one that its box touches, and grows as it goes.
        // With pieces at 0 to 1 and 2 to 3, a triangle from 0.9 to 2.1 joins both into one from 0
        // to 3. A triangle that touches none starts a piece of its own.
        std::erase_if(pieces, [&](const Piece& other) {
            if (!other.Box.Intersects(piece.Box))
                return false;
            grow(other.Box.LowerBound, other.Box.UpperBound);
            piece.Points.insert(piece.Points.end(), other.Points.begin(), other.Points.end());
            return true;
        });
        pieces.push_back(std::move(piece));
    }

    // The padding gives even a thin wall or a single tip an area.
    for (const Piece& piece : pieces) {
        Contour padded;
        for (const glm::vec2 point : piece.Points)
            for (const glm::vec2 offset : {glm::vec2(Gap, 0), {0, Gap}, {-Gap, 0}, {0, -Gap}})
                padded.push_back(point + offset);
        // The hull makes the outline convex, as marking it in the voxel field requires. A single
        // point becomes a diamond 0.1 across.
        outlines.push_back(ConvexHull(padded));
    }
}

void AddObstacles(const File::PropsDataContainer& data, Platform::AssetCatalogue& assets, WalkableGround& ground)
{
    // Paths without an object template still get an entry, a null one, so that the list keeps the
    // indices of `PrefabsPath`.
    std::vector<PropTemplate> templates;
    for (const std::string& path : data.PrefabsPath)
        templates.push_back(
            path.empty() || path.starts_with("sprite://") ? nullptr : assets.Require<Platform::ObjectTemplate>(path));
    PropLayers layers = ReadLayerSettings(data);
    RecordProps(data, templates, layers);

    for (const auto& [id, layer] : layers) {
        for (const PropItem& prop : layer.Props) {
            // Hidden layers, props without a template and tagged props block nothing.
            if (!layer.Display || !prop.SourceTemplate || !prop.PropTag.empty())
                continue;
            // The ray starts 1000 above the prop and is 2000 long, so it finds ground up to 1000
            // above or below it. Heights are measured from that ground and not from the prop's
            // origin. A prop with no ground there blocks nothing.
            const std::optional<GroundHit> foot = ground.Surface.CastDown(prop.Position + Up * 1000.0f, 2000);
            const Platform::SceneObject& root = prop.SourceTemplate->Root;
            // Each renderer's mesh is placed by its own transform within the template and then by
            // the prop's, so parts below the root land where they are shown.
            for (const Platform::MeshRenderer* renderer : root.GetAllInChildren<Platform::MeshRenderer>())
                if (renderer->Mesh && foot)
                    AddOutlines(*renderer->Mesh, prop.Matrix() * LocalToAncestor(renderer->Object(), &root),
                                foot->Point.y, ground.Obstacles);
        }
    }
}

} // namespace

WalkableGround ReadWalkableGround(std::string_view terrainJson, Platform::AssetCatalogue& assets)
{
    const File::TerrainDataContainer terrain = File::ParseTerrain(terrainJson);
    TileMap map;
    for (const std::string& path : TerrainAssets::TileSetPathsOf(terrain))
        map.AddTileSet(*assets.Require<TileSet>(path));
    map.UnWrapAndApplyData(terrain.TileMapData);

    WalkableGround ground{map.BuildSurface()};
    // Filled in the order of the triangles, since the voxel field reads both lists by the same
    // index.
    for (const Triangle& face : ground.Surface.Triangles())
        ground.IsGentle.push_back(IsGentle(face, map));
    // Each water level is paired with the pick location of the same index. Without pick locations
    // no ground counts as flooded.
    if (const auto& water = terrain.WaterData; water && water->PickLocation)
        for (std::size_t i = 0; i < water->WaterLevels.size(); ++i)
            ground.Waters.emplace_back(map, water->WaterLevels[i],
                                       File::EntryOf(*water->PickLocation, i, "PickLocation").ToVector2());
    // Comes after the surface is built, because the props are cast down onto it.
    if (terrain.PropsData)
        AddObstacles(*terrain.PropsData, assets, ground);
    return ground;
}

} // namespace ZEVO::Tools
