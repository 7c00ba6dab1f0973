// Cuts, clamps and mirrors tile patches so that they fit their corners; see MeshDataGenerator.h. A point on a profile
// spline between two vertices is flipped when the span runs downward (a flat one along z when z falls, along x when x
// grows) xor reversed; its height follows the profile's z, its position the profile's x, and a flat span blends the
// two normals. A shape's x-mirror has the heights c1, c0, c3, c2 and the splines sp2, sp1, sp0, sp3. Reflecting at a
// height keeps the points at or above it, cuts the triangles that cross it, mirrors the kept points to
// height - (y - height) x bottom scale and copies the triangles with their first two indices swapped.

#include "Engine/Terrain/Tiles/MeshDataGenerator.h"

#include "Engine/Terrain/Geometry/ProfileSpline.h"

#include <map>

namespace ZEVO::Engine::Terrain {

Vertex Vertex::Lerp(const Vertex& from, const Vertex& to, float t)
{
    return {Terrain::Lerp(from.Position, to.Position, t), Normalized(Terrain::Lerp(from.Normal, to.Normal, t))};
}

TileInfo TileInfo::Rotation(int phase) const
{
    if (phase < 0 || phase > 3)
        return {};
    TileInfo turned = *this;
    for (int i = 0; i < 4; ++i) {
        turned.Heights[i] = Heights[(i + phase) % 4];
        turned.Splines[i] = Splines[(i + phase) % 4];
    }
    return turned;
}

namespace MeshDataGenerator {
namespace {

/// Builds the part of a patch that lies on or above a horizontal plane. Kept points come first, cut points after them.
class UpperPart {
public:
    UpperPart(const MeshPatch& source, float height) : m_source(source), m_height(height)
    {
        for (std::uint32_t i = 0; i < source.Points.size(); ++i) {
            m_newIndex.push_back(static_cast<std::uint32_t>(Patch.Points.size()));
            if (IsAbove(i))
                Append(i, i, 0, source.Normals[i]);
        }
        KeptCount = static_cast<std::uint32_t>(Patch.Points.size());
        for (std::size_t i = 0; i + 2 < source.Tris.size(); i += 3)
            AddTriangle({source.Tris[i], source.Tris[i + 1], source.Tris[i + 2]});
    }

    MeshPatch Patch;
    std::uint32_t KeptCount = 0;

private:
    bool IsAbove(std::uint32_t point) const { return m_source.Points[point].y >= m_height; }

    void Append(std::uint32_t from, std::uint32_t to, float t, glm::vec3 normal)
    {
        Patch.Points.push_back(Lerp(m_source.Points[from], m_source.Points[to], t));
        Patch.Normals.push_back(normal);
        if (!m_source.Uv2s.empty())
            Patch.Uv2s.push_back(Lerp(m_source.Uv2s[from], m_source.Uv2s[to], t));
    }

    std::uint32_t CutPoint(std::uint32_t from, std::uint32_t to)
    {
        const auto [cut, isNew] = m_cuts.try_emplace({from, to}, static_cast<std::uint32_t>(Patch.Points.size()));
        if (isNew) {
            const float t = (m_source.Points[from].y - m_height) / (m_source.Points[from].y - m_source.Points[to].y);
            const glm::vec3 normal = Normalized(Lerp(m_source.Normals[from], m_source.Normals[to], t));
            Append(from, to, t, Normalized(glm::vec3(normal.x, 0, normal.z)));
        }
        return cut->second;
    }

    void AddTriangle(std::array<std::uint32_t, 3> corners)
    {
        std::array<std::uint32_t, 3> cuts{};
        int leaving = -1;
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t from = corners[i], to = corners[(i + 1) % 3];
            if (IsAbove(from) != IsAbove(to))
                cuts[i] = CutPoint(from, to);
            if (IsAbove(from) && !IsAbove(to))
                leaving = i;
        }

        const auto kept = [&](int corner) { return m_newIndex[corners[corner]]; };
        std::vector<std::uint32_t>& tris = Patch.Tris;
        if (leaving < 0) {
            if (IsAbove(corners[0]))
                tris.insert(tris.end(), {kept(0), kept(1), kept(2)});
            return;
        }
        const int next = (leaving + 1) % 3, last = (leaving + 2) % 3;
        if (IsAbove(corners[last]))
            tris.insert(tris.end(), {kept(leaving), cuts[leaving], cuts[next], kept(leaving), cuts[next], kept(last)});
        else
            tris.insert(tris.end(), {kept(leaving), cuts[leaving], cuts[last]});
    }

    const MeshPatch& m_source;
    float m_height;
    std::vector<std::uint32_t> m_newIndex;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> m_cuts;
};

} // namespace

Vertex GetVertexFromSpline(const Vertex& start, const Vertex& end, float t, const ProfileSpline& spline, float tileSize,
                           bool reverse)
{
    const glm::vec3 from = start.Position, to = end.Position, span = to - from;
    const bool alongZ = std::abs(span.x) < std::abs(span.z);
    const bool downward = span.y != 0 ? span.y < 0 : alongZ ? span.z < 0 : span.x > 0;
    const bool flip = downward != reverse;

    const float s = flip ? 1 - t : t;
    const glm::vec3 profile = spline.Point(s);
    const glm::vec3 progress = flip ? 1.0f - profile : profile;
    Vertex result;
    result.Position = {Lerp(from.x, to.x, alongZ ? t : progress.x), Lerp(from.y, to.y, progress.z),
                       Lerp(from.z, to.z, alongZ ? progress.x : t)};
    if (span.y == 0) {
        result.Normal = Lerp(start.Normal, end.Normal, spline.Point(t).x);
        return result;
    }

    const glm::vec3 tangent = spline.Tangent(reverse ? t : s);
    const float run = tangent.x * tileSize;
    const float rise = ((alongZ ? span.z : span.x) > 0 ? span.y : -span.y) * (reverse ? tangent.y : tangent.z);
    result.Normal = Normalized(alongZ ? glm::vec3(0, run, -rise) : glm::vec3(-rise, run, 0));
    return result;
}

TileInfo MirrorPatchInfo(const TileInfo& source)
{
    TileInfo mirrored = source;
    mirrored.Heights = {source.Heights[1], source.Heights[0], source.Heights[3], source.Heights[2]};
    std::swap(mirrored.Splines[0], mirrored.Splines[2]);
    return mirrored;
}

MeshPatch MirrorMeshPatch(const MeshPatch& source)
{
    constexpr glm::vec3 Mirror(-1, 1, 1);
    MeshPatch patch = source;
    patch.Uvs.clear();
    for (glm::vec3& point : patch.Points)
        point *= Mirror;
    for (glm::vec3& normal : patch.Normals)
        normal = Normalized(normal * Mirror);
    for (std::size_t i = 0; i + 2 < patch.Tris.size(); i += 3)
        std::swap(patch.Tris[i + 1], patch.Tris[i + 2]);
    return patch;
}

MeshPatch ClampMesh(const MeshPatch& source)
{
    MeshPatch patch = source;
    patch.Uvs.clear();
    for (std::size_t i = 0; i < patch.Points.size(); ++i) {
        if (patch.Points[i].y > 1) {
            patch.Points[i].y = 1;
            patch.Normals[i] = Up;
        }
    }
    return patch;
}

MeshPatch ReflectMeshAtHight(const MeshPatch& source, float height, float bottomScale)
{
    UpperPart upper(source, height);
    MeshPatch patch = std::move(upper.Patch);
    const auto mirrorStart = static_cast<std::uint32_t>(patch.Points.size());
    for (std::uint32_t i = 0; i < upper.KeptCount; ++i) {
        const glm::vec3 point = patch.Points[i];
        patch.Points.emplace_back(point.x, height - (point.y - height) * bottomScale, point.z);
        patch.Normals.push_back(Normalized(patch.Normals[i] * glm::vec3(1, -bottomScale, 1)));
        if (!patch.Uv2s.empty())
            patch.Uv2s.push_back(patch.Uv2s[i]);
    }

    // Cut points lie on the plane, so both halves share them.
    const auto mirrored = [&](std::size_t slot) {
        return patch.Tris[slot] + (patch.Tris[slot] < upper.KeptCount ? mirrorStart : 0);
    };
    for (std::size_t i = 0, count = patch.Tris.size(); i < count; i += 3)
        patch.Tris.insert(patch.Tris.end(), {mirrored(i + 1), mirrored(i), mirrored(i + 2)});
    return patch;
}

} // namespace MeshDataGenerator
} // namespace ZEVO::Engine::Terrain
