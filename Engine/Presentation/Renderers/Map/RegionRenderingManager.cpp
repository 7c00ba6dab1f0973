// Draws the fog of war over the regions that the simulation lists, in one instanced draw of its own (not through
// `InstanceBatcher`), or quad by quad without instancing.

#include "Engine/Presentation/Renderers/Map/RegionRenderingManager.h"

#include "Engine/Presentation/Renderers/Framework/MasterMesh.h"
#include "Platform/Graphics/Graphics.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

void RegionRenderingManager::OnInit()
{
    m_useInstancing = UseInstancing(GetScene());
    RegionMaterial = CreateMaterial("Unlit/FogOfWar");
    RegionMaterial->SetKeyword("INSTANCING_ON", m_useInstancing);
    ClearMatrices();
}

void RegionRenderingManager::AddMatrices(Vec3 position, Vec3 scale)
{
    if (IsInitialised())
        m_renderingMatrices.push_back(Compose(position + Axis::Up * 0.2f, NoRotation, scale));
}

void RegionRenderingManager::OnUpdate()
{
    Graphics* graphics = FindGraphics();
    if (!graphics || m_renderingMatrices.empty())
        return;
    if (m_useInstancing)
        return graphics->DrawInstanced({.Mesh = m_quadMesh, .Material = RegionMaterial}, m_renderingMatrices);
    for (const Mat4& matrix : m_renderingMatrices)
        graphics->Draw({.Mesh = m_quadMesh, .Material = RegionMaterial, .Transform = matrix, .Layer = Layers::Props});
}

} // namespace ZEVO::Engine::Presentation
