#pragma once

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

/// Shines along its object's z axis. Shaders see the first eight enabled lights, the directional ones first.
class Light : public Component {
public:
    LightKind Kind = LightKind::Directional;
    Platform::Color Color;
    float Intensity = 1;
    float Range = 10;
    /// The whole cone, and the part of it that is fully lit, in degrees.
    float SpotAngle = 30;
    float InnerSpotAngle = 20;

    /// Only the first directional light with shadows casts any, and only from draws that ask for it.
    LightShadows Shadows = LightShadows::None;
    float ShadowStrength = 1;
    /// In world units.
    float ShadowBias = 0.05f;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Graphics* m_graphics = nullptr;
};

} // namespace ZEVO::Platform
