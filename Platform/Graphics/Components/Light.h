#pragma once

// The light component; lights are published to shaders by `Graphics::PublishLights` in CameraRendering.cpp.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Math.h"

#include <span>
#include <string_view>

namespace ZEVO::Platform {

class Graphics;

/// Terrain files hold the numbers of these enumerators.
enum class LightKind { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

std::span<const std::string_view> EnumNames(LightKind);
std::span<const std::string_view> EnumNames(LightShadows);

/// The size of a light's shadow map. Stored as its number, since terrain files hold -1 for the quality setting.
enum class LightShadowResolution { FromQualitySettings = -1, Low, Medium, High, VeryHigh };

/// The width and height in texels of a map of that size; `FromQualitySettings` takes `quality`'s size.
int ShadowMapSize(LightShadowResolution resolution, LightShadowResolution quality);

/// Shines along its object's z axis. Shaders see the first eight enabled lights, the directional ones first.
class Light : public Component {
public:
    LightKind Kind = LightKind::Directional;
    Platform::Color Color;
    float Intensity = 1;
    /// How strongly the light bounces off surfaces. Kept for the files that set it; it changes nothing, as this
    /// renderer has no bounced light.
    float IndirectMultiplier = 1;
    float Range = 10;
    /// The whole cone, and the part of it that is fully lit, in degrees.
    float SpotAngle = 30;
    float InnerSpotAngle = 20;

    /// Only the first directional light with shadows casts any, and only from draws that ask for it.
    LightShadows Shadows = LightShadows::None;
    float ShadowStrength = 1;
    LightShadowResolution ShadowResolution = LightShadowResolution::FromQualitySettings;
    /// How much nearer to the light a surface must be than the map says to be shaded, in world units.
    float ShadowBias = 0.05f;
    /// How far a surface is moved along its normal before it looks itself up in the map, in shadow-map texels. This
    /// keeps slopes the light grazes from shading themselves in stripes.
    float ShadowNormalBias = 0.4f;
    /// Casters nearer to the shadow camera than this, in world units, cast no shadow. The camera stands a metre before
    /// the caster nearest to the light.
    float ShadowNearPlane = 0.2f;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Graphics* m_graphics = nullptr;
};

} // namespace ZEVO::Platform
