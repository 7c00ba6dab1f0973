// The part of `Graphics` that turns one camera's view into passes.

#include "Platform/Core/ScopeExit.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Components/Light.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/SceneObject.h"

#include <algorithm>
#include <array>

namespace ZEVO::Platform {

namespace {

/// The length of the light arrays in Lighting.glsl.
constexpr std::size_t MaxLights = 8;

/// By index, since an effect may add or remove components.
template <typename Visit>
void ForEachEffect(const Camera& camera, Visit visit)
{
    const std::vector<Component*>& components = camera.Object().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (auto* effect = dynamic_cast<CameraEffect*>(components[i]); effect && effect->IsRunning())
            RunGuarded(*effect, [&] { visit(*effect); });
    }
}

bool Sees(const Camera& camera, const DrawCall& call)
{
    if (!(camera.CullingMask & MaskOf(call.Layer)) || (call.OnlyCamera && call.OnlyCamera != &camera))
        return false;
    const Material* const replacement = camera.Replacement();
    const std::string& tag = camera.ReplacementTag();
    return !replacement || tag.empty() || call.Material->GetShader()->Tag(tag) == replacement->GetShader()->Tag(tag);
}

/// The directional light that casts shadows, or null.
const Light* FindSun(const std::vector<Light*>& lights)
{
    const auto sun = std::ranges::find_if(lights, [](const Light* light) {
        return light->Kind == LightKind::Directional && light->Shadows != LightShadows::None;
    });
    return sun == lights.end() ? nullptr : *sun;
}

/// Maps the box around the casters, as the light sees it, to clip space. The shadow camera stands `Margin` before the
/// caster nearest to the light, and sees from `nearPlane` on.
Mat4 FitShadowProjection(const Mat4& view, const std::vector<const DrawCommand*>& casters, float nearPlane)
{
    // Animation moves vertices out of a mesh's bounds.
    constexpr float Margin = 1;
    Bounds box{Vec3(INFINITY), Vec3(-INFINITY)};
    for (const DrawCommand* caster : casters) {
        for (const Mat4& transform : caster->Transforms) {
            const Bounds bounds = caster->Call.Mesh->LocalBounds().Transformed(view * transform);
            box.Include(bounds.Min - Margin);
            box.Include(bounds.Max + Margin);
        }
    }
    // The light shines along +z: the near side of the box is its least z. A near plane beyond the far side would
    // leave no depth range at all.
    box.Min.z = std::min(box.Min.z + std::max(nearPlane, 0.0f), box.Max.z - Margin);
    const Vec3 scale = 2.0f / box.Size();
    return Compose(-box.Center() * scale, NoRotation, scale);
}

} // namespace

void Graphics::Render(Camera& camera)
{
    FitScreen(camera.GetScene());
    int imageEffects = 0;
    ForEachEffect(camera, [&](CameraEffect& effect) {
        effect.OnPreRender(*this);
        imageEffects += effect.ProcessesImage();
    });

    const std::shared_ptr<RenderTexture> target = camera.Target ? camera.Target : m_screen;
    std::shared_ptr<RenderTexture> image = target;
    if (imageEffects > 0) {
        image = Temporary(target->Width(), target->Height(), DepthBuffer::DepthAndStencil);
        if (camera.Clear != CameraClear::SolidColor)
            Blit(target, image);
    }
    RenderObjects(camera, image);

    const ScopeExit restore([this, outer = std::exchange(m_currentTarget, image)] { m_currentTarget = outer; });
    ForEachEffect(camera, [&](CameraEffect& effect) { effect.OnPostRender(*this); });
    if (imageEffects == 0)
        return;
    m_globals.SetTexture("CameraDepthTexture", image->Depth());
    ForEachEffect(camera, [&](CameraEffect& effect) {
        if (!effect.ProcessesImage())
            return;
        const auto next = --imageEffects > 0 ? Temporary(target->Width(), target->Height()) : target;
        effect.ProcessImage(*this, std::exchange(image, next), next);
    });
    m_globals.SetTexture("CameraDepthTexture", nullptr);
}

void Graphics::RenderObjects(Camera& camera, std::shared_ptr<RenderTexture> target)
{
    const ScopeExit forgetSubmitted([this, shared = m_queue.size()] { m_queue.Truncate(shared); });
    for (std::size_t i = 0; i < m_renderers.size(); ++i) {
        Renderer& renderer = *m_renderers[i];
        if (renderer.Visible && (camera.CullingMask & MaskOf(renderer.Object().Layer)))
            RunGuarded(renderer, [&renderer, &camera] { renderer.Submit(*renderer.m_graphics, camera); });
    }
    GatherCommands(camera);
    PublishLights();
    RenderShadows();

    PublishView(camera.ViewMatrix(), camera.ProjectionMatrix(), camera.Object().Position());
    m_globals.SetVector("CameraClip", {camera.NearClip, camera.FarClip, camera.Orthographic, 0});
    RenderPass pass{.Target = std::move(target), .Replacement = camera.Replacement()};
    pass.ClearDepth = camera.Clear != CameraClear::Nothing;
    if (camera.Clear == CameraClear::SolidColor)
        pass.ClearColor = camera.BackgroundColor;
    Execute(std::move(pass), m_visible);
}

void Graphics::GatherCommands(const Camera& camera)
{
    const Vec3 eye = camera.Object().Position(), forward = camera.Object().Forward();
    m_sorted.clear();
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        const DrawCall& call = m_queue[i].Call;
        if (!Sees(camera, call))
            continue;
        float nearness = 0;
        if (call.Material->Queue > RenderQueue::LastOpaque)
            nearness =
                glm::dot(eye - TransformPoint(m_queue[i].Transforms[0], call.Mesh->LocalBounds().Center()), forward);
        m_sorted.push_back({call.Material->Queue, call.SortingOrder, std::isnan(nearness) ? 0 : nearness, i});
    }
    std::sort(m_sorted.begin(), m_sorted.end());

    m_visible.clear();
    m_casters.clear();
    for (const SortedCommand& sorted : m_sorted) {
        m_visible.push_back(&m_queue[sorted.Index]);
        if (m_visible.back()->Call.CastShadows && !camera.Replacement())
            m_casters.push_back(m_visible.back());
    }
}

void Graphics::RenderShadows()
{
    m_globals.SetTexture("SunShadowMap", nullptr);
    m_globals.SetVector("SunShadow", {});
    const Light* const sun = FindSun(m_lights);
    if (!RealTimeShadows || !sun || m_casters.empty())
        return;
    const int size = ShadowMapSize(sun->ShadowResolution, ShadowQuality);
    if (!m_shadowMap || m_shadowMap->Width() != size)
        m_shadowMap = std::make_shared<RenderTexture>(size, size, DepthBuffer::DepthAndStencil, TextureFormat::R8);
    // Casters keep their own shaders, which know how to move their vertices. Only the depth is of use.
    const Mat4 view = Compose({}, glm::conjugate(sun->Object().Rotation()));
    const Mat4 projection = FitShadowProjection(view, m_casters, sun->ShadowNearPlane);
    PublishView(view, projection, {});
    Execute({.Target = m_shadowMap, .ClearDepth = true}, m_casters);

    m_globals.SetTexture("SunShadowMap", m_shadowMap->Depth());
    m_globals.SetMatrix("SunShadowMatrix", Compose(Vec3(0.5f), NoRotation, Vec3(0.5f)) * projection * view);
    const float depthPerUnit = projection[2][2] / 2;
    // The normal bias is in texels of the map; a texel is as wide as the map's wider side over its size.
    const float texelWidth = 2 / std::min(projection[0][0], projection[1][1]) / static_cast<float>(size);
    m_globals.SetVector("SunShadow",
                        {sun->ShadowStrength, sun->ShadowBias * depthPerUnit, 1.0f / static_cast<float>(size),
                         std::max(sun->ShadowNormalBias, 0.0f) * texelWidth});
}

void Graphics::PublishView(const Mat4& view, const Mat4& projection, Vec3 position)
{
    m_globals.SetMatrix("View", view);
    m_globals.SetMatrix("Projection", projection);
    m_globals.SetMatrix("ViewProjection", projection * view);
    m_globals.SetVector("CameraPosition", Vec4(position, 1));
}

void Graphics::PublishLights()
{
    std::array<Vec4, MaxLights> positions{}, directions{}, colors{};
    std::size_t count = 0;
    // Directional lights first: they must not be crowded out, and shaders may take light 0 for the sun.
    for (const bool directional : {true, false}) {
        for (const Light* light : m_lights) {
            if ((light->Kind == LightKind::Directional) != directional || count == MaxLights)
                continue;
            const auto cosine = [&](float angle, float otherwise) {
                return light->Kind == LightKind::Spot ? std::cos(angle * RadiansPerDegree / 2) : otherwise;
            };
            const float outer = cosine(light->SpotAngle, -2);
            positions[count] = {light->Object().Position(), directional ? 0 : 1 / std::max(light->Range, 1e-4f)};
            directions[count] = {light->Object().Forward(), outer};
            colors[count++] = {Vec3(light->Color.ToVector()) * light->Intensity,
                               std::max(cosine(light->InnerSpotAngle, -1), outer + 1e-3f)};
        }
    }
    m_globals.SetColor("AmbientLight", AmbientLight);
    m_globals.SetInt("LightCount", static_cast<int>(count));
    m_globals.SetVectors("LightPositions", positions);
    m_globals.SetVectors("LightDirections", directions);
    m_globals.SetVectors("LightColors", colors);
}

} // namespace ZEVO::Platform
