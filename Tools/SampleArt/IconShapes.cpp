// Draws icons onto the HUD's sheet and writes its atlas (`IconSheet::WriteAtlas`).

#include "Tools/SampleArt/IconShapes.h"

#include "Platform/Core/Json.h"
#include "Tools/SampleArt/Palette.h"

#include <algorithm>
#include <string>

namespace ZEVO::Tools::IconShapes {

// Shapes are measured as signed distances, `Compose` blends a list of them into one pixel, and
// `IconSheet` writes whole images painted by such functions. Each `Draw` writes its image at once
// and notes the name and address; `Alias` adds a second name for the same address. `WriteAtlas`
// turns the notes taken so far into the JSON that maps names to images, so it has to follow the
// last of those calls.
float Circle(Vec2 p, Vec2 centre, float radius)
{
    return glm::length(p - centre) - radius;
}

float Box(Vec2 p, Vec2 centre, Vec2 half)
{
    const Vec2 d = glm::abs(p - centre) - half;
    // The first term measures outside the box and the second inside. At the centre of a box with
    // halves (0.5, 0.2), d is (-0.5, -0.2), so the result is -0.2, the depth below the nearest
    // side.
    return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
}

float Stroke(Vec2 p, Vec2 a, Vec2 b, float radius)
{
    const Vec2 along = b - a;
    // The clamp rounds the ends, as points beyond them measure to a or b itself. The two ends must
    // differ, or this divides by zero.
    const float t = glm::clamp(glm::dot(p - a, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(p - a - along * t) - radius;
}

Color Compose(std::initializer_list<Layer> layers)
{
    constexpr float Edge = 0.02f, Outline = 0.05f;
    Color result = Color::White.WithAlpha(0);
    for (const Layer& layer : layers) {
        // The outline fades in between 0.05 and 0.03 outside the shape, and the fill replaces the
        // ink between 0 and 0.02 inside. At a distance of 0.04, `outer` is 0.5 and `inner` 0,
        // which gives half-covering ink.
        const float outer = glm::clamp((Outline - layer.Distance) / Edge, 0.0f, 1.0f);
        const float inner = glm::clamp(-layer.Distance / Edge, 0.0f, 1.0f);
        const Color ink = Lerp(Palette::Ink, layer.Fill, inner);
        result = Lerp(result, ink.WithAlpha(1), outer);
        result.A = std::max(result.A, outer);
    }
    return result;
}

Color AffinityColour(std::size_t index)
{
    using namespace Palette;
    constexpr std::array<Color, AffinityNames.size()> colours{Earth, Red, Blue, Grass, Gold, Violet};
    // The index counts from 0, and `at` throws for 6 and above.
    return colours.at(index);
}

namespace {

std::string AddressOf(std::string_view file)
{
    return "Assets/Ui/Hud/Icons/" + std::string(file) + ".png";
}

} // namespace

void IconSheet::Draw(std::string_view file, int width, int height, const ArtFolder::Painter& paint)
{
    m_folder.WriteImage(AddressOf(file), width, height, paint);
    m_entries.emplace_back(file, AddressOf(file));
}

void IconSheet::DrawIcons(std::initializer_list<std::pair<std::string_view, IconPainter>> icons)
{
    for (const auto& [name, paint] : icons)
        Draw(name, IconSize, IconSize, paint);
}

void IconSheet::Alias(std::string name, std::string_view file)
{
    m_entries.emplace_back(std::move(name), AddressOf(file));
}

void IconSheet::WriteAtlas() const
{
    Platform::Json::Object sprites;
    for (const auto& [name, address] : m_entries)
        sprites.emplace_back(name, address);
    m_folder.WriteText(AtlasAddress, Platform::Json(Platform::Json::Object{{"Sprites", std::move(sprites)}}).Dump(1));
}

} // namespace ZEVO::Tools::IconShapes
