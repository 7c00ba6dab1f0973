#pragma once

#include "Engine/Presentation/Renderers/Framework/RenderTypes.h"

namespace ZEVO::Engine::Presentation {

/// The render setting that makes every renderer draw as on a device without instancing, stored as 1 or 0.
inline constexpr std::string_view NoInstancingKey = "settings_no_instancing";

/// Whether renderers draw a package of instances in one instanced call. Every device that the engine opens can
/// instance, so only the stored setting turns it off; a scene without `Preferences` instances.
bool UseInstancing(Platform::Scene& scene);
void SetUseInstancing(Platform::Scene& scene, bool enabled);

/// The colour that names a quad of a master mesh: red (index div 256) / 256, green (index mod 256) / 256, blue and
/// alpha 1. Shaders read the index back from the vertex colour.
Color EncodeIntToColor(int index);

/// What takes the place of instancing: `copies` copies of `quad` in one mesh, copy k with the vertices 4k onwards, the
/// triangles 6k onwards and every vertex colour `EncodeIntToColor(k)`. A shader compiled with the keyword "Scripted"
/// and without "INSTANCING_ON" finds instance k in its arrays, "worldMatrix" among them, and leaves out the quads from
/// "unitCount" on.
MeshPtr MakeMasterMesh(const Platform::Mesh& quad, int copies);

/// How a renderer without instancing draws a package: its master mesh once. The shader places the quads; the draw
/// takes the matrix of the package's first instance, so that it is sorted among the transparent draws as the
/// instanced call would be.
struct MasterMeshDrawing {
    /// Null where the scene instances.
    MeshPtr Mesh;

    /// What a package's `Draw` takes.
    const MasterMeshDrawing* IfUsed() const { return Mesh ? this : nullptr; }
    /// Readies a material for the drawing in force: "INSTANCING_ON" with instancing, "Scripted" without.
    void Prepare(Platform::Material& material) const;
};

} // namespace ZEVO::Engine::Presentation
