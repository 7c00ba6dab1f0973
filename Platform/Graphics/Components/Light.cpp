// A light's fields and the size of its shadow map (`ShadowMapSize`); the sun's shadows are cast in CameraRendering.cpp
// (`Graphics::RenderShadows`).

#include "Platform/Graphics/Components/Light.h"

#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Platform {

// Keeps a light in the list of its scene's `Graphics` while it is enabled, lists its fields by
// name and works out the size of its shadow map. `OnEnable` enters the light as a raw pointer and
// `OnDisable` takes it out again, so the two must come in pairs. The name tables stand in the
// order of their enumerators, and a new enumerator needs its name at the same place.
std::span<const std::string_view> EnumNames(LightKind)
{
    static constexpr std::string_view Names[] = {"Spot", "Directional", "Point"};
    return Names;
}

std::span<const std::string_view> EnumNames(LightShadows)
{
    static constexpr std::string_view Names[] = {"None", "Hard", "Soft"};
    return Names;
}

int ShadowMapSize(LightShadowResolution resolution, LightShadowResolution quality)
{
    // A quality that itself defers ends at High, so that -1 never reaches the clamp below, which
    // would turn it into Low.
    if (resolution == LightShadowResolution::FromQualitySettings)
        resolution = quality == LightShadowResolution::FromQualitySettings ? LightShadowResolution::High : quality;
    // Pulls numbers outside the enum into 0 to 3 before the shift: High gives 512 << 2 = 2048, and
    // a stray 7 gives VeryHigh's 4096.
    const int level = std::clamp(static_cast<int>(resolution), 0, static_cast<int>(LightShadowResolution::VeryHigh));
    return 512 << level;
}

void Light::Describe(Fields& fields)
{
    fields.Add("Kind", Kind);
    fields.Add("Color", Color);
    fields.Add("Intensity", Intensity);
    fields.Add("IndirectMultiplier", IndirectMultiplier);
    fields.Add("Range", Range);
    fields.Add("SpotAngle", SpotAngle);
    fields.Add("InnerSpotAngle", InnerSpotAngle);
    fields.Add("Shadows", Shadows);
    fields.Add("ShadowStrength", ShadowStrength);
    fields.Add("ShadowResolution", ShadowResolution);
    fields.Add("ShadowBias", ShadowBias);
    fields.Add("ShadowNormalBias", ShadowNormalBias);
    fields.Add("ShadowNearPlane", ShadowNearPlane);
}

void Light::OnEnable()
{
    if ((m_graphics = GetScene().FindService<Graphics>()))
        m_graphics->m_lights.push_back(this);
}

void Light::OnDisable()
{
    if (m_graphics)
        std::erase(m_graphics->m_lights, this);
}

} // namespace ZEVO::Platform
