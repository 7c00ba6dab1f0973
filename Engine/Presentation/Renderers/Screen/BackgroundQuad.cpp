// Draws a picture over the whole view as the UI's backdrop.

#include "Engine/Presentation/Renderers/Screen/BackgroundQuad.h"

#include "Platform/Core/Log.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Draws a textured quad just in front of the main camera on each update while there is a picture
// to show. The picture is either set directly or captured: a request clears the old one and raises
// a flag, and the next successful capture puts the sharp and the blurred version into the
// material. The setters initialise on demand, so they may be called before the component starts.
void BackgroundQuad::Describe(Fields& fields)
{
    ScreenCapture::Describe(fields);
    fields.Add("BackgroundMat", BackgroundMat);
    fields.Add("QuadMesh", QuadMesh);
}

void BackgroundQuad::Init()
{
    if (std::exchange(m_isInit, true))
        return;
    m_cam = Camera::Main(GetScene());
    Graphics* graphics = GetScene().FindService<Graphics>();
    // Without a graphics service an empty material stands in, so the setters still have something
    // to write to.
    if (!BackgroundMat)
        BackgroundMat = graphics ? graphics->CreateMaterial("Effect/Background") : std::make_shared<Material>(nullptr);
    if (!QuadMesh) {
        // Corners up the left side first, then the right, with the texture the same way.
        QuadMesh = std::make_shared<Mesh>();
        QuadMesh->Positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
        QuadMesh->Uv0 = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        // Both triangles turn the same way, so they face the same side.
        QuadMesh->Indices = {0, 1, 2, 3, 2, 1};
        QuadMesh->RecalculateNormals();
    }
}

void BackgroundQuad::SetTexture(std::shared_ptr<Texture> texture)
{
    Init();
    BackgroundImage = std::move(texture);
    BackgroundMat->SetTexture(Property::MainTexture, BackgroundImage);
}

void BackgroundQuad::SetBlend(float blendValue)
{
    Init();
    BackgroundMat->SetFloat("_BlendValue", blendValue);
}

void BackgroundQuad::SetBlurScreenAsTexture()
{
    SetTexture(nullptr);
    BackgroundBlurImage = nullptr;
    // The flag is raised before the request, so it is in place however soon the capture arrives.
    m_awaitsCapture = true;
    RenderToTarget();
}

void BackgroundQuad::RenderToTargetCall(const PostEffects::Picture& source)
{
    // A failed capture leaves the flag up, and a later successful one is still shown.
    if (!Capture(source))
        return;
    // A 1920 by 1080 capture gives 960 by 540. The lower limit matters at a width of 1, where
    // halving gives 0.
    if (!BlurTexture)
        BlurTexture = std::make_shared<RenderTexture>(std::max(TargetTexture->Width() / 2, 1),
                                                      std::max(TargetTexture->Height() / 2, 1));
    GetScene().Service<Graphics>().Blit(source, BlurTexture);
    // The blur works on the half-size copy, so `TargetTexture` stays sharp for the blend.
    Blur(BlurTexture);

    if (std::exchange(m_awaitsCapture, false)) {
        SetTexture(TargetTexture);
        BackgroundBlurImage = BlurTexture;
        BackgroundMat->SetTexture("_SecondTex", BlurTexture);
    }
}

void BackgroundQuad::OnUpdate()
{
    if (!m_cam && (m_cam = Camera::Main(GetScene())))
        Log::Warning("[BackgroundQuad]m_cam is not initialized properly, assigning main camera");
    Graphics* graphics = GetScene().FindService<Graphics>();
    if (!BackgroundImage || !m_cam || !graphics)
        return;
    // The shader fills the view wherever the quad is. Its place only makes it the nearest thing.
    const SceneObject& eye = m_cam->Object();
    graphics->Draw({QuadMesh, BackgroundMat, Compose(eye.Position() + eye.Forward() * m_cam->NearClip)});
}

void BackgroundQuad::OnDisable()
{
    ScreenCapture::OnDisable();
    BlurTexture = nullptr;
    BackgroundBlurImage = nullptr;
    BackgroundImage = nullptr;
    // `SetTexture` would run `Init` on a component that was never used, and the material might not
    // exist yet.
    if (m_isInit) {
        SetTexture(nullptr);
        BackgroundMat->SetTexture("_SecondTex", nullptr);
    }
}

} // namespace ZEVO::Engine::Presentation
