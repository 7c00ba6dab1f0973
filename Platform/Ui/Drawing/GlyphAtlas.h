#pragma once

// The texture of glyphs.

#include "Platform/Scene/Scene.h"

#include <map>

namespace ZEVO::Platform {

class Font;
class Texture;

struct AtlasGlyph {
    /// Null for a glyph without ink.
    std::shared_ptr<Texture> Page;
    Rect Uv;
    /// The distance field's extent around the pen, in ems.
    Rect Area;
};

/// The distance fields of the glyphs that a scene has drawn, packed into textures as they are first needed.
class GlyphAtlas : public SceneSystem {
public:
    explicit GlyphAtlas(Scene&) {}

    const AtlasGlyph& Find(const Font& font, std::uint32_t glyph);
    void Update() override {}

private:
    glm::ivec2 Allocate(glm::ivec2 size);

    std::map<std::pair<const Font*, std::uint32_t>, AtlasGlyph> m_glyphs;
    /// Glyphs stand in rows, filled from the bottom of the newest page.
    std::shared_ptr<Texture> m_page;
    glm::ivec2 m_cursor{0};
    int m_rowHeight = 0;
};

} // namespace ZEVO::Platform
