#pragma once

#include "Engine/Presentation/Renderers/Framework/RenderManager.h"

namespace ZEVO::Engine::Presentation {

/// Covers regions with the fog of war. The simulation refills the list each of its frames; it is drawn as it stands.
class RegionRenderingManager : public RenderManager {
public:
    MaterialPtr RegionMaterial;

    void ClearMatrices() { m_renderingMatrices.clear(); }
    /// Adds a flat quad just above `position`, with the x and z of `scale` as its size. Ignored before `Init`.
    void AddMatrices(Vec3 position, Vec3 scale);

protected:
    void OnInit() override;
    void OnUpdate() override;

private:
    std::vector<Mat4> m_renderingMatrices;
    MeshPtr m_quadMesh = MakeGroundQuad();
    /// Without it, each quad is a draw of its own.
    bool m_useInstancing = true;
};

} // namespace ZEVO::Engine::Presentation
