#pragma once

#include "Engine/Presentation/Renderers/Screen/ScreenCapture.h"
#include "Platform/Graphics/Resources/Mesh.h"

namespace ZEVO::Engine::Presentation {

/// Covers the view with a picture, such as a blurred capture of the screen, as a backdrop for the UI.
class BackgroundQuad : public ScreenCapture {
public:
    /// Nothing is drawn without one. Disabling the component clears it.
    std::shared_ptr<Platform::Texture> BackgroundImage;
    std::shared_ptr<Platform::Texture> BackgroundBlurImage;
    // `Init` makes these unless they are set.
    std::shared_ptr<Platform::Material> BackgroundMat;
    std::shared_ptr<Platform::Mesh> QuadMesh;
    /// The capture at half size, blurred.
    PostEffects::Picture BlurTexture;

    void Init();
    void SetTexture(std::shared_ptr<Platform::Texture> texture);
    /// From 0, invisible, to 1, fully shown and fully blurred.
    void SetBlend(float blendValue);
    /// Captures the screen, and shows the capture as soon as it is made.
    void SetBlurScreenAsTexture();

    void RenderToTargetCall(const PostEffects::Picture& source) override;
    void Describe(Platform::Fields& fields) override;

protected:
    void OnStart() override { Init(); }
    void OnUpdate() override;
    void OnDisable() override;

private:
    Platform::Handle<Platform::Camera> m_cam;
    bool m_isInit = false;
    bool m_awaitsCapture = false;
};

} // namespace ZEVO::Engine::Presentation
