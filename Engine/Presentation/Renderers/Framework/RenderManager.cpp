// Builds what every renderer manager shares: its materials, the unit quads and its clock.

#include "Engine/Presentation/Renderers/Framework/RenderManager.h"

#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

void RenderManager::Init()
{
    // Set before `OnInit`, so that code reached from there already finds `IsInitialised` true.
    m_initialised = true;
    OnInit();
}

void RenderManager::OnStart()
{
    // An owner may have initialised the manager and loaded into it before the start; a second
    // `Init` would throw those loads away.
    if (!m_initialised)
        Init();
}

float RenderManager::DeltaTime() const
{
    return GetScene().Time().Delta;
}

Graphics* RenderManager::FindGraphics() const
{
    return GetScene().FindService<Graphics>();
}

MaterialPtr RenderManager::CreateMaterial(std::string_view shaderName) const
{
    Graphics* graphics = FindGraphics();
    // Without `Graphics` the caller still gets a material object, made with a null shader, so it
    // can set textures and keywords without a check.
    return graphics ? graphics->CreateMaterial(shaderName) : std::make_shared<Material>(nullptr);
}

MaterialPtr RenderManager::CreateSpriteMaterial(std::string_view shaderName, const Sprite* sprite) const
{
    const MaterialPtr material = CreateMaterial(shaderName);
    if (sprite) {
        material->SetTexture(Property::MainTexture, sprite->Texture);
        // The corner goes to x and y, the size to z and w.
        material->SetVector("_UV_Offset", {sprite->UvRect().Min(), sprite->UvRect().Size()});
    }
    return material;
}

int IndexOf(const NameList& names, std::string_view name)
{
    // With duplicate names the first place wins.
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void SetLayerRecursively(SceneObject& object, int layer)
{
    object.Layer = layer;
    for (SceneObject* child : object.Children())
        SetLayerRecursively(*child, layer);
}

namespace {

MeshPtr MakeUnitQuad(Vec3 across, Vec3 along)
{
    auto mesh = std::make_shared<Mesh>();
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        // Corner 0 lies at minus half of both axes, corner 3 at plus half.
        mesh->Positions.push_back((corner.x - 0.5f) * across + (corner.y - 0.5f) * along);
        mesh->Uv0.push_back(corner);
    }
    mesh->Colors.assign(4, Color::White);
    // Both triangles wind so that the face looks along the cross product of `along` and `across`:
    // up for the ground quad, -z for the upright one.
    mesh->Indices = {0, 2, 1, 2, 3, 1};
    return mesh;
}

} // namespace

MeshPtr MakeGroundQuad()
{
    return MakeUnitQuad(Axis::Right, Axis::Forward);
}

MeshPtr MakeUprightQuad()
{
    MeshPtr mesh = MakeUnitQuad(Axis::Right, Axis::Up);
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace ZEVO::Engine::Presentation
