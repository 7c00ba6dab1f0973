#pragma once

// Text laid out in a rectangle.

#include "Platform/Ui/Text/ShapedText.h"

namespace ZEVO::Platform {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextSettings {
    float FontSize = 24;
    /// Use the largest size from `FontSizeMin` to `FontSizeMax` at which the text fits, in place of `FontSize`.
    bool AutoSize = false;
    float FontSizeMin = 12;
    float FontSizeMax = 72;
    bool Wrapping = true;
    /// False leaves out what does not fit the box.
    bool Overflow = true;
    TextAlignment Alignment = TextAlignment::TopLeft;

    bool operator==(const TextSettings&) const = default;
};

/// Positions in a layout count from the top-left corner of its box, y downwards.
struct PlacedGlyph {
    const ShapedGlyph* Glyph = nullptr;
    /// The pen's place on the baseline.
    glm::vec2 Position{0};
    float Size = 0;
};

struct TextLine {
    std::size_t Begin = 0;
    /// Past the last character, counting the spaces at which the line broke but not a line feed.
    std::size_t End = 0;
    std::size_t Paragraph = 0;
    glm::vec2 Corner{0};
    glm::vec2 Size{0};
};

/// Shaped text broken into lines and placed in a box. It points into the `ShapedText`, which must outlive it.
struct TextLayout {
    float FontSize = 0;
    std::vector<TextLine> Lines;
    std::vector<PlacedGlyph> Glyphs;

    TextLayout() = default;
    TextLayout(const ShapedText& text, const TextSettings& settings, glm::vec2 box);

    /// The top of the caret that stands before that character; the text's length gives the end.
    glm::vec2 CaretPosition(const ShapedText& text, std::size_t character) const;
    /// The caret place nearest to a point.
    std::size_t CaretAt(const ShapedText& text, glm::vec2 point) const;
};

/// Line heights do not depend on the fonts in use, so that fallback glyphs never move a line.
constexpr float LineHeightInEms = 1.25f;

/// The size that the text takes when it may use `room`, which can be infinite. It can exceed the room.
glm::vec2 MeasureText(const ShapedText& text, const TextSettings& settings, glm::vec2 room);

} // namespace ZEVO::Platform
