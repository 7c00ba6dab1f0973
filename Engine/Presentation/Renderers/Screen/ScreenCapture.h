#pragma once

#include "Engine/Presentation/Renderers/Screen/PostEffects.h"

namespace ZEVO::Engine::Presentation {

/// The base of components that show a blurred picture of the screen. Pictures come from the scene's `PostEffects`.
class ScreenCapture : public Platform::Component {
public:
    /// Captures the UI too, which takes until the next render.
    bool BlurUI = false;
    int BlurTimes = 2;
    /// As large as the screen. Dropped when the component is disabled.
    PostEffects::Picture TargetTexture;

    void RenderToTarget();
    /// Takes `source` as the capture.
    virtual void RenderToTargetCall(const PostEffects::Picture& source) = 0;

    void Describe(Platform::Fields& fields) override;

protected:
    /// Copies `source` into `TargetTexture`. False where no capture can be made, as on a machine with little memory.
    bool Capture(const PostEffects::Picture& source);
    void Blur(const PostEffects::Picture& picture);
    void OnDisable() override { TargetTexture = nullptr; }

private:
    std::shared_ptr<Platform::Material> m_blurMat;
};

} // namespace ZEVO::Engine::Presentation
