#pragma once

// Geometry and its channels.

#include "Platform/Scene/MeshCollider.h"

namespace ZEVO::Platform {

struct IndexRange {
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

enum class Topology { Triangles, Lines };

/// Geometry with what shaders need to draw it. A device uploads it when it is first drawn and after `MarkChanged`.
class Mesh : public Geometry {
public:
    static constexpr AssetType Type{"Mesh", &Geometry::Type};

    // Each channel is empty or as long as `Positions`. A shader reads it as the input of the name given here.

    /// Normal
    std::vector<Vec3> Normals;
    /// VertexColor; white when empty.
    std::vector<Color> Colors;
    /// Uv0, with (0, 0) at a texture's lower left corner.
    std::vector<Vec2> Uv0;
    /// Uv1, Uv2, Uv3
    std::vector<Vec4> Uv1, Uv2, Uv3;
    /// BoneIndices, BoneWeights
    std::vector<Vec4> BoneIndices, BoneWeights;

    /// The parts that take a material each; when empty, the whole mesh is one.
    std::vector<IndexRange> SubMeshes;
    Topology Primitives = Topology::Triangles;

    int SubMeshCount() const { return SubMeshes.empty() ? 1 : static_cast<int>(SubMeshes.size()); }
    /// Empty for an index out of range.
    IndexRange SubMesh(int index) const;

    /// Empties every channel, keeping its memory.
    void Clear();
    /// Averages the faces around each vertex, weighted by their area.
    void RecalculateNormals();
    /// Adds a transformed copy of another mesh's triangles, all its sub-meshes as one. A mirrored copy is rewound.
    void Append(const Mesh& other, const Mat4& transform = IdentityMatrix);
    /// Adds a coloured quad, its corners clockwise from the one that shows the lower left of `uv`.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color = Color::White, Rect uv = {0, 0, 1, 1});
    /// Adds a coloured line, and makes this a mesh of lines.
    void AddLine(Vec3 from, Vec3 to, Color color);
};

/// One unit wide and high about the origin, facing -z. The catalogue offers it as "Builtin/Quad".
std::shared_ptr<Mesh> MakeQuad();
/// One unit each way about the origin. The catalogue offers it as "Builtin/Cube".
std::shared_ptr<Mesh> MakeCube();

} // namespace ZEVO::Platform
