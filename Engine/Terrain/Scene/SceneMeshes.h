#pragma once

// Meshes in a scene: the batches that draw a terrain's tiles and props (`StaticBatch`), and editor aids.

#include "Engine/Terrain/Geometry/MeshData.h"
#include "Platform/Graphics/Components/Renderer.h"

namespace ZEVO::Engine::Terrain {

std::shared_ptr<Platform::Mesh> ToMesh(MeshData data);

/// From an object's space to that of `ancestor`, or to the world's when that is null. It takes no inverse, so it also
/// works under a flattened parent.
Platform::Mat4 LocalToAncestor(const Platform::SceneObject& object, const Platform::SceneObject* ancestor);

/// Shows an editor's aid for this frame, unlit and on top of the scene.
void DrawGizmo(Platform::Scene& scene, std::shared_ptr<const Platform::Mesh> mesh, Platform::Color color,
               const Platform::Mat4& transform = Platform::IdentityMatrix);

/// Draws many objects that never move against each other, and that share a material, from one mesh. Each can still be
/// switched off or destroyed on its own, and the whole can be moved and cloned with its root.
class StaticBatch : public Platform::Renderer {
public:
    /// Takes over the visible mesh renderers below `root`, but for those on the layer "dynamic". The batches become
    /// children of `root`.
    static void Combine(Platform::SceneObject& root);

    /// Whether all the objects that it drew have been destroyed.
    bool IsEmpty() const;

    void Submit(Platform::Graphics& graphics, const Platform::Camera& camera) override;
    void Describe(Platform::Fields& fields) override;

private:
    struct Part {
        Platform::Handle<Platform::MeshRenderer> Source;
        Platform::IndexRange Range;

        void Describe(Platform::Fields& fields);
    };

    void Add(Platform::MeshRenderer& source);

    std::shared_ptr<Platform::Mesh> m_mesh;
    std::vector<Part> m_parts;
};

} // namespace ZEVO::Engine::Terrain
