// Places the glyphs' distance fields in one texture as they are first drawn.

#include "Platform/Ui/Drawing/GlyphAtlas.h"

#include "Platform/Graphics/Resources/Texture.h"
#include "Platform/Ui/Text/DistanceField.h"

#include <algorithm>

namespace ZEVO::Platform {
namespace {

// `Find` serves a glyph from its map or, on the first request, rasterises it, turns it into a
// distance field and copies that into space that `Allocate` reserves. `Allocate` fills rows from
// left to right and starts a fresh page when the newest has no room, while earlier pages live on
// through the entries that share them.
constexpr int PageSize = 1024;

Rect Scaled(glm::ivec2 corner, glm::ivec2 size, float unit)
{
    const Vec2 min = Vec2(corner) / unit, extent = Vec2(size) / unit;
    return {min.x, min.y, extent.x, extent.y};
}

} // namespace

glm::ivec2 GlyphAtlas::Allocate(glm::ivec2 size)
{
    if (m_cursor.x + size.x > PageSize)
        m_cursor = {0, m_cursor.y + std::exchange(m_rowHeight, 0)};
    if (!m_page || m_cursor.y + size.y > PageSize) {
        m_page = std::make_shared<Texture>(PageSize, PageSize, TextureFormat::R8, Bytes(PageSize * PageSize));
        m_cursor = {0, 0};
        m_rowHeight = 0;
    }
    m_rowHeight = std::max(m_rowHeight, size.y);
    return std::exchange(m_cursor, m_cursor + glm::ivec2(size.x, 0));
}

const AtlasGlyph& GlyphAtlas::Find(const Font& font, std::uint32_t glyph)
{
    const auto [entry, isNew] = m_glyphs.try_emplace({&font, glyph});
    if (!isNew)
        return entry->second;
    const GlyphBitmap ink = font.Rasterise(glyph);
    // The blank entry stays in the map, so a glyph without ink or too large for a page is not
    // rasterised again.
    if (ink.Coverage.empty() || std::max(ink.Size.x, ink.Size.y) + 2 * DistanceFieldSpread > PageSize)
        return entry->second;

    const GlyphBitmap field = ToDistanceField(ink);
    const glm::ivec2 corner = Allocate(field.Size);
    const std::span<std::uint8_t> pixels = m_page->EditPixels();
    for (int row = 0; row < field.Size.y; ++row) {
        // Turns the field upside down: with a corner at 100 and a height of 40, row 0 lands on
        // 139.
        const int y = corner.y + field.Size.y - 1 - row;
        std::copy_n(&field.Coverage[row * field.Size.x], field.Size.x, &pixels[y * PageSize + corner.x]);
    }
    return entry->second = {m_page, Scaled(corner, field.Size, PageSize),
                            Scaled(field.Corner - glm::ivec2(0, field.Size.y), field.Size, Font::EmPixels)};
}

} // namespace ZEVO::Platform
