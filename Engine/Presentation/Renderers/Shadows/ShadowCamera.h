#pragma once

#include "Platform/Graphics/Components/Camera.h"

namespace ZEVO::Engine::Presentation {

/// Draws the shadows of the terrain and its props, on demand and not every frame, from the scene's first directional
/// light. Shaders read the result through "Include/StaticShadow.glsl".
class ShadowCamera : public Platform::Component {
public:
    Platform::Vec2 MapSize{32, 32}; ///< In control points.
    bool LowResLevel = false;       ///< Halves the published map.
    std::shared_ptr<Platform::RenderTexture> SmallShadowTexture;

    /// Finds the light and sets the camera up, once.
    void Init();
    /// Renders in the next frame. Several calls before that render once.
    void Refresh();
    /// Places the camera and publishes its matrices.
    void UpdateShadowCam();

    void Describe(Platform::Fields& fields) override;

protected:
    void OnDisable() override;
    void OnQuit() override { PublishNoShadows(); }

private:
    Platform::Routine UpdateShadow();
    void PublishNoShadows();

    Platform::Handle<Platform::Camera> m_shadowCam;
    Platform::Handle<Platform::SceneObject> m_defaultLight;
    std::shared_ptr<Platform::RenderTexture> m_shadowTexture;
};

} // namespace ZEVO::Engine::Presentation
