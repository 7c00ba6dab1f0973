#pragma once

// Shaped text, measured in ems.

#include "Platform/Ui/Text/RichText.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace ZEVO::Platform {

class Font;

/// Lengths are in ems. A text keeps one for each glyph, so its fields stand in the order that leaves no padding.
struct ShapedGlyph {
    const Font* Face = nullptr;
    /// The first of the characters that the glyph stands for.
    std::size_t Character = 0;
    std::uint32_t Index = 0;
    float Advance = 0;
    glm::vec2 Offset{0};
};

/// The characters between two line feeds, with their glyphs from left to right.
struct ShapedParagraph {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::vector<ShapedGlyph> Glyphs;
};

/// Text turned into glyphs: fonts chosen, letters joined, mixed directions put in order. None of that depends on the
/// font size or on where lines break, so a text is shaped once however often it is laid out.
struct ShapedText : RichText {
    bool RightToLeft = false;
    std::vector<ShapedParagraph> Paragraphs;
    /// For each character, in ems. A character that is drawn as part of an earlier one has none.
    std::vector<float> Advances;
    std::vector<bool> StartsCluster;

    ShapedText() = default;
    /// `rightToLeft` is the direction of the paragraphs; runs of either direction read properly within both. `font`
    /// names a font of the font library, which draws what it can; the system's fonts draw the rest.
    explicit ShapedText(RichText text, bool rightToLeft = false, std::string_view language = {},
                        std::string_view font = {});
};

} // namespace ZEVO::Platform
