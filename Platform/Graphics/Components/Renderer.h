#pragma once

// The components that cameras draw (`Renderer`, `MeshRenderer`, `SpriteRenderer`) and those drawn over the screen after
// them (`Overlay`): `Graphics::GatherCommands` in Platform/Graphics/CameraRendering.cpp orders what a camera sees, and
// `Graphics::RenderOverlays` in Graphics.cpp draws the overlays by their sorting order.

#include "Platform/Graphics/DrawList.h"
#include "Platform/Graphics/Resources/Sprite.h"

namespace ZEVO::Platform {

class Graphics;

/// A component that cameras draw. A subclass that overrides `OnEnable` or `OnDisable` calls this class's too.
class Renderer : public Component {
public:
    /// Hides it without stopping its updates.
    bool Visible = true;
    int SortingOrder = 0;
    /// One for each sub-mesh. They are shared: change `OwnMaterial` or `Properties` to change this renderer alone.
    std::vector<std::shared_ptr<Material>> Materials;
    PropertyBlock Properties;

    /// The first material, or null.
    std::shared_ptr<Material> GetMaterial() const { return Materials.empty() ? nullptr : Materials[0]; }
    void SetMaterial(std::shared_ptr<Material> material) { Materials = {std::move(material)}; }
    /// Swaps a material for a copy the first time that it is asked for. Null when there is none.
    Material* OwnMaterial(std::size_t index = 0);

    /// Called for each camera that sees the object's layer, to pass calls to `Graphics::Draw`.
    virtual void Submit(Graphics& graphics, const Camera& camera) = 0;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// A call with this renderer's layer, order and properties, and its first material or else the shared one of
    /// `fallbackShader`.
    DrawCall MakeCall(std::shared_ptr<const Mesh> mesh, const Mat4& transform, std::string_view fallbackShader) const;

private:
    friend class Graphics;

    Graphics* m_graphics = nullptr;
    std::vector<std::weak_ptr<Material>> m_ownMaterials;
};

/// Draws a mesh at its object. Sub-meshes beyond the last material get that one, and materials beyond the last
/// sub-mesh draw that one again.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Platform::Mesh> Mesh;
    bool CastShadows = false;
    bool ReceiveShadows = true;

    Bounds WorldBounds() const;
    void Submit(Graphics& graphics, const Camera& camera) override;
    void Describe(Fields& fields) override;
};

/// Draws a sprite in its object's x/y plane. The material gets the texture as "_MainTex" and the colour as "_Color".
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Platform::Sprite> Sprite;
    Platform::Color Color;
    bool FlipX = false;
    bool FlipY = false;
    /// Goes before `SortingOrder`, which counts within a layer from -32768 to 32767.
    int SortingLayer = 0;

    Bounds WorldBounds() const;
    void Submit(Graphics& graphics, const Camera& camera) override;
    void Describe(Fields& fields) override;

private:
    Mat4 FlippedTransform() const;
};

/// A component that draws over the whole screen after the cameras. A subclass that overrides `OnEnable` or `OnDisable`
/// calls this class's too.
class Overlay : public Component {
public:
    /// Higher orders are drawn later.
    int SortingOrder = 0;

    /// Passes calls to `Graphics::DrawNow`, placed in screen pixels. The first overlay finds depth and stencil clear.
    virtual void DrawOverlay(Graphics& graphics) = 0;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Graphics* m_graphics = nullptr;
};

} // namespace ZEVO::Platform
