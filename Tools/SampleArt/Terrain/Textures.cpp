// Paints the ground textures of the sample terrain (`WriteTerrainTextures`).

#include "Engine/Terrain/Geometry/Noise.h"
#include "Engine/Terrain/TerrainAssets.h"
#include "Tools/SampleArt/ArtFolder.h"
#include "Tools/SampleArt/Palette.h"
#include "Tools/SampleArt/Terrain/TerrainArt.h"

namespace ZEVO::Tools {
namespace {

using namespace Palette;
using Engine::Terrain::RandomSequence;
using Platform::Vec2;

constexpr int Size = 256;

/// Repeats with the texture, and has `cells` bumps across it.
float Noise(Vec2 uv, int cells, int seed)
{
    const Vec2 place = (uv + Vec2(0.37f, 0.61f) * static_cast<float>(seed)) * static_cast<float>(cells);
    return Engine::Terrain::PerlinNoise(place.x, place.y, cells);
}

float Clouds(Vec2 uv, int cells, int seed)
{
    return 0.7f * Noise(uv, cells, seed) + 0.3f * Noise(uv, cells * 3, seed + 1);
}

/// One speck in some of `cells` by `cells` squares. Gives a random number for the one at `uv`, or nothing.
std::optional<int> Speck(Vec2 uv, int cells, float radius, int oneIn)
{
    const Vec2 place = uv * static_cast<float>(cells), cell = glm::floor(place);
    RandomSequence random(static_cast<int>(cell.x * 7919 + cell.y * 104729));
    const Vec2 centre{random.Between(radius, 1 - radius), random.Between(radius, 1 - radius)};
    if (random.Below(oneIn) != 0 || glm::distance(place - cell, centre) > radius * random.Between(0.6f, 1))
        return std::nullopt;
    return random.Below(1000);
}

/// Two tones in soft-edged patches, strewn with specks. The alpha is the noise that frays the layer's edge.
ArtFolder::Painter Ground(Color first, Color second, float speckBrightness, int seed)
{
    return [=](Vec2 uv) {
        const Color color = Lerp(first, second, glm::smoothstep(0.42f, 0.58f, Clouds(uv, 3, seed)));
        return Shade(color, Speck(uv, 20, 0.16f, 4) ? speckBrightness : 1).WithAlpha(Clouds(uv, 7, seed + 2));
    };
}

/// The overlay layer's alpha is its opacity.
Color Flowers(Vec2 uv)
{
    constexpr Color Petals[] = {White, White, Gold, Pink};
    const std::optional<int> flower = Speck(uv, 26, 0.22f, 2);
    return flower ? Petals[*flower % 4] : GrassLight.WithAlpha(0);
}

/// v runs from the middle of the road to its edge, past a wheel rut.
Color RoadSurface(Vec2 uv)
{
    const float rut = 1 - glm::smoothstep(0.04f, 0.16f, std::abs(uv.y - 0.4f));
    return Lerp(Road, Earth, 0.22f * rut);
}

/// Three variants side by side, each of which repeats. v runs from the grass to the road.
Color RoadBorder(Vec2 uv)
{
    const float variant = std::floor(uv.x * 3);
    const float edge = 0.55f * Clouds({uv.x * 3, variant / 3}, 9, 1);
    const float opacity = glm::smoothstep(edge, edge + 0.04f, uv.y) * glm::smoothstep(1.0f, 0.7f, uv.y);
    return Lerp(Earth, Road, 0.25f + 0.75f * glm::smoothstep(edge + 0.1f, edge + 0.2f, uv.y)).WithAlpha(opacity);
}

/// Three unrelated noises, for shaders to animate or to roughen with.
Color Noises(Vec2 uv)
{
    return {Clouds(uv, 4, 1), Noise(uv, 9, 3), Noise(uv, 24, 5), 1};
}

} // namespace

void WriteTerrainTextures(const ArtFolder& folder)
{
    const ArtFolder::Painter layers[] = {Ground(GrassDeep, Lerp(GrassDeep, Grass, 0.35f), 0.9f, 4),
                                         Ground(Lerp(Earth, Road, 0.45f), Lerp(Earth, Road, 0.7f), 0.88f, 8),
                                         Ground(Sand, Shade(Sand, 0.96f), 0.93f, 12), Flowers};
    for (std::size_t i = 0; i < std::size(layers); ++i)
        folder.WriteImage(Engine::Terrain::TerrainAssets::LayerTextures[i], Size, Size, layers[i]);

    const std::string textures = "Assets/Bundles/Terrain/Textures/";
    folder.WriteImage(textures + "spring forest/base.png", Size, Size,
                      Ground(Grass, Lerp(Grass, GrassLight, 0.6f), 0.93f, 0));
    folder.WriteImage(textures + "spring forest/cliff.png", 64, 64, Ground(Cliff, Shade(Cliff, 0.92f), 1, 16));
    folder.WriteImage(textures + "spring forest/path.png", 4, 64, RoadSurface);
    folder.WriteImage(textures + "spring forest/border.png", 3 * Size, 64, RoadBorder);
    folder.WriteImage(textures + "noise.png", Size, Size, Noises);
}

} // namespace ZEVO::Tools
