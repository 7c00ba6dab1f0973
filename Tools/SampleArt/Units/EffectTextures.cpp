// Paints the textures of the sample's particles and beams (`WriteEffectTextures`).

#include "Engine/Terrain/Geometry/Noise.h"
#include "Tools/SampleArt/ArtFolder.h"
#include "Tools/SampleArt/Palette.h"
#include "Tools/SampleArt/Units/UnitArt.h"

namespace ZEVO::Tools {

using namespace Palette;

using Engine::Terrain::PerlinNoise;
using Platform::Vec2;

namespace {

/// 0 at the middle of a picture, 1 at the middle of its edges.
float Radius(Vec2 uv)
{
    // Remaps uv from 0..1 to -1..1, so a corner lies at about 1.41. A picture that fades out by
    // radius 1 leaves its corners clear.
    return glm::length(uv * 2.0f - 1.0f);
}

// The clamp lets callers pass a plain ramp that runs past both ends, or a bool, which gives a hard
// edge of 0 or 1.
Color Faded(Color color, float alpha)
{
    return color.WithAlpha(glm::clamp(alpha, 0.0f, 1.0f));
}

Color Glow(Vec2 uv)
{
    return Faded(Color::White, 1 - glm::smoothstep(0.2f, 1.0f, Radius(uv)));
}

Color Ring(Vec2 uv)
{
    // Full at radius 0.82 and clear 0.14 to either side, from 0.68 to 0.96, so the ring ends
    // inside the picture.
    return Faded(Color::White, 1 - std::abs(Radius(uv) - 0.82f) / 0.14f);
}

Color Cloud(Vec2 uv)
{
    // The noise moves the radius at which the cloud ends. The factor 2 spreads the fade over half
    // a unit of radius.
    return Faded(Color::White, 2 * (0.45f + 0.5f * PerlinNoise(uv.x * 5, uv.y * 5) - Radius(uv)));
}

/// Four by four frames of a fireball that swells, darkens and burns out from the middle.
Color Explosion(Vec2 uv)
{
    const Vec2 cell = glm::floor(uv * 4.0f), inside = uv * 4.0f - cell;
    // Frames run left to right from the row with the highest uv.y: cell (0, 3) has age 1/16, and
    // cell (3, 0) has age 1.
    const float age = ((3 - cell.y) * 4 + cell.x + 1) / 16;
    const float radius = Radius(inside) + 0.35f * PerlinNoise(inside.x * 5, inside.y * 5);
    const Color flame =
        Lerp(Lerp(White, Gold, radius * 2 + age), Lerp(Red, StoneDark, age * 2 - 1), radius + age - 0.6f);
    // The nearer of two edges decides: the outer one grows from 0.6 to 1.05, and the hole's
    // radius, age * 2 - 1, passes 0 only at half the age.
    return Faded(flame, 12 * std::min(0.45f + 0.6f * std::sqrt(age) - radius, radius - (age * 2 - 1)));
}

/// Four rows, each a bolt with other kinks.
Color Lightning(Vec2 uv)
{
    const float row = std::floor(uv.y * 4), across = uv.y * 4 - row - 0.5f;
    // The sine is 0 at both ends, so each bolt starts and ends on the middle line of its row.
    const float bend = (PerlinNoise(uv.x * 11, row * 3 + 0.5f) - 0.5f) * std::sin(uv.x * Platform::Pi);
    const float distance = std::abs(across - bend);
    // Opaque up to a distance of 0.07 and clear from 0.21, where a row reaches 0.5 from its
    // middle.
    return Faded(Lerp(White, Hex(0x6fb7ff), distance * 9), 1.5f - distance * 7);
}

Color Coin(Vec2 uv)
{
    const bool isStamp = std::abs(uv.x - 0.5f) < 0.06f && std::abs(uv.y - 0.5f) < 0.22f;
    return Faded(isStamp || Radius(uv) > 0.75f ? Shade(Gold, 0.75f) : Gold, Radius(uv) < 0.95f);
}

bool IsOnFlag(Vec2 uv)
{
    // The last term cuts a notch: the flag ends at x 0.82 at mid-height, but near 0.98 at its
    // upper and lower edges.
    return uv.x > 0.54f && uv.y > 0.55f && uv.y < 0.95f && uv.x < 0.82f + std::abs(uv.y - 0.75f) * 0.8f;
}

Color Banner(Vec2 uv)
{
    return IsOnFlag(uv) ? White : Faded(WoodDark, std::abs(uv.x - 0.5f) < 0.04f);
}

/// Red takes the first team colour, and green the second.
Color BannerMask(Vec2 uv)
{
    // Shares `IsOnFlag` with `Banner`, so the mask covers just the cloth and the pole keeps its
    // colour.
    return !IsOnFlag(uv) ? Color::Black : std::abs(uv.y - 0.75f) < 0.05f ? Hex(0x00ff00) : Hex(0xff0000);
}

} // namespace

void WriteEffectTextures(const ArtFolder& folder)
{
    const std::string effects = "Assets/BakedAssets/Effect/Textures/", sprites = "Assets/BakedAssets/Sprites/";
    folder.WriteImage(effects + "Glow.png", 64, 64, Glow);
    folder.WriteImage(effects + "Ring.png", 128, 128, Ring);
    folder.WriteImage(effects + "Cloud.png", 128, 128, Cloud);
    // Each of the sixteen frames gets 64 by 64 pixels.
    folder.WriteImage(effects + "Explosion.png", 256, 256, Explosion);
    folder.WriteImage(effects + "Lightning.png", 256, 128, Lightning);
    folder.WriteImage(sprites + "Coin.png", 48, 48, Coin);
    folder.WriteImage(sprites + "Banner.png", 128, 128, Banner);
    folder.WriteImage(sprites + "Banner.mask.png", 128, 128, BannerMask);
    folder.WriteImage(sprites + "circle_mask.png", 32, 32,
                      [](Vec2 uv) { return Faded(Color::White, Radius(uv) < 0.95f); });
}

} // namespace ZEVO::Tools
