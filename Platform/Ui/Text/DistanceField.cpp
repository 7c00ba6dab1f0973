// Turns a glyph's ink into a distance field.

#include "Platform/Ui/Text/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace ZEVO::Platform {
namespace {

constexpr float Far = 1e6f;

/// Lowers each squared distance to the best that a pixel within the spread offers, along one axis.
/// Doing both axes in turn gives Euclidean distances.
void Propagate(std::vector<float>& squares, glm::ivec2 size, int axis)
{
    const std::vector<float> source = squares;
    const int stride = axis == 0 ? 1 : size.x;
    for (glm::ivec2 pixel(0); pixel.y < size.y; ++pixel.y) {
        for (pixel.x = 0; pixel.x < size.x; ++pixel.x) {
            const int index = pixel.y * size.x + pixel.x;
            const int last = std::min(DistanceFieldSpread, size[axis] - 1 - pixel[axis]);
            for (int step = -std::min(DistanceFieldSpread, pixel[axis]); step <= last; ++step)
                squares[index] =
                    std::min(squares[index], source[index + step * stride] + static_cast<float>(step * step));
        }
    }
}

} // namespace

GlyphBitmap ToDistanceField(const GlyphBitmap& ink)
{
    GlyphBitmap field{ink.Size + 2 * DistanceFieldSpread,
                      ink.Corner + glm::ivec2(-DistanceFieldSpread, DistanceFieldSpread)};
    const std::size_t count = static_cast<std::size_t>(field.Size.x) * field.Size.y;
    std::vector<float> toInk(count, Far), toPaper(count, 0);
    for (int y = 0; y < ink.Size.y; ++y) {
        for (int x = 0; x < ink.Size.x; ++x) {
            // A partly covered pixel tells how far the edge is from its centre.
            const std::uint8_t coverage = ink.Coverage[y * ink.Size.x + x];
            const float depth = static_cast<float>(coverage) / 255 - 0.5f;
            const int index = (y + DistanceFieldSpread) * field.Size.x + x + DistanceFieldSpread;
            toInk[index] = coverage == 0 ? Far : depth < 0 ? depth * depth : 0;
            toPaper[index] = coverage == 255 ? Far : depth > 0 ? depth * depth : 0;
        }
    }
    for (const int axis : {0, 1}) {
        Propagate(toInk, field.Size, axis);
        Propagate(toPaper, field.Size, axis);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const float depth = (std::sqrt(toPaper[i]) - std::sqrt(toInk[i])) / DistanceFieldSpread;
        field.Coverage.push_back(static_cast<std::uint8_t>(std::clamp(128 + 127.5f * depth, 0.0f, 255.0f)));
    }
    return field;
}

} // namespace ZEVO::Platform
