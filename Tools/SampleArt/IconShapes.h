#pragma once

#include "Tools/SampleArt/ArtFolder.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// What the HUD's icons are drawn with, so that they look of one hand: shapes as signed distances in icon units (the
/// icon runs from -1 to 1 on both axes, and a shape is negative inside), laid back to front with a dark outline.
namespace ZEVO::Tools::IconShapes {

using Platform::Color;
using Platform::Vec2;

/// The side of a square icon, in pixels.
inline constexpr int IconSize = 128;

float Circle(Vec2 p, Vec2 centre, float radius);
float Box(Vec2 p, Vec2 centre, Vec2 half);
/// A rounded stroke from a to b.
float Stroke(Vec2 p, Vec2 a, Vec2 b, float radius);

struct Layer {
    float Distance;
    Color Fill;
};

/// Paints layers back to front; each is a shape, its fill and a dark outline that lets the icons read on the navy
/// buttons and over the island alike.
Color Compose(std::initializer_list<Layer> layers);

/// Texture coordinates, which run from 0 to 1, in icon units.
inline Vec2 Centred(Vec2 uv)
{
    return uv * 2.0f - 1.0f;
}

/// The HUD's affinities, in the order of their numbers from 1: the short names that their images are known by, and
/// their colours.
inline constexpr std::array<std::string_view, 6> AffinityNames{"brown", "red", "blue", "green", "gold", "purple"};
Color AffinityColour(std::size_t index);

/// The HUD's images: each is drawn as "Assets/Ui/Hud/Icons/<file>.png" and listed in the atlas
/// "Assets/Ui/Hud/Icons.spriteatlas", through which the HUD finds it by name.
class IconSheet {
public:
    static constexpr std::string_view AtlasAddress = "Assets/Ui/Hud/Icons.spriteatlas";

    explicit IconSheet(const ArtFolder& folder) : m_folder(folder) {}

    /// Listed under the file's name.
    void Draw(std::string_view file, int width, int height, const ArtFolder::Painter& paint);
    using IconPainter = Color (*)(Vec2 uv);
    /// Each `IconSize` square.
    void DrawIcons(std::initializer_list<std::pair<std::string_view, IconPainter>> icons);
    /// Lists a drawn image under a second name too.
    void Alias(std::string name, std::string_view file);

    /// Call once everything is drawn.
    void WriteAtlas() const;

private:
    const ArtFolder& m_folder;
    /// Name and address, in the order drawn.
    std::vector<std::pair<std::string, std::string>> m_entries;
};

} // namespace ZEVO::Tools::IconShapes
