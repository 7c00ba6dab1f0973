// Decides whether renderers draw instanced (the stored setting) and builds the master mesh that draws a package without
// instancing.

#include "Engine/Presentation/Renderers/Framework/MasterMesh.h"

#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Resources/Material.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

bool UseInstancing(Scene& scene)
{
    // A setting that was never stored reads as 0 through the default, and so counts as instancing
    // on.
    const Preferences* preferences = scene.FindService<Preferences>();
    return !preferences || preferences->GetInt(NoInstancingKey, 0) == 0;
}

void SetUseInstancing(Scene& scene, bool enabled)
{
    // The stored value is the argument reversed: true stores 0, false stores 1.
    scene.Service<Preferences>().SetInt(NoInstancingKey, !enabled);
}

Color EncodeIntToColor(int index)
{
    // Index 300 gives red 1/256 and green 44/256, since 300 is 1 × 256 + 44.
    return {static_cast<float>(index / 256) / 256, static_cast<float>(index % 256) / 256, 1, 1};
}

MeshPtr MakeMasterMesh(const Mesh& quad, int copies)
{
    auto master = std::make_shared<Mesh>();
    for (int k = 0; k < copies; ++k) {
        // Taken before the append, so that the fill below recolours the new copy alone. This needs
        // `quad` to hold one colour for each position.
        const std::size_t first = master->Positions.size();
        master->Append(quad);
        std::fill(master->Colors.begin() + static_cast<std::ptrdiff_t>(first), master->Colors.end(),
                  EncodeIntToColor(k));
    }
    return master;
}

void MasterMeshDrawing::Prepare(Material& material) const
{
    material.SetKeyword("INSTANCING_ON", !Mesh);
    if (Mesh)
        material.SetKeyword("Scripted");
}

} // namespace ZEVO::Engine::Presentation
