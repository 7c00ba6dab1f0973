#pragma once

// What a camera is asked to draw in a frame: the calls and their property blocks. The order of drawing is decided by
// `Graphics::GatherCommands` in CameraRendering.cpp.

#include "Platform/Graphics/Resources/Material.h"
#include "Platform/Graphics/Resources/Mesh.h"

namespace ZEVO::Platform {

class Camera;

/// What to draw, and how. Without a mesh or a material nothing is drawn.
struct DrawCall {
    std::shared_ptr<const Platform::Mesh> Mesh;
    std::shared_ptr<const Platform::Material> Material;
    /// Ignored by instanced draws.
    Mat4 Transform = IdentityMatrix;
    /// Values that go before the material's. They are copied when the call is submitted.
    const PropertyBlock* Properties = nullptr;
    int SubMesh = 0;
    /// Drawn in place of the sub-mesh.
    std::optional<IndexRange> Range;
    /// The value of the shader's macro `PASS`.
    int Pass = 0;
    /// In pixels of the target.
    std::optional<Rect> Scissor;

    // The rest matters only to cameras.

    int Layer = Layers::Default;
    /// Within one render queue, higher orders are drawn later.
    int SortingOrder = 0;
    /// Null for every camera that sees the layer.
    const Camera* OnlyCamera = nullptr;
    bool CastShadows = false;
    bool ReceiveShadows = true;
};

/// A submitted call, with its own copy of all that the caller may reuse.
struct DrawCommand {
    /// Its `Properties` are null and its `Range` is set.
    DrawCall Call;
    /// One per instance.
    std::vector<Mat4> Transforms;
    PropertyBlock Properties;
};

/// Commands in the order of their submission. Their memory is kept for later ones, so steady frames allocate nothing.
class DrawList {
public:
    /// Leaves out a call that would draw nothing.
    void Add(const DrawCall& call, std::span<const Mat4> transforms);
    void Truncate(std::size_t size = 0);

    std::size_t size() const { return m_size; }
    const DrawCommand& operator[](std::size_t index) const { return *m_commands[index]; }

private:
    std::vector<std::unique_ptr<DrawCommand>> m_commands;
    std::size_t m_size = 0;
};

} // namespace ZEVO::Platform
