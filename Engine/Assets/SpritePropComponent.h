#pragma once

// Sprite props on the terrain.

#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Components/Renderer.h"

namespace ZEVO::Engine::Assets {

/// Shows the sprite of its object's `SpriteRenderer` as a prop on the terrain.
class SpritePropComponent : public Platform::Component {
public:
    /// Makes a root object with a renderer and this component. It starts switched off.
    static Platform::SceneObject& CreateSpriteProp(Platform::Scene& scene, std::string name,
                                                   std::shared_ptr<Platform::Sprite> sprite);
    static Platform::SceneObject& CreateSpriteProp(Platform::Scene& scene, std::shared_ptr<Platform::Sprite> sprite);

    /// Takes the renderer and the main camera, once. It runs by itself when the object first becomes active.
    void Init();

    void SetTintColor(Platform::Color tintColor);
    /// A selected prop is grey, whatever its tint.
    void SetSelected(bool selected);
    void SetFlipX(bool flipX) { Renderer().FlipX = flipX; }
    void SetFlipY(bool flipY) { Renderer().FlipY = flipY; }
    void SetRenderPriority(int renderPriority) { Renderer().SortingOrder = renderPriority; }
    /// A billboard faces as the main camera does; any other prop takes `localRotation`.
    void SetBillboard(bool billboard, Platform::Quat localRotation);

    /// Adds a collider of the sprite's shape to `container`, for picking in the level editor.
    Platform::MeshCollider& GenerateEditorCollider(Platform::SceneObject& container);

protected:
    void OnCreate() override { Init(); }
    void OnUpdate() override;

private:
    Platform::SpriteRenderer& Renderer() const;
    void UpdateColor();

    Platform::Handle<Platform::Camera> m_camera;
    Platform::Color m_tintColor;
    bool m_shouldBillboard = false;
    bool m_selected = false;
    bool m_initialized = false;
};

} // namespace ZEVO::Engine::Assets
