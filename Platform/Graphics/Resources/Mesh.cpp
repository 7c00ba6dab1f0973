// Builds meshes: sub-meshes, normals, appended meshes, quads and lines, and the built-in quad and cube.

#include "Platform/Graphics/Resources/Mesh.h"

namespace ZEVO::Platform {

namespace {

/// Where only one of two meshes has a channel, the other's vertices get `fill`.
template <typename T>
void AppendChannel(std::vector<T>& to, const std::vector<T>& from, std::size_t before, std::size_t after, T fill = {})
{
    if (to.empty() && from.empty())
        return;
    // Brings a missing channel up to the old vertex count first, so the copied values line up with
    // the new vertices. With 4 vertices on each side and only `from` filled, this makes 4 fills
    // and then 4 copies; with only `to` filled, the last resize adds the 4 fills.
    to.resize(before, fill);
    to.insert(to.end(), from.begin(), from.end());
    to.resize(after, fill);
}

} // namespace

IndexRange Mesh::SubMesh(int index) const
{
    // Without sub-meshes the count is 1, so index 0 passes and yields the whole index list.
    if (index < 0 || index >= SubMeshCount())
        return {};
    return SubMeshes.empty() ? IndexRange{0, static_cast<std::uint32_t>(Indices.size())} : SubMeshes[index];
}

void Mesh::Clear()
{
    const auto clear = [](auto&... channels) { (channels.clear(), ...); };
    clear(Positions, Indices, Normals, Colors, Uv0, Uv1, Uv2, Uv3, BoneIndices, BoneWeights, SubMeshes);
    MarkChanged();
}

void Mesh::RecalculateNormals()
{
    Normals.assign(Positions.size(), Vec3(0));
    // The bound skips an incomplete last triangle: of 7 indices, the first 6 are used.
    for (std::size_t i = 0; i + 2 < Indices.size(); i += 3) {
        // `at` throws for an index beyond the positions. Normals has the same length, so the
        // unchecked access below stays in range.
        const Vec3 a = Positions.at(Indices[i]);
        // The cross product is left unnormalised because its length is twice the triangle's area,
        // which gives larger faces more weight.
        const Vec3 face = glm::cross(Positions.at(Indices[i + 1]) - a, Positions.at(Indices[i + 2]) - a);
        for (std::size_t k = 0; k < 3; ++k)
            Normals[Indices[i + k]] += face;
    }
    for (Vec3& normal : Normals)
        normal = Normalized(normal);
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const Mat4& transform)
{
    // Taken before the positions grow, since it is both the old length of each channel and the
    // offset for the new indices.
    const std::size_t before = Positions.size();
    const std::size_t after = before + other.Positions.size();
    for (const Vec3& position : other.Positions)
        Positions.push_back(TransformPoint(transform, position));
    AppendChannel(Normals, other.Normals, before, after);
    AppendChannel(Colors, other.Colors, before, after, Color::White);
    AppendChannel(Uv0, other.Uv0, before, after);
    for (const auto channel : {&Mesh::Uv1, &Mesh::Uv2, &Mesh::Uv3, &Mesh::BoneIndices, &Mesh::BoneWeights})
        AppendChannel(this->*channel, other.*channel, before, after);

    // Multiplying from the left by the inverse applies its transpose, which keeps normals
    // perpendicular to surfaces under uneven scale. With x doubled, (1, 1, 0) becomes (0.5, 1, 0)
    // before it is normalised.
    const Mat4 inverse = Inverse(transform);
    for (std::size_t i = before; i < Normals.size(); ++i)
        Normals[i] = Normalized(Vec4(Normals[i], 0) * inverse);

    // Mirroring turns the winding around, so corners 1 and 2 swap places and each triangle still
    // faces outwards.
    const bool mirrored = IsMirroring(transform);
    for (std::size_t i = 0; i + 2 < other.Indices.size(); i += 3) {
        for (const std::size_t corner : {0, mirrored ? 2 : 1, mirrored ? 1 : 2})
            Indices.push_back(other.Indices[i + corner] + static_cast<std::uint32_t>(before));
    }
    MarkChanged();
}

void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Rect uv)
{
    const auto first = static_cast<std::uint32_t>(Positions.size());
    Positions.insert(Positions.end(), {a, b, c, d});
    Colors.insert(Colors.end(), 4, color);
    Uv0.insert(Uv0.end(), {uv.Min(), Vec2(uv.X, uv.Max().y), uv.Max(), Vec2(uv.Max().x, uv.Y)});
    // Two triangles share the diagonal from a to c. With 4 vertices already present they are 4, 5,
    // 6 and 4, 6, 7.
    Indices.insert(Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    MarkChanged();
}

void Mesh::AddLine(Vec3 from, Vec3 to, Color color)
{
    const auto first = static_cast<std::uint32_t>(Positions.size());
    Primitives = Topology::Lines;
    Positions.insert(Positions.end(), {from, to});
    Colors.insert(Colors.end(), 2, color);
    Indices.insert(Indices.end(), {first, first + 1});
    MarkChanged();
}

std::shared_ptr<Mesh> MakeQuad()
{
    auto quad = std::make_shared<Mesh>();
    quad->AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    // AddQuad writes no normals, so they are worked out here. The clockwise corners give (0, 0,
    // -1) at all four.
    quad->RecalculateNormals();
    return quad;
}

std::shared_ptr<Mesh> MakeCube()
{
    const std::shared_ptr<Mesh> side = MakeQuad();
    auto cube = std::make_shared<Mesh>();
    // Each side moves half a unit against its inward direction. The sides share no vertices, so
    // the cube has 24, and each face keeps its own flat normal.
    for (const Vec3 inward : {Axis::Forward, -Axis::Forward, Axis::Right, -Axis::Right, Axis::Up, -Axis::Up})
        cube->Append(*side, Compose(inward * -0.5f, LookRotation(inward)));
    return cube;
}

} // namespace ZEVO::Platform
