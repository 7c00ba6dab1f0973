// Decides when the shadow map of the terrain and its props is drawn again, and from where.

#include "Engine/Presentation/Renderers/Shadows/ShadowCamera.h"

#include "Platform/Graphics/Components/Light.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

// Draws a depth picture of the terrain and props from the sun's direction and publishes it to
// shaders as a global texture with its matrices. Refresh sets the camera up through Init and
// starts a routine that waits a frame, places the camera, lets it draw once and copies the result
// into SmallShadowTexture. The camera stays disabled outside that one frame. Shaders read the
// small copy, so the full-size texture is needed only while drawing.
constexpr int TextureSize = 1024;

/// The shaders expect y and depth turned round, and depth at half its scale.
Mat4 AdjustProjection(Mat4 projection)
{
    for (int column = 0; column < 4; ++column) {
        Vec4& values = projection[column];
        if (column < 3)
            values.z = 0.5f * values.z + 0.5f * values.w;
        // A column holds one entry of each row, so this factor negates the y and z rows of the
        // whole matrix.
        values *= Vec4(1, -1, -1, 1);
    }
    return projection;
}

} // namespace

void ShadowCamera::Describe(Fields& fields)
{
    fields.Add("MapSize", MapSize);
    fields.Add("LowResLevel", LowResLevel);
}

void ShadowCamera::Init()
{
    // The texture doubles as the mark that setup is done, so the light is searched for only on the
    // first call.
    if (m_shadowTexture)
        return;
    const std::vector<Light*> lights = GetScene().FindAll<Light>();
    // With no directional light the handle stays empty, and UpdateShadow then stops before it
    // enables the camera.
    if (const auto sun = std::ranges::find(lights, LightKind::Directional, &Light::Kind); sun != lights.end())
        m_defaultLight = (*sun)->Object();
    m_shadowTexture =
        std::make_shared<RenderTexture>(TextureSize, TextureSize, DepthBuffer::DepthAndStencil, TextureFormat::R8);
    m_shadowTexture->Filter = TextureFilter::Point;

    Camera& camera = Object().GetOrAdd<Camera>();
    // Kept off so that it draws only in the frame for which UpdateShadow enables it.
    camera.SetEnabled(false);
    camera.Orthographic = true;
    // This size and the far clip below are starting values. UpdateShadowCam replaces both before
    // each render.
    camera.OrthographicSize = 18;
    camera.Depth = -1;
    camera.FarClip = 40;
    camera.Clear = CameraClear::SolidColor;
    camera.BackgroundColor = Color::Clear;
    camera.CullingMask = MaskOf(Layers::Terrain) | MaskOf(Layers::Props);
    if (Graphics* graphics = GetScene().FindService<Graphics>())
        camera.SetReplacementShader(graphics->FindShader("Effect/Depth"), "RenderType");
    m_shadowCam = camera;
}

void ShadowCamera::Refresh()
{
    Init();
    // Ending the pending routine first is what makes several calls in one frame lead to a single
    // render.
    StopAllRoutines();
    StartRoutine(UpdateShadow());
}

Routine ShadowCamera::UpdateShadow()
{
    if (!m_shadowCam)
        co_return;
    // A run that Refresh stopped halfway may have left the camera enabled, so each run begins by
    // switching it off.
    m_shadowCam->SetEnabled(false);
    co_await NextFrame();
    // Without a light the camera would get no target, and draw over the screen.
    Graphics* graphics = GetScene().FindService<Graphics>();
    if (!graphics || !m_defaultLight)
        co_return;
    UpdateShadowCam();
    m_shadowCam->SetEnabled(true);
    // The camera has to stay enabled until the frame is drawn. Only then does the full-size
    // texture hold the shadows to copy.
    co_await EndOfFrame();

    m_shadowCam->SetEnabled(false);
    if (SmallShadowTexture)
        graphics->Blit(m_shadowTexture, SmallShadowTexture);
    m_shadowCam->Target = nullptr;
    // Only the texture's contents are given up. The pointer stays set, so Init still counts as
    // done.
    m_shadowTexture->Release();
}

void ShadowCamera::UpdateShadowCam()
{
    if (!m_defaultLight)
        return;
    const Vec3 angles = ToEuler(m_defaultLight->Rotation()) * RadiansPerDegree;
    const float sine = std::sin(angles.x), cosine = std::cos(angles.x);
    const Vec2 centre = (MapSize - 1.0f) * 0.5f;
    // The camera is moved back from the map's centre against the light by radius * cosine, which
    // splits into this lift and the shift over the ground below. For a 32 by 32 map and a light
    // pitched at 45 degrees, the centre is (15.5, 15.5), the radius about 21.9, and lift and shift
    // are both about 11.
    const float radius = glm::length(centre), lift = radius * sine * cosine;
    const Vec2 ground = centre - Vec2(std::sin(angles.y), std::cos(angles.y)) * (radius * cosine * cosine);
    Object().SetPosition({ground.x, lift + 5, ground.y});
    Object().SetRotation(m_defaultLight->Rotation());

    Camera& camera = *m_shadowCam;
    // A flat disc seen at this pitch looks shortened by the sine, so a low sun needs a smaller
    // view. The 2 is a margin added to the radius.
    camera.OrthographicSize = (radius + 2) * sine;
    // A light from straight above would put the far plane at infinity.
    camera.FarClip = (lift + 10) / std::max(cosine, 0.1f);
    camera.Target = m_shadowTexture;

    if (!SmallShadowTexture) {
        // Takes effect only when the texture is made, so a change of LowResLevel shows after
        // OnDisable has dropped the old one.
        const int size = LowResLevel ? TextureSize / 2 : TextureSize;
        SmallShadowTexture = std::make_shared<RenderTexture>(size, size, DepthBuffer::None, TextureFormat::R8);
    }
    if (Graphics* graphics = GetScene().FindService<Graphics>()) {
        PropertyBlock& globals = graphics->Globals();
        globals.SetMatrix("_ShadowVMatrix", camera.ViewMatrix());
        globals.SetMatrix("_ShadowVPMatrix", AdjustProjection(camera.ProjectionMatrix()) * camera.ViewMatrix());
        globals.SetFloat("_OneOverFarPlane", 1 / camera.FarClip);
        // Published before it is filled: UpdateShadow copies the shadows into this same texture at
        // the end of the frame.
        globals.SetTexture("_ShadowMap", SmallShadowTexture);
    }
}

void ShadowCamera::OnDisable()
{
    SmallShadowTexture = nullptr;
    PublishNoShadows();
}

// Puts a black texture in place of the map, so the shader globals no longer refer to it once the
// component is disabled or the program quits.
void ShadowCamera::PublishNoShadows()
{
    if (Graphics* graphics = GetScene().FindService<Graphics>())
        graphics->Globals().SetTexture("_ShadowMap", graphics->BlackTexture());
}

} // namespace ZEVO::Engine::Presentation
