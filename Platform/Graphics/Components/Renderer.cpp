// Decides what the mesh and sprite renderers submit to a camera, and their bounds.

#include "Platform/Graphics/Components/Renderer.h"

#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Platform {

// Turns renderers into draw calls for a camera, and keeps renderers and overlays in the lists of
// the scene's `Graphics` while they are enabled. `Submit` leaves out what the camera cannot see,
// has `MakeCall` fill in what both kinds of renderer share, then adjusts the call and passes it to
// `Graphics::Draw`. A call points to its renderer's `Properties`, so it is good only while that
// renderer lives. Materials stay shared until `OwnMaterial` puts a clone in the list.
Material* Renderer::OwnMaterial(std::size_t index)
{
    if (index >= Materials.size() || !Materials[index])
        return nullptr;
    m_ownMaterials.resize(Materials.size());
    // The weak pointer remembers the clone made for this slot. A material set since then differs
    // from it and is cloned afresh, while a replaced clone is not kept alive from here.
    if (m_ownMaterials[index].lock() != Materials[index])
        m_ownMaterials[index] = Materials[index] = Materials[index]->Clone();
    return Materials[index].get();
}

void Renderer::Describe(Fields& fields)
{
    fields.Add("Visible", Visible);
    fields.Add("SortingOrder", SortingOrder);
    fields.Add("Materials", Materials);
}

void Renderer::OnEnable()
{
    if ((m_graphics = GetScene().FindService<Graphics>()))
        m_graphics->m_renderers.push_back(this);
}

void Renderer::OnDisable()
{
    if (m_graphics)
        std::erase(m_graphics->m_renderers, this);
}

DrawCall Renderer::MakeCall(std::shared_ptr<const Mesh> mesh, const Mat4& transform,
                            std::string_view fallbackShader) const
{
    const std::shared_ptr<Material> material = GetMaterial();
    // Without a material of its own the renderer needs `m_graphics`, so it must have been enabled
    // in a scene with that service.
    return {.Mesh = std::move(mesh),
            .Material = material ? material : m_graphics->SharedMaterial(fallbackShader),
            .Transform = transform,
            .Properties = &Properties,
            .Layer = Object().Layer,
            .SortingOrder = SortingOrder};
}

Bounds MeshRenderer::WorldBounds() const
{
    return (Mesh ? Mesh->LocalBounds() : Bounds{}).Transformed(Object().LocalToWorld());
}

void MeshRenderer::Submit(Graphics& graphics, const Camera& camera)
{
    // A shadow caster is submitted even out of view, since its shadow may still fall into view.
    if (!Mesh || (!CastShadows && !camera.MaySee(WorldBounds())))
        return;
    DrawCall call = MakeCall(Mesh, Object().LocalToWorld(), "Lit");
    call.CastShadows = CastShadows;
    call.ReceiveShadows = ReceiveShadows;
    const int materialCount = static_cast<int>(Materials.size());
    // Three sub-meshes with one material give three calls with that material; one sub-mesh with
    // two materials is drawn twice. The first call keeps the material, or the fallback, that
    // `MakeCall` chose.
    for (int i = 0; i < std::max(materialCount, Mesh->SubMeshCount()); ++i) {
        call.SubMesh = std::min(i, Mesh->SubMeshCount() - 1);
        if (i > 0 && i < materialCount)
            call.Material = Materials[i];
        graphics.Draw(call);
    }
}

void MeshRenderer::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    fields.Add("Mesh", Mesh);
    fields.Add("CastShadows", CastShadows);
    fields.Add("ReceiveShadows", ReceiveShadows);
}

Mat4 SpriteRenderer::FlippedTransform() const
{
    // The flip stands on the right, so it mirrors the sprite about its own origin before the
    // object's transform applies.
    return Object().LocalToWorld() * Compose({}, NoRotation, {FlipX ? -1 : 1, FlipY ? -1 : 1, 1});
}

Bounds SpriteRenderer::WorldBounds() const
{
    return (Sprite ? Sprite->Quad()->LocalBounds() : Bounds{}).Transformed(FlippedTransform());
}

void SpriteRenderer::Submit(Graphics& graphics, const Camera& camera)
{
    if (!Sprite || !camera.MaySee(WorldBounds()))
        return;
    // Written anew at each submit, so these two properties follow the sprite's fields, whatever
    // was set in `Properties` before.
    Properties.SetTexture(Property::MainTexture, Sprite->Texture);
    Properties.SetColor(Property::Color, Color);
    DrawCall call = MakeCall(Sprite->Quad(), FlippedTransform(), "Sprites/SpritesMobile");
    // The clamp keeps layers from overlapping: layer 1 at order -32768 gives 32768, just above
    // layer 0's highest, 32767.
    call.SortingOrder = SortingLayer * 65536 + std::clamp(SortingOrder, -32768, 32767);
    graphics.Draw(call);
}

void SpriteRenderer::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    fields.Add("Sprite", Sprite);
    fields.Add("Color", Color);
    fields.Add("FlipX", FlipX);
    fields.Add("FlipY", FlipY);
    fields.Add("SortingLayer", SortingLayer);
}

void Overlay::Describe(Fields& fields)
{
    fields.Add("SortingOrder", SortingOrder);
}

void Overlay::OnEnable()
{
    if ((m_graphics = GetScene().FindService<Graphics>()))
        m_graphics->m_overlays.push_back(this);
}

void Overlay::OnDisable()
{
    if (m_graphics)
        std::erase(m_graphics->m_overlays, this);
}

} // namespace ZEVO::Platform
