// Shows a blurred capture of the screen in a widget.

#include "Engine/Presentation/Renderers/Screen/BlurScreen.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/UiImage.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Puts a blurred capture into the widget when one can be made, and otherwise darkens the widget
// and shows a stand-by object, which stays hidden until then.
void BlurScreen::Describe(Fields& fields)
{
    ScreenCapture::Describe(fields);
    fields.Add("Image", Image);
    fields.Add("LowMemoryTexture", LowMemoryTexture);
}

void BlurScreen::OnCreate()
{
    if (const UiImage* standBy = LowMemoryTexture ? nullptr : Object().GetInChildren<UiImage>(Search::All))
        LowMemoryTexture = standBy->Object();
    if (LowMemoryTexture)
        LowMemoryTexture->SetActive(false);
}

void BlurScreen::RenderToTargetCall(const PostEffects::Picture& source)
{
    const bool isCaptured = Capture(source);
    if (isCaptured) {
        // The capture is blurred in place, as no sharp version is needed here.
        Blur(TargetTexture);
        Image->Texture = TargetTexture;
    } else {
        Image->Tint = {0.3f, 0.3f, 0.3f, 0.5f};
    }
    if (LowMemoryTexture)
        LowMemoryTexture->SetActive(!isCaptured);
}

void BlurScreen::OnDisable()
{
    ScreenCapture::OnDisable();
    // The widget would otherwise keep its hold on the capture.
    if (Image)
        Image->Texture = nullptr;
}

} // namespace ZEVO::Engine::Presentation
