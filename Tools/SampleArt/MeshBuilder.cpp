// Builds flat-shaded meshes from boxes, cylinders and other solids.

#include "Tools/SampleArt/MeshBuilder.h"

#include "Tools/SampleArt/Palette.h"

namespace ZEVO::Tools {
namespace {

/// Clockwise as seen from above.
std::vector<Vec3> Ring(Vec2 radiusAndHeight, int sides, float phase = 0.5f)
{
    std::vector<Vec3> corners;
    for (int i = 0; i < sides; ++i) {
        // `phase` turns the ring by a share of one step: with six sides, 0.5 puts the corners at
        // 30, 90, 150 degrees and so on, and 0 puts them at 0, 60, 120.
        const float degrees = 360 * (static_cast<float>(i) + phase) / static_cast<float>(sides);
        corners.push_back(Platform::AngleAxis(degrees, Platform::Axis::Up) *
                          Vec3(0, radiusAndHeight.y, radiusAndHeight.x));
    }
    return corners;
}

} // namespace

MeshBuilder& MeshBuilder::At(Vec3 position, Vec3 turn, Vec3 scale)
{
    // Replaces the earlier placement rather than adding to it, so each call is measured from the
    // mesh's own origin.
    m_placement = Platform::Compose(position, Platform::FromEuler(turn), scale);
    return *this;
}

MeshBuilder& MeshBuilder::Polygon(std::span<const Vec3> corners, Color color)
{
    Platform::Mesh face;
    Vec3 normal{};
    // A fan from the first corner, which suits convex faces. Triangles with next to no area are
    // dropped, so a ring of radius 0 leaves no cap, and a four-sided face that touches it keeps
    // one triangle.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        const Vec3 area = glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
        if (glm::length(area) > 1e-8f)
            face.Indices.insert(face.Indices.end(), {0, i, i + 1});
        normal += area;
    }
    // Leaving here draws no random number, so a face that vanishes does not shift the shades of
    // those that follow.
    if (face.Indices.empty())
        return *this;
    face.Positions.assign(corners.begin(), corners.end());
    face.Normals.assign(corners.size(), glm::normalize(normal));
    // One shade for all corners keeps the face flat; each face gets its own copies of the corners,
    // as neighbours differ in normal and shade.
    face.Colors.assign(corners.size(), Palette::Shade(color, Random.Between(1 - Mottle, 1 + Mottle)));
    m_mesh.Append(face, m_placement);
    return *this;
}

void MeshBuilder::Bands(const std::vector<std::vector<Vec3>>& rings, Color color, bool triangulate)
{
    // Rings run clockwise from above, so the bottom one is reversed to face down, while the top
    // one is used as it is. The rings must all have the same number of corners, since one index
    // serves both `low` and `high`.
    Polygon(std::vector<Vec3>(rings.front().rbegin(), rings.front().rend()), color);
    for (std::size_t level = 0; level + 1 < rings.size(); ++level) {
        const std::vector<Vec3>&low = rings[level], &high = rings[level + 1];
        for (std::size_t i = 0; i < low.size(); ++i) {
            const std::size_t next = (i + 1) % low.size();
            // With the upper ring turned by half a step, `high[i]` lies between `low[i]` and
            // `low[next]`, and the four corners need not share a plane, so they are split into two
            // triangles.
            if (triangulate)
                Polygon(std::array{low[i], low[next], high[i]}, color)
                    .Polygon(std::array{low[next], high[next], high[i]}, color);
            else
                Polygon(std::array{low[i], low[next], high[next], high[i]}, color);
        }
    }
    Polygon(rings.back(), color);
}

MeshBuilder& MeshBuilder::Box(Vec3 size, Color color)
{
    const auto level = [x = size.x / 2, z = size.z / 2](float y) {
        return std::vector<Vec3>{{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}};
    };
    Bands({level(0), level(size.y)}, color, false);
    return *this;
}

MeshBuilder& MeshBuilder::Lathe(std::initializer_list<Vec2> profile, Color color, int sides)
{
    std::vector<std::vector<Vec3>> rings;
    for (const Vec2 point : profile)
        rings.push_back(Ring(point, sides));
    Bands(rings, color, false);
    return *this;
}

MeshBuilder& MeshBuilder::Cone(float bottomRadius, float topRadius, float height, Color color, int sides)
{
    return Lathe({{bottomRadius, 0}, {topRadius, height}}, color, sides);
}

MeshBuilder& MeshBuilder::Blob(Vec3 radii, Color color, float roughness)
{
    constexpr Vec2 Profile[] = {{0, -1}, {0.72f, -0.66f}, {1, 0}, {0.72f, 0.64f}, {0, 0.95f}};
    std::vector<std::vector<Vec3>> rings;
    for (const Vec2 point : Profile) {
        // Each ring is turned by half a step, so that the faces between two are near-equal triangles.
        std::vector<Vec3> ring = Ring(point, 6, 0.5f * static_cast<float>(rings.size()));
        // Corners at the poles have radius 0 and stay unscattered; otherwise they would part from
        // one another and open the tip.
        for (Vec3& corner : ring)
            corner *= radii * (point.x > 0 ? Random.Between(1 - roughness, 1 + roughness) : 1);
        rings.push_back(std::move(ring));
    }
    Bands(rings, color, true);
    return *this;
}

} // namespace ZEVO::Tools
