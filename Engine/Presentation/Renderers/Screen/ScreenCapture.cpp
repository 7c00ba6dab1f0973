// Decides how the screen is captured and blurred for the components that show it.

#include "Engine/Presentation/Renderers/Screen/ScreenCapture.h"

#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Serves components that show a blurred copy of the screen. RenderToTarget finds a picture and
// hands it to the derived class's RenderToTargetCall, either at once or, with BlurUI, from a
// callback before a later render. There the derived class can use Capture to copy the picture into
// TargetTexture and Blur to blur a picture in place.
void ScreenCapture::Describe(Fields& fields)
{
    fields.Add("BlurUI", BlurUI);
    fields.Add("BlurTimes", BlurTimes);
}

void ScreenCapture::RenderToTarget()
{
    if (GetScene().Screen().Width < 1 || GetScene().Screen().Height < 1)
        return;
    PostEffects* effects = GetScene().FindFirst<PostEffects>();
    if (!BlurUI || !effects || !effects->UseTempRt) {
        // Hands over the camera's last picture, which is without the UI, or null when there are no
        // effects. Capture answers false to a null source.
        RenderToTargetCall(effects ? effects->OutputTexture() : nullptr);
        return;
    }
    // The callback runs after this call has returned, so it holds a handle and tests it before use
    // instead of keeping a bare pointer.
    effects->OnPreRenderCalled.push_back(
        effects->UpdateCamTexture([self = Handle(*this)](const PostEffects::Picture& source) {
            if (self)
                self->RenderToTargetCall(source);
        }));
}

bool ScreenCapture::Capture(const PostEffects::Picture& source)
{
    const PostEffects* effects = GetScene().FindFirst<PostEffects>();
    Graphics* graphics = GetScene().FindService<Graphics>();
    if (!source || !effects || !effects->UseTempRt || !graphics)
        return false;
    // Later captures reuse this texture, at the size the screen had when it was made, until
    // OnDisable drops it.
    if (!TargetTexture)
        TargetTexture = std::make_shared<RenderTexture>(GetScene().Screen().Width, GetScene().Screen().Height);
    graphics->Blit(source, TargetTexture);
    return true;
}

void ScreenCapture::Blur(const PostEffects::Picture& picture)
{
    Graphics& graphics = GetScene().Service<Graphics>();
    if (!m_blurMat) {
        m_blurMat = graphics.CreateMaterial("Custom/SuperBlurPostEffect");
        m_blurMat->SetFloat("_Radius", 1);
    }
    const PostEffects::Picture scratch = graphics.Temporary(picture->Width(), picture->Height());
    // Each round goes to the scratch texture and back, so the result always ends up in the picture
    // itself. BlurTimes = 2 makes four blits, and 0 leaves the picture as it was.
    for (int i = 0; i < BlurTimes; ++i) {
        graphics.Blit(picture, scratch, m_blurMat, 1);
        graphics.Blit(scratch, picture, m_blurMat, 2);
    }
}

} // namespace ZEVO::Engine::Presentation
