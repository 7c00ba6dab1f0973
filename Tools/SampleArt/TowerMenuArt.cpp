// Draws the tower menu's icons and badges (`WriteTowerMenuArt`).

#include "Tools/SampleArt/TowerMenuArt.h"

#include "Tools/SampleArt/IconShapes.h"
#include "Tools/SampleArt/Palette.h"

#include <array>
#include <cmath>
#include <string>

namespace ZEVO::Tools {

using namespace IconShapes;
using namespace Palette;

using Platform::Vec2;

namespace {

// Icons are painted point by point: a painter takes a uv and returns the colour there. It lists
// shapes as pairs of a signed distance, negative inside, and a colour, and Compose lays later
// pairs over earlier ones. In the distances, max keeps what two shapes share, min joins them, and
// abs turns an outline into a band. WriteTowerMenuArt hands the painters to the icon sheet, Price
// and Limit once for each affinity.
Color Info(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    return Compose({{Circle(p, {0, 0}, 0.8f), Gold},
                    {Stroke(p, {0, -0.45f}, {0, 0.1f}, 0.12f), White},
                    {Circle(p, {0, 0.4f}, 0.14f), White}});
}

Color Archer(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    // A ring of radius 0.85 around a point left of the middle, 0.08 thick to either side. The max
    // below keeps only its part right of x = -0.2, which leaves an arc.
    const float bow = std::abs(glm::length(p - Vec2(-0.55f, 0)) - 0.85f) - 0.08f;
    return Compose({{std::max(bow, -p.x - 0.2f), Earth},
                    {Stroke(p, {0.3f, -0.62f}, {0.3f, 0.62f}, 0.03f), White},
                    {Stroke(p, {-0.6f, 0}, {0.55f, 0}, 0.06f), Stone},
                    {std::abs(p.y) + (0.8f - p.x) * 0.9f - 0.25f, Red}});
}

Color Barracks(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    return Compose({{Stroke(p, {-0.45f, -0.75f}, {-0.45f, 0.75f}, 0.07f), Earth},
                    {Box(p, {0.05f, 0.35f}, {0.45f, 0.3f}), Red},
                    {Circle(p, {0.05f, 0.35f}, 0.14f), Gold}});
}

Color Cannon(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    return Compose({{Stroke(p, {-0.35f, -0.2f}, {0.5f, 0.45f}, 0.22f), StoneDark},
                    {Circle(p, {-0.3f, -0.35f}, 0.38f), Earth},
                    {Circle(p, {-0.3f, -0.35f}, 0.12f), Ink}});
}

Color Upgrade(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    // The head is a triangle from y = -0.05 up to its tip at 0.75. It overlaps the shaft, which
    // ends at 0.15, so no seam shows.
    return Compose({{Box(p, {0, -0.3f}, {0.22f, 0.45f}), Grass},
                    {std::max(-p.y - 0.05f, std::abs(p.x) * 1.1f + p.y - 0.75f), Grass}});
}

Color Sell(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    return Compose({{Circle(p, {0.15f, -0.15f}, 0.6f), Gold},
                    {Circle(p, {-0.15f, 0.15f}, 0.6f), Gold},
                    {Box(p, {-0.15f, 0.15f}, {0.08f, 0.3f}), LeafAutumn}});
}

/// A flag planted in a ring: where the barracks' soldiers go.
Color Rally(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    // Stretching y by 2.6 before measuring flattens the circle to an ellipse 0.5 by about 0.19, a
    // ring seen at a slant. The pole starts at its centre.
    const float ring = std::abs(glm::length((p - Vec2(0, -0.62f)) * Vec2(1, 2.6f)) - 0.5f) - 0.06f;
    return Compose(
        {{ring, Gold},
         {Stroke(p, {-0.2f, -0.62f}, {-0.2f, 0.8f}, 0.07f), Earth},
         {std::max(Box(p, {0.2f, 0.48f}, {0.38f, 0.28f}), p.x - 0.58f + std::abs(p.y - 0.48f) * 0.8f), Blue}});
}

/// The second look of the sell button: a tap more sells.
Color SellConfirm(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    return Compose(
        {{Circle(p, {0, 0}, 0.78f), Grass},
         {std::min(Stroke(p, {-0.4f, 0}, {-0.1f, -0.3f}, 0.1f), Stroke(p, {-0.1f, -0.3f}, {0.45f, 0.35f}, 0.1f)),
          White}});
}

/// The pill behind a price.
Color Price(Vec2 uv, Color colour)
{
    // Both axes run from -1 to 1 though the icon is drawn at 96 by 48, so shapes come out twice as
    // wide as their numbers suggest.
    const Vec2 p = uv * Vec2(2.0f, 2.0f) - 1.0f;
    return Compose({{Box(p, {0, 0}, {0.82f, 0.55f}) - 0.2f, Lerp(Hex(0x141a26), colour, 0.35f)}});
}

/// The badge behind the count of towers that may still be built.
Color Limit(Vec2 uv, Color colour)
{
    const Vec2 p = Centred(uv);
    // The circle trims only the box's lower corners: they lie 0.99 from its centre, beyond the
    // radius of 0.95, and the upper ones 0.86.
    return Compose({{std::max(Box(p, {0, 0.1f}, {0.7f, 0.6f}), glm::length(p - Vec2(0, 0.2f)) - 0.95f), colour}});
}

} // namespace

void WriteTowerMenuArt(IconSheet& icons)
{
    icons.DrawIcons({{"icon_ingame_towerslot_info", Info},
                     {"icon_tower_archer", Archer},
                     {"icon_tower_barracks", Barracks},
                     {"icon_tower_cannon", Cannon},
                     {"icon_tower_upgrade", Upgrade},
                     {"icon_tower_rally", Rally},
                     {"icon_tower_sell", Sell},
                     {"icon_tower_sell_confirm", SellConfirm}});
    // The same index picks name and colour, so AffinityNames and AffinityColour must keep the same
    // order.
    for (std::size_t i = 0; i < AffinityNames.size(); ++i) {
        const std::string name(AffinityNames[i]);
        const Color colour = AffinityColour(i);
        icons.Draw("icon_towerslot_price_" + name, 96, 48, [colour](Vec2 uv) { return Price(uv, colour); });
        icons.Draw("icon_towerslot_affinity_" + name, 48, 48, [colour](Vec2 uv) { return Limit(uv, colour); });
    }
}

} // namespace ZEVO::Tools
