// Decides how sliced, tiled and filled images are cut into pieces (`Slice`, `FilledPieces`) and painted.

#include "Platform/Ui/Widgets/UiImage.h"

#include "Platform/Scene/Assets/Fields.h"

#include <algorithm>
#include <cmath>

namespace ZEVO::Platform {
namespace {

constexpr float ReferencePixelsPerUnit = 100;
/// Along one axis. Beyond this, tiles grow rather than multiply.
constexpr float MostTiles = 128;
constexpr Rect Whole{0, 0, 1, 1};

/// A stretch along one axis: its two ends as fractions of the rectangle, and of the sprite.
struct Strip {
    Vec2 Place;
    Vec2 Source;
};

/// `length` is the rectangle's, in pixels of the sprite.
std::vector<Strip> Slice(const Sprite& sprite, int axis, float length, bool tiled)
{
    const float size = sprite.Area.Size()[axis];
    // An axis finds its near border at its own index and its far one two later: left and right at
    // 0 and 2, bottom and top at 1 and 3.
    const Vec2 border(sprite.Border[axis], sprite.Border[axis + 2]);
    // Borders that do not fit shrink together.
    const Vec2 edge = border / std::max(length, border.x + border.y);
    const Vec2 middle(border.x / size, 1 - border.y / size);
    std::vector<Strip> strips = {{{0, edge.x}, {0, middle.x}}, {{1 - edge.y, 1}, {middle.y, 1}}};

    const float room = 1 - edge.x - edge.y;
    // A 32-pixel sprite with borders of 8, in a length of 80, has tiles of 16 / 80 = 0.2, so four
    // fill the room of 0.8. The lower limit also keeps the step above 0 when the borders leave no
    // middle; the loop below would not end otherwise. Untiled, one strip stretches over the room.
    const float tile = tiled ? std::max((size - border.x - border.y) / length, room / MostTiles) : room;
    // The tolerance keeps rounding in `done` from adding a sliver after the last tile.
    for (float done = 0; room - done > 1e-5f; done += tile) {
        const float part = std::min(tile, room - done);
        // The last tile is cut, not squeezed: with tiles of 0.2 in a room of 0.5 its part is 0.1,
        // which shows half of the middle.
        strips.push_back({edge.x + Vec2(done, done + part), {middle.x, glm::mix(middle.x, middle.y, part / tile)}});
    }
    // A side without a border has a strip of no width.
    std::erase_if(strips, [](const Strip& strip) { return strip.Place.x >= strip.Place.y; });
    return strips;
}

Corners Within(const Rect& rect, Corners fractions)
{
    for (Vec2& corner : fractions)
        corner = rect.Min() + corner * rect.Size();
    return fractions;
}

// Place and source both get their corners in this order, which is what pairs each point with its
// part of the picture.
Corners Between(Vec2 xs, Vec2 ys)
{
    return {Vec2(xs.x, ys.x), Vec2(xs.x, ys.y), Vec2(xs.y, ys.y), Vec2(xs.y, ys.x)};
}

/// The filled part of the unit square. A radial fill has one piece for each quarter that it reaches.
std::vector<Corners> FilledPieces(FillMethod method, int origin, float amount)
{
    const Vec2 span = origin == 1 ? Vec2(1 - amount, 1) : Vec2(0, amount);
    if (method != FillMethod::Radial)
        return {method == FillMethod::Horizontal ? Between(span, {0, 1}) : Between({0, 1}, span)};

    const auto rim = [&](float quarters) {
        // Subtracting turns clockwise, with y upwards: from origin 0, the bottom at -90 degrees,
        // one quarter leads to -180, the left.
        const float angle = (static_cast<float>(origin & 3) - 1 - quarters) * Pi / 2;
        const Vec2 direction(std::cos(angle), std::sin(angle));
        // Dividing by the larger part pushes the point from the circle out to the square's edge;
        // 45 degrees lands on the corner (1, 1).
        return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
    };
    std::vector<Corners> pieces;
    for (float start = 0; start < 4 * amount; ++start) {
        const float end = std::min(start + 1, 4 * amount);
        // Halfway through a quarter lies a corner of the square, which the piece has to include. A
        // piece that ends sooner has its last two points together and is a triangle: 0.6 of a
        // circle is 2.4 quarters, so the third stops at 2.4.
        pieces.push_back({Vec2(0.5f), rim(start), rim(std::min(start + 0.5f, end)), rim(end)});
    }
    return pieces;
}

} // namespace

std::span<const std::string_view> EnumNames(ImageType)
{
    static constexpr std::string_view Names[] = {"Simple", "Sliced", "Tiled", "Filled"};
    return Names;
}

std::span<const std::string_view> EnumNames(FillMethod)
{
    static constexpr std::string_view Names[] = {"Horizontal", "Vertical", "Radial"};
    return Names;
}

void UiImage::Paint(UiPainter& painter, const Rect& rect)
{
    // Written so that NaN fails too. `Slice` divides by these lengths.
    if (!(rect.Width > 0 && rect.Height > 0))
        return;
    const Platform::Sprite* sprite = StateSprite ? StateSprite.get() : Sprite.get();
    const Brush brush{sprite ? sprite->Texture : nullptr, Tint * StateTint, {.Saturation = GrayScale ? 0.0f : 1.0f}};
    const Rect uv = sprite ? sprite->UvRect() : Whole;
    const auto paint = [&](const Corners& place, const Corners& source) {
        painter.Quad(Within(rect, place), Within(uv, source), brush);
    };

    if (Type == ImageType::Filled) {
        if (FillAmount > 0) {
            // The same fractions serve the picture, so filling uncovers it instead of squeezing
            // it.
            for (const Corners& piece : FilledPieces(Fill, FillOrigin, std::min(FillAmount, 1.0f)))
                paint(piece, piece);
        }
    } else if (Type == ImageType::Simple || !sprite) {
        paint(CornersOf(Whole), CornersOf(Whole));
    } else {
        // Sprite pixels for each canvas unit. At a density of 2, a rectangle 50 wide counts as 100
        // pixels and a border of 10 pixels takes 5 units. The lower limit keeps the lengths
        // positive when the multiplier is 0.
        const float density = std::max(0.01f, PixelsPerUnitMultiplier * sprite->PixelsPerUnit / ReferencePixelsPerUnit);
        const std::vector<Strip> rows = Slice(*sprite, 1, rect.Height * density, Type == ImageType::Tiled);
        for (const Strip& column : Slice(*sprite, 0, rect.Width * density, Type == ImageType::Tiled)) {
            for (const Strip& row : rows)
                paint(Between(column.Place, row.Place), Between(column.Source, row.Source));
        }
    }
}

void UiImage::Describe(Fields& fields)
{
    Graphic::Describe(fields);
    fields.Add("Sprite", Sprite);
    fields.Add("Type", Type);
    fields.Add("Fill", Fill);
    fields.Add("FillOrigin", FillOrigin);
    fields.Add("FillAmount", FillAmount);
    fields.Add("PixelsPerUnitMultiplier", PixelsPerUnitMultiplier);
    fields.Add("GrayScale", GrayScale);
}

void RawImage::Paint(UiPainter& painter, const Rect& rect)
{
    painter.Quad(CornersOf(rect), CornersOf(Whole), {Texture, Tint * StateTint, Adjustment});
}

void RawImage::Describe(Fields& fields)
{
    Graphic::Describe(fields);
    fields.Add("Texture", Texture);
}

} // namespace ZEVO::Platform
