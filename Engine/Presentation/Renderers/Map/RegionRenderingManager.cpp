#include "Engine/Presentation/Renderers/Map/RegionRenderingManager.h"

#include "Platform/Graphics/Graphics.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

void RegionRenderingManager::OnInit()
{
    RegionMaterial = CreateMaterial("Unlit/FogOfWar");
    ClearMatrices();
}

void RegionRenderingManager::AddMatrices(Vec3 position, Vec3 scale)
{
    if (IsInitialised())
        m_renderingMatrices.push_back(Compose(position + Axis::Up * 0.2f, NoRotation, scale));
}

void RegionRenderingManager::OnUpdate()
{
    if (Graphics* graphics = FindGraphics())
        graphics->DrawInstanced({.Mesh = m_quadMesh, .Material = RegionMaterial}, m_renderingMatrices);
}

} // namespace ZEVO::Engine::Presentation
