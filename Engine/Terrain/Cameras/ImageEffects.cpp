// The fog, glow and blur that a scene can put on a camera, and a replacement shader; see ImageEffects.h.

#include "Engine/Terrain/Cameras/ImageEffects.h"

#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Terrain {

using namespace Platform;

void DeferredFogEffect::ProcessImage(Graphics& graphics, const Picture& source, const Picture& destination)
{
    // Made when the first picture arrives, from the shader set at that time, and kept for later
    // frames.
    if (!m_fogMaterial)
        m_fogMaterial = std::make_shared<Material>(DeferredFog);
    // The effect must sit on the same object as its camera, since the result is used without a
    // check.
    const Camera& camera = *Object().Get<Camera>();
    const std::array<Vec3, 4> corners = camera.FrustumCorners(camera.FarClip);
    // The corners are handed over in the order 0, 3, 1, 2, with w left at 0, so the shader has to
    // index them that way. They are set for each picture because they follow the camera's
    // settings.
    m_fogMaterial->SetVectors("_FrustumCorners", std::array{Vec4(corners[0], 0), Vec4(corners[3], 0),
                                                            Vec4(corners[1], 0), Vec4(corners[2], 0)});
    graphics.Blit(source, destination, m_fogMaterial);
}

// The material is not listed, since it is built from the shader.
void DeferredFogEffect::Describe(Fields& fields)
{
    fields.Add("DeferredFog", DeferredFog);
}

// `ProcessImage` does not read `Size` or `Intensity`, so a change to them reaches the picture only
// through this call. Either material may be absent.
void QuickGlow::OnSettingsEdited()
{
    if (BlurMaterial)
        BlurMaterial->SetFloat("_Size", Size);
    if (AddMaterial)
        AddMaterial->SetFloat("_Intensity", Intensity);
}

void QuickGlow::ProcessImage(Graphics& graphics, const Picture& source, const Picture& destination)
{
    if (!AddMaterial)
        return graphics.Blit(source, destination);
    // Each step of `DownRes` halves both sides: 1920 x 1080 with 2 gives 480 x 270. The clamp
    // keeps the shift valid for 32-bit numbers, and the lower limit of 1 keeps a small picture
    // from shrinking to nothing.
    const glm::ivec2 size = glm::max(glm::ivec2(source->Size()) >> glm::clamp(DownRes, 0, 30), 1);
    Picture glow = graphics.Temporary(size.x, size.y);
    graphics.Blit(source, glow);
    // Each pass reads the last result and writes to a fresh picture, so none is read while it is
    // drawn to. With no iterations the glow is just the reduced copy.
    for (int i = 0; i < Iterations; ++i) {
        const Picture next = graphics.Temporary(size.x, size.y);
        graphics.Blit(std::exchange(glow, next), next, BlurMaterial);
    }
    AddMaterial->SetTexture("_BlendTex", glow);
    graphics.Blit(source, destination, AddMaterial);
    // The glow is a temporary picture, so the material must not go on referring to it after the
    // blit.
    AddMaterial->SetTexture("_BlendTex", nullptr);
}

void QuickGlow::Describe(Fields& fields)
{
    fields.Add("BlurMaterial", BlurMaterial);
    fields.Add("AddMaterial", AddMaterial);
    fields.Add("Iterations", Iterations);
    fields.Add("DownRes", DownRes);
    fields.Add("Size", Size);
    fields.Add("Intensity", Intensity);
}

// The look comes entirely from `Background`; nothing is set on it here.
void SimpleBlur::ProcessImage(Graphics& graphics, const Picture& source, const Picture& destination)
{
    graphics.Blit(source, destination, Background);
}

void SimpleBlur::Describe(Fields& fields)
{
    fields.Add("Background", Background);
}

// The colour is global to the graphics service, so with several of these effects the last one to
// publish decides it for all.
void ReplacementShaderEffect::OnSettingsEdited()
{
    if (Graphics* graphics = GetScene().FindService<Graphics>())
        graphics->Globals().SetColor("_OverDrawColor", OverDrawColor);
}

void ReplacementShaderEffect::OnEnable()
{
    // The shader is handed over at this moment; setting another one while the effect is enabled
    // does not reach the camera until it is enabled again.
    if (Camera* camera = Object().Get<Camera>(); camera && ReplacementShader) {
        camera->SetReplacementShader(ReplacementShader);
        OnSettingsEdited();
    }
}

// Clears whatever replacement shader the camera has at that point. The published colour stays.
void ReplacementShaderEffect::OnDisable()
{
    if (Camera* camera = Object().Get<Camera>())
        camera->SetReplacementShader(nullptr);
}

void ReplacementShaderEffect::Describe(Fields& fields)
{
    fields.Add("ReplacementShader", ReplacementShader);
    fields.Add("OverDrawColor", OverDrawColor);
}

} // namespace ZEVO::Engine::Terrain
