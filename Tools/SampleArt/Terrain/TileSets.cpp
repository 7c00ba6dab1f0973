// Builds the sample terrain's tile sets (`WriteTileSets`).
//
// A patch is a slope's cross-section swept from one edge of the tile to another. Points on the edges lie exactly on
// the cross-section, so that any two patches of a set meet; those in between stray, which makes the variants.

#include "Engine/Terrain/Geometry/Noise.h"
#include "Engine/Terrain/TerrainAssets.h"
#include "Engine/Terrain/Tiles/GeneratedPatch.h"
#include "Tools/SampleArt/ArtFolder.h"
#include "Tools/SampleArt/Terrain/TerrainArt.h"

#include <numeric>

namespace ZEVO::Tools {
namespace {

using namespace Engine::Terrain;
using Row = std::vector<glm::vec3>;

struct SlopeStyle {
    /// (distance from the low end, height), between the ends (0, 0) and (1, 1).
    std::vector<glm::vec2> Profile;
    int Segments = 3;
    int Variants = 4;
    float Wander = 0;    ///< How far a whole column of points strays across the slope.
    float Roughness = 0; ///< How far single points stray.
    float Softness = 0;  ///< How much normals lean upward, to light the slope like the land around it.
};

/// Corners of the tile, which reaches from 0 to 1 here.
constexpr glm::vec2 SouthWest{0, 0}, SouthEast{1, 0}, NorthEast{1, 1}, NorthWest{0, 1};

/// A shape: the points of its lowest and highest rim, and where the point at `distance` and `along` lies.
struct Sweep {
    std::vector<glm::vec2> Low, High;
    glm::vec2 (*Place)(float distance, float along);
    float Freedom = 1; ///< Less where points that stray would fold a face over.
};

/// Between a quarter circle and its chord, so that a staircase of corners reads as one diagonal shore.
glm::vec2 Bow(float along)
{
    const glm::vec2 chord(1 - along, along);
    return Lerp(chord, glm::normalize(chord), 0.3f);
}

const Sweep Edge{{NorthEast, NorthWest}, {SouthEast, SouthWest}, [](float distance, float along) {
                     return glm::vec2(1 - along, 1 - distance);
                 }};
const Sweep Corner{{SouthEast, NorthEast, NorthWest}, {SouthWest}, [](float distance, float along) {
                       return Bow(along) * (1 - distance);
                   }};
const Sweep Concave{{NorthWest}, {NorthEast, SouthEast, SouthWest}, [](float distance, float along) {
                        return NorthWest + Bow(along) * glm::vec2(1, -1) * distance;
                    }};
const Sweep HalfDiagonal{{SouthEast, NorthWest},
                         {SouthWest},
                         [](float distance, float along) { return glm::vec2(1 - along, along) * (1 - distance); },
                         0.35f};

class PatchBuilder {
public:
    PatchBuilder(const SlopeStyle& style, RandomSequence& random) : m_style(style), m_random(random) {}

    /// `turn` is 1, or -1 for half a turn.
    PatchBuilder& Add(const Sweep& sweep, float turn = 1)
    {
        const std::vector<Row> rows = MakeRows(sweep);
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            Join(rows[i], rows[i + 1], turn);
        return *this;
    }

    PatchBuilder& AddLevelGround()
    {
        Join({FromGround(NorthEast), FromGround(NorthWest)}, {FromGround(SouthEast), FromGround(SouthWest)}, 1);
        return *this;
    }

    MeshData Mesh;

private:
    float Stray(float reach) { return m_random.Between(-reach, reach); }

    std::vector<Row> MakeRows(const Sweep& sweep)
    {
        std::vector<Row> rows(m_style.Profile.size() + 2);
        for (const glm::vec2 point : sweep.Low)
            rows.front().push_back(FromGround(point, 0));
        for (const glm::vec2 point : sweep.High)
            rows.back().push_back(FromGround(point, 1));
        for (int column = 0; column <= m_style.Segments; ++column) {
            const float freedom = column > 0 && column < m_style.Segments ? sweep.Freedom : 0;
            const float along =
                (static_cast<float>(column) + Stray(0.2f) * freedom) / static_cast<float>(m_style.Segments);
            const float wander = Stray(m_style.Wander) * freedom;
            for (std::size_t i = 0; i < m_style.Profile.size(); ++i) {
                const glm::vec2 point = m_style.Profile[i];
                const float distance = point.x + wander + Stray(m_style.Roughness) * freedom;
                const float height = point.y + Stray(m_style.Roughness) * freedom * 16 * point.y * (1 - point.y);
                rows[i + 1].push_back(FromGround(sweep.Place(distance, along), height));
            }
        }
        return rows;
    }

    void Join(const Row& low, const Row& high, float turn)
    {
        Row points = low;
        points.insert(points.end(), high.begin(), high.end());
        std::vector<std::uint32_t> ids(points.size());
        std::iota(ids.begin(), ids.end(), 0);
        const std::span<const std::uint32_t> lowIds(ids.data(), low.size()), highIds(&ids[low.size()], high.size());

        std::vector<std::uint32_t> tris;
        const auto append = [&](const std::vector<std::uint32_t>& more) {
            tris.insert(tris.end(), more.begin(), more.end());
        };
        if (low.size() == high.size()) {
            for (std::size_t i = 0; i + 1 < low.size(); ++i)
                append(TrisFromTwoEdge(highIds.subspan(i, 2), lowIds.subspan(i, 2), true));
        } else {
            append(low.size() > high.size() ? TrisFromTwoEdge(lowIds, highIds, false)
                                            : TrisFromTwoEdge(highIds, lowIds, true));
        }
        for (std::size_t i = 0; i < tris.size(); i += 3)
            AddFace({points[tris[i]], points[tris[i + 1]], points[tris[i + 2]]}, turn);
    }

    /// The tile shader reads a face's own brightness from u, and its height within the slope from v.
    void AddFace(std::array<glm::vec3, 3> corners, float turn)
    {
        const glm::vec3 turning(turn, 1, turn);
        const glm::vec3 normal = Normalized(glm::cross(corners[1] - corners[0], corners[2] - corners[0])) * turning;
        const float brightness = Stray(1);
        for (const glm::vec3 corner : corners) {
            Mesh.Indices.push_back(static_cast<std::uint32_t>(Mesh.Positions.size()));
            Mesh.Positions.push_back((corner - 0.5f) * turning);
            Mesh.Normals.push_back(Normalized(Lerp(normal, Up, m_style.Softness)));
            Mesh.Uvs.emplace_back(brightness, corner.y);
        }
    }

    const SlopeStyle& m_style;
    RandomSequence& m_random;
};

TileSet MakeTileSet(std::string name, const SlopeStyle& style)
{
    TileSet set;
    set.TileSetName = std::move(name);
    RandomSequence random(1);
    set.AddMeshPatch({0, 0, 0, 0}, PatchBuilder(style, random).AddLevelGround().Mesh, false);
    for (int variant = 0; variant < style.Variants; ++variant) {
        set.AddMeshPatch({1, 0, 0, 0}, PatchBuilder(style, random).Add(Corner).Mesh, false);
        set.AddMeshPatch({1, 1, 0, 0}, PatchBuilder(style, random).Add(Edge).Mesh, false);
        set.AddMeshPatch({1, 1, 1, 0}, PatchBuilder(style, random).Add(Concave).Mesh, false);
        set.AddMeshPatch({1, 0, 1, 0}, PatchBuilder(style, random).Add(HalfDiagonal).Add(HalfDiagonal, -1).Mesh, false);
    }
    set.SaveData();
    return set;
}

} // namespace

TileSet MakeCliffSet(bool simple)
{
    const std::vector<glm::vec2> profile{{0.26f, 0.02f}, {0.4f, 0.42f}, {0.48f, 0.86f}, {0.58f, 1}};
    return simple ? MakeTileSet("Simple cliff", {.Profile = profile, .Segments = 1, .Variants = 1})
                  : MakeTileSet("Cliff", {.Profile = profile, .Wander = 0.12f, .Roughness = 0.03f});
}

TileSet MakeBeachSet()
{
    return MakeTileSet("Beach", {.Profile = {{0.22f, 0.42f}, {0.5f, 0.76f}, {0.76f, 0.94f}},
                                 .Wander = 0.09f,
                                 .Roughness = 0.01f,
                                 .Softness = 0.6f});
}

void WriteTileSets(const ArtFolder& folder)
{
    folder.WriteText(TerrainAssets::CliffSet, MakeCliffSet().ToJson());
    folder.WriteText(TerrainAssets::SimpleCliffSet, MakeCliffSet(true).ToJson());
    folder.WriteText(BeachTileSetPath, MakeBeachSet().ToJson());
}

} // namespace ZEVO::Tools
