// Replaces a scene's lighting with the terrain file's, and decides how scripts' fades of its lights run; see
// LightGenerator.h.

#include "Engine/Terrain/Lights/LightGenerator.h"

#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Terrain {

using namespace Platform;

namespace {

// Builds the scene's lights from stored data or from a built-in default, and then changes them
// over time by name. Loading clears the old lights first, and AddLight records a handle for each
// new one in m_sceneLights, which the setters search. A setter captures the starting value and
// hands a step function to Fade, which runs it as a routine, one per light and property. The
// oscillator at the end is independent of all this and derives its colour from the scene's clock
// alone.
File::CustomLightDataContainer DefaultLighting()
{
    const File::LightAttributes sun{.LightType = static_cast<int>(LightKind::Directional),
                                    .LightColor = {1, 0.95686f, 0.83921f, 1},
                                    .Intensity = 0.5f,
                                    .IndirectMultiplier = 1,
                                    .ShadowType = static_cast<int>(LightShadows::Hard),
                                    .ShadowStrength = 1,
                                    .ShadowResolution = -1,
                                    .ShadowBias = 0.05f,
                                    .ShadowNormalBias = 0.4f,
                                    .ShadowNearPlane = 0.2f};
    return {{0.45f, 0.45f, 0.45f, 1},
            {{{.Rotation = {60, -70, 0}, .LightName = "Light_0", .Enabled = true, .Attributes = sun}}}};
}

} // namespace

void LightGenerator::UnwrapAndApplyData(const std::optional<File::CustomLightDataContainer>& stored)
{
    // The default replaces the container as a whole, so a stored ambient colour without a light
    // list is not used. A list that is present but empty counts as data and gives a scene without
    // lights.
    const File::CustomLightDataContainer data = stored && stored->LightData ? *stored : DefaultLighting();
    ResetLights();
    if (Graphics* graphics = GetScene().FindService<Graphics>())
        graphics->AmbientLight = Color::FromVector(data.AmbientLight.ToColorRGBA());
    for (std::size_t i = 0; i < data.LightData->size(); ++i)
        AddLight((*data.LightData)[i], i);
}

void LightGenerator::AddLight(const File::CustomLightData& data, std::size_t index)
{
    // By now the old lights are gone and the earlier entries are made; the exception does not undo
    // that.
    if (!data.Attributes)
        throw std::runtime_error(fmt::format("Light {} of the terrain file has no lightAttributes.", index));
    const File::LightAttributes& attributes = *data.Attributes;
    SceneObject& object = GetScene().Create(data.LightName.empty() ? fmt::format("Light_{}", index) : data.LightName);
    object.LocalPosition = data.Position.ToVector3();
    object.LocalRotation = FromEuler(data.Rotation.ToVector3());

    // Area and disc lights only ever show in baked lighting, of which there is none.
    const bool isRealTime = attributes.LightType >= 0 && attributes.LightType <= static_cast<int>(LightKind::Point);
    Light& light = object.Add<Light>();
    light.SetEnabled(data.Enabled && isRealTime);
    light.Kind = isRealTime ? static_cast<LightKind>(attributes.LightType) : LightKind::Point;
    light.Color = Color::FromVector(attributes.LightColor.ToColorRGBA());
    light.Intensity = attributes.Intensity;
    light.IndirectMultiplier = attributes.IndirectMultiplier;
    light.Range = attributes.Range;
    light.SpotAngle = attributes.SpotAngle;
    light.InnerSpotAngle = attributes.InnerSpotAngle;
    light.Shadows =
        static_cast<LightShadows>(glm::clamp(attributes.ShadowType, 0, static_cast<int>(LightShadows::Soft)));
    light.ShadowStrength = attributes.ShadowStrength;
    // The lower bound is -1 and not 0, because -1 is a legal value here; the default sun uses it.
    light.ShadowResolution = static_cast<LightShadowResolution>(
        glm::clamp(attributes.ShadowResolution, -1, static_cast<int>(LightShadowResolution::VeryHigh)));
    light.ShadowBias = attributes.ShadowBias;
    light.ShadowNormalBias = attributes.ShadowNormalBias;
    light.ShadowNearPlane = attributes.ShadowNearPlane;
    // The key is the object's name, which covers lights without a stored one. If two objects have
    // the same name, the later one takes over the entry, and the earlier can no longer be faded.
    m_sceneLights[object.Name] = {light};
}

void LightGenerator::ResetLights()
{
    m_sceneLights.clear();
    StopAllRoutines();
    // The search starts afresh after each removal, so the destruction has to be immediate; a
    // deferred one would find the same light forever.
    while (Light* light = GetScene().FindFirst<Light>())
        light->Object().DestroyNow();
}

Light* LightGenerator::FindLight(std::string_view name) const
{
    const auto found = m_sceneLights.find(name);
    return found == m_sceneLights.end() ? nullptr : found->second.Light.Get();
}

Color LightGenerator::GetLightColor(std::string_view name) const
{
    const Light* light = FindLight(name);
    return light ? light->Color : Color::Black;
}

void LightGenerator::SetLightColor(std::string_view name, Color color, float duration)
{
    // The start is the colour at the time of the call, so a fade that interrupts another goes on
    // from where that one had got to. The last step stores the target itself rather than a blend.
    Fade(name, ColorFade, duration, [from = GetLightColor(name), color](Light& light, float t) {
        light.Color = t < 1 ? Platform::Lerp(from, color, t) : color;
    });
}

void LightGenerator::SetLightIntensity(std::string_view name, float intensity, float duration)
{
    // The lookup comes first because the starting intensity is read from the light.
    if (const Light* current = FindLight(name))
        Fade(name, IntensityFade, duration, [from = current->Intensity, intensity](Light& light, float t) {
            light.Intensity = std::lerp(from, intensity, t);
        });
}

void LightGenerator::SetLightPosition(std::string_view name, Vec3 position, float duration)
{
    if (const Light* current = FindLight(name))
        Fade(name, PositionFade, duration, [from = current->Object().Position(), position](Light& light, float t) {
            light.Object().SetPosition(glm::mix(from, position, t));
        });
}

void LightGenerator::Fade(std::string_view name, FadeKind kind, float duration, FadeStep step)
{
    if (const auto found = m_sceneLights.find(name); found != m_sceneLights.end()) {
        // Without this stop, two routines would write the same property every frame. Fades of
        // different kinds have their own slots and run side by side.
        StopRoutine(found->second.Fades[kind]);
        found->second.Fades[kind] = StartRoutine(LerpLightProperty(found->second.Light, duration, std::move(step)));
    }
}

// The parameters are taken by value because the routine outlives the call that started it.
Routine LightGenerator::LerpLightProperty(Handle<Light> light, float duration, FadeStep step)
{
    const double start = GetScene().Time().Now;
    // A duration of zero or less skips the loop, and so the division, and goes straight to the
    // final step. With a duration of 2, an elapsed time of 0.5 gives a step of 0.25. The time is
    // measured before the wait, so a step uses the value of the previous pass.
    for (float elapsed = 0; light && elapsed < duration;) {
        step(*light, elapsed / duration);
        elapsed = static_cast<float>(GetScene().Time().Now - start);
        co_await NextFrame();
    }
    // The light may have been destroyed during the last wait.
    if (light)
        step(*light, 1);
}

void EmissiveOscillator::OnUpdate()
{
    MeshRenderer* renderer = Object().Get<MeshRenderer>();
    if (Material* material = renderer ? renderer->OwnMaterial() : nullptr) {
        const auto pulse = static_cast<float>(std::sin(GetScene().Time().Now * Pi));
        // The sine is moved from [-1, 1] to [0, 1]: at 0.5 seconds it is 1 and gives black, at 1.5
        // seconds it is -1 and gives white.
        material->SetColor("_Emission", Platform::Lerp(Color::White, Color::Black, pulse * 0.5f + 0.5f));
    }
}

} // namespace ZEVO::Engine::Terrain
