// The operations of a terrain editor, and the underside.

#include "Engine/Terrain/Tiles/TileMap.h"

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Engine::Terrain {
namespace {

using Offset = std::array<int, 2>;
// Steps, as {east, north}, to the four points that share an edge with a point.
constexpr Offset Sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// Adds the diagonals, which gives the points that share a tile with a point.
constexpr Offset Surroundings[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

} // namespace

void TileMap::Init(int width, int height)
{
    // The edges come before the tiles, because a generated patch takes its outline from the edge
    // vertices.
    Resize(width, height);
    RegenerateEdges(m_ground);
    Regenerate();
}

void TileMap::RequireEditable() const
{
    // An empty edge list stands for both states, not yet built and already released.
    if (m_ground.EastEdges.empty())
        throw std::logic_error("The tile map has not been built, or its build data has been released.");
}

ControlPoint& TileMap::EditPoint(int col, int row)
{
    RequireEditable();
    return m_ground.Points[CheckedPointIndex(col, row)];
}

Tile& TileMap::EditTile(int col, int row)
{
    RequireEditable();
    return m_ground.Tiles[CheckedTileIndex(col, row)];
}

void TileMap::RefreshTilesAround(int col, int row)
{
    UpdateAllTiles(col, row);
    ForEachTileAround(col, row, [&](int tileCol, int tileRow, int) { OnTileEdited(TileIndex(tileCol, tileRow)); });
}

void TileMap::UpdateCtrlPtHight(int col, int row, float height, int tileSetId)
{
    ControlPoint& point = EditPoint(col, row);
    if (tileSetId == -1)
        tileSetId = point.TileSetId;
    // Ids count from 1 and 0 means no tile set. With 2 sets loaded, 2 is kept and 3 falls back to
    // 0.
    point.TileSetId = tileSetId > std::ssize(m_tileSets) ? 0 : tileSetId;
    point.VertexData.Position.y = height;

    // These four edges meet at the point; the last two are stored at its western and southern
    // neighbours. `ReGenerateEdge` skips an edge that leaves the map, so points on the rim need no
    // test here. The patches below read the edge vertices, so the edges must be renewed first.
    ReGenerateEdge(m_ground, col, row, true);
    ReGenerateEdge(m_ground, col, row, false);
    ReGenerateEdge(m_ground, col - 1, row, true);
    ReGenerateEdge(m_ground, col, row - 1, false);
    // A whole height such as 2 takes the inner spline, a fractional one such as 0.5 the ramp
    // spline. For a generated patch the id becomes part of the cache key.
    const int inSplineId = height == std::trunc(height) ? InnerSplineId : RampSplineId;
    ForEachTileAround(col, row,
                      [&](int tileCol, int tileRow, int) { GetMeshPatchData(m_ground, tileCol, tileRow, inSplineId); });
    RefreshTilesAround(col, row);
}

void TileMap::ModifyCpHeight(int col, int row, float height, int tileSetId)
{
    const ControlPoint& point = EditPoint(col, row);
    // Border and ramp points are left alone, since their heights belong to `ChangeCpAsBorder` and
    // `ChangeCpAsRamp`, which call `UpdateCtrlPtHight` directly.
    if (!point.IsBorder && !point.IsRamp && (height != point.Height() || tileSetId != point.TileSetId))
        UpdateCtrlPtHight(col, row, height, tileSetId);
}

void TileMap::ChangeCpAsBorder(int col, int row, bool changeToBorder)
{
    ControlPoint& point = EditPoint(col, row);
    // Past this test the point is off the outer ring, so its eight neighbours exist and are read
    // below without a bounds test.
    if (IsOnOuterRing(col, row) || point.IsBorder == changeToBorder)
        return;
    // The flag is set before the updates, because each of them classifies the tiles around a point
    // by it.
    point.IsBorder = changeToBorder;
    // Neighbours above 0 come down to 0 and lower ones keep their height, whichever way the flag
    // changes.
    for (const auto [east, north] : Surroundings)
        if (PointAt(col + east, row + north).Height() > 0)
            UpdateCtrlPtHight(col + east, row + north, 0);
    UpdateCtrlPtHight(col, row, changeToBorder ? -1 : 0);
}

void TileMap::ChangeCpAsRamp(int col, int row, bool changeToRamp)
{
    ControlPoint& point = EditPoint(col, row);
    if (IsOnOuterRing(col, row) || point.IsRamp == changeToRamp)
        return;
    // The range takes in the point itself as well as its four side neighbours.
    float low = point.Height(), high = low;
    for (const auto [east, north] : Sides) {
        low = std::min(low, PointAt(col + east, row + north).Height());
        high = std::max(high, PointAt(col + east, row + north).Height());
    }
    // A ramp needs a height difference, and one of at most a single level.
    if (high == low || high - low > 1)
        return;

    // Flag and height must be in place before `ApplyRampState`, which derives splines and normals
    // from them. With a low of 0 and a high of 1 the point goes to 0.5; when the flag is cleared
    // it goes back to 0.
    point.IsRamp = changeToRamp;
    point.VertexData.Position.y = std::floor(low) + (changeToRamp ? 0.5f : 0);
    ApplyRampState(col, row);
    // The height is already stored. The call is needed to resample the edges with their new
    // profile and to rebuild the tiles.
    UpdateCtrlPtHight(col, row, point.Height());
}

/// Gives a point's edges the profile, and it and its neighbours the normals, that its ramp flag calls for.
void TileMap::ApplyRampState(int col, int row)
{
    const int spline = PointAt(col, row).IsRamp ? RampSplineId : OuterSplineId;
    UpdateCtrlPtNormalAsRamp(col, row);
    for (const auto [east, north] : Sides) {
        if (!HasPoint(col + east, row + north))
            continue;
        std::vector<EdgeData>& edges = east != 0 ? m_ground.EastEdges : m_ground.NorthEdges;
        // An edge is stored at its western or southern end. For point (3, 2) the western edge lies
        // at (2, 2) and the eastern one at (3, 2) itself.
        EdgeData& edge = edges[PointIndex(col + std::min(east, 0), row + std::min(north, 0))];
        // `SplineId` goes into the patch's cache key and `Profile` selects the curve for sampling.
        // The edge vertices stay as they were until `ReGenerateEdge` runs.
        edge.SplineId = edge.Profile = spline;
        UpdateCtrlPtNormalAsRamp(col + east, row + north);
    }
}

void TileMap::UpdateCtrlPtNormalAsRamp(int col, int row)
{
    ControlPoint& point = EditPoint(col, row);
    // The mean direction of the ground along one axis. The map's last row and column take no part.
    const auto slope = [&](int east, int north, bool ahead) {
        // Each step is normalized before it is added, so a steep side weighs no more than a gentle
        // one.
        const glm::vec3 step = glm::vec3(east, 0, north) * TileSize;
        glm::vec3 sum(0);
        if (ahead)
            sum += Normalized(step + Up * (PointAt(col + east, row + north).Height() - point.Height()));
        if (HasPoint(col - east, row - north))
            sum += Normalized(step + Up * (point.Height() - PointAt(col - east, row - north).Height()));
        return Normalized(sum);
    };
    // North crossed with east points up, so level ground gives `Up`. Points that are not ramps get
    // `Up` whatever their slope.
    point.VertexData.Normal =
        point.IsRamp ? Normalized(glm::cross(slope(0, 1, row < m_height - 2), slope(1, 0, col < m_width - 2))) : Up;
}

void TileMap::ReGenerateRampData()
{
    RequireEditable();
    ForEachPoint([&](int col, int row) {
        if (PointAt(col, row).IsRamp)
            ApplyRampState(col, row);
    });
}

void TileMap::ChangeCpTexture(int col, int row, int textureValue, int channel)
{
    ControlPoint& point = EditPoint(col, row);
    // `at` throws for a channel out of range, before the unchecked indexing below.
    point.TextureValue.at(channel) = textureValue;
    point.TextureVariation[channel] = LockTextureVariation[channel] ? 0 : m_random.Below(7);
    // A value of 1 clears the channels after this one: set on channel 1, it zeroes channel 2 and
    // up.
    if (textureValue == 1)
        std::fill(point.TextureValue.begin() + channel + 1, point.TextureValue.end(), 0);
    RefreshTilesAround(col, row);
}

void TileMap::ChangeTileVariation(int col, int row, int value)
{
    EditTile(col, row).MeshPatchVariation = value;
    // For a tile set's tile this can rewrite the value: with 3 candidates, 5 becomes 2.
    GetMeshPatchData(m_ground, col, row, InnerSplineId);
    OnTileEdited(TileIndex(col, row));
}

void TileMap::ModifyTileClamp(int col, int row)
{
    Tile& tile = EditTile(col, row);
    tile.Clamp = !tile.Clamp;
    // `UseTileSetPatch` reads the flag. A tile whose variation is 0 or below draws its candidate
    // at random again, so its patch can change along with the clamp.
    GetMeshPatchData(m_ground, col, row, InnerSplineId);
    OnTileEdited(TileIndex(col, row));
}

void TileMap::ResetAllTileRotationLayer(int layer)
{
    RequireEditable();
    // Points and tiles each hold a variation, so both lists are cleared.
    for (ControlPoint& point : m_ground.Points)
        point.TextureVariation.at(layer) = 0;
    for (int index = 0; index < std::ssize(m_ground.Tiles); ++index) {
        m_ground.Tiles[index].TextureVariation[layer] = 0;
        OnTileEdited(index);
    }
}

void TileMap::CheckAndPerformRegenerate()
{
    if (!m_isNeedRegenerate)
        return;
    // Cached patches are found by shape and spline ids, so one made under earlier settings such as
    // `SubdivLevel` would be found again.
    m_terrainMeshPatchDict.clear();
    m_borderMeshPatchDict.clear();
    // Ramp data sets the edge profiles, the edges are sampled with them, and the tiles are built
    // last.
    ReGenerateRampData();
    RegenerateEdges(m_ground);
    Regenerate();
    // Cleared last, so the request stays pending if a step throws.
    m_isNeedRegenerate = false;
}

void TileMap::GenerateFI()
{
    RequireEditable();
    // Without a border point no height would be handed out, and the sweep in `GenerateAllFIHights`
    // would not end.
    if (std::ranges::none_of(m_ground.Points, &ControlPoint::IsBorder))
        throw std::runtime_error("An underside hangs from the border, but the map has no border points.");

    // The sheet is built aside and moved in at the end, so an exception leaves the previous
    // underside in place.
    Sheet underside = MakeSheet(RampSplineId);
    GenerateAllFIHights(underside);
    RegenerateEdges(underside);
    ForEachPoint([&](int col, int row) {
        // Points outnumber tiles by one in each direction, hence `HasTile`. The type tested is
        // that of the ground's tile.
        if (!HasTile(col, row) || TileAt(col, row).Type == TileType::Border)
            return;
        GetMeshPatchData(underside, col, row, 0);
        underside.Tiles[TileIndex(col, row)].FacesDown = true;
    });
    m_underside = std::move(underside);
    OnTilesRebuilt(true);
}

/// The border lies at 0 and its neighbours at -1. From there each ring drops by 2, except where noise holds a plateau.
void TileMap::GenerateAllFIHights(Sheet& underside) const
{
    // Assigned heights are 0 or below, so 1 cannot be mistaken for one.
    constexpr float Unassigned = 1;
    const auto heightAt = [&](int col, int row) -> float& {
        return underside.Points[PointIndex(col, row)].VertexData.Position.y;
    };
    int unassigned = 0;
    ForEachPoint([&](int col, int row) {
        const auto isBorder = [&](Offset offset) {
            return HasPoint(col + offset[0], row + offset[1]) && PointAt(col + offset[0], row + offset[1]).IsBorder;
        };
        heightAt(col, row) = isBorder({0, 0}) ? 0 : std::ranges::any_of(Surroundings, isBorder) ? -1 : Unassigned;
        unassigned += heightAt(col, row) == Unassigned;
    });

    // A plateau can grow behind the sweep, so a level is swept until it has handed a height to all its neighbours.
    for (float level = -1; unassigned > 0;) {
        const int before = unassigned;
        ForEachPoint([&](int col, int row) {
            if (heightAt(col, row) != level)
                return;
            // Level -1 hands on -3 in any case. Level -3 hands on -5, or -3 again where the noise
            // is at least 0.75.
            const float value = level == -1 || NoiseAt(col, row) < 0.75f ? level - 2 : level;
            for (const auto [east, north] : Sides) {
                if (HasPoint(col + east, row + north) && heightAt(col + east, row + north) == Unassigned) {
                    heightAt(col + east, row + north) = value;
                    --unassigned;
                }
            }
        });
        // Heights at this level were handed out in full, so the next sweep looks for points 2
        // lower.
        if (unassigned == before)
            level -= 2;
    }
}

} // namespace ZEVO::Engine::Terrain
