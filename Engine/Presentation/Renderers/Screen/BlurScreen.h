#pragma once

#include "Engine/Presentation/Renderers/Screen/ScreenCapture.h"

namespace ZEVO::Platform {
class RawImage;
}

namespace ZEVO::Engine::Presentation {

/// Shows a blurred capture of the screen in a widget, as the backdrop of a dialog.
class BlurScreen : public ScreenCapture {
public:
    Platform::Handle<Platform::RawImage> Image;
    /// Shown where no capture can be made. Unless set, it is the object of the first image on or below this one.
    Platform::Handle<Platform::SceneObject> LowMemoryTexture;

    void RenderToTargetCall(const PostEffects::Picture& source) override;
    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
};

} // namespace ZEVO::Engine::Presentation
