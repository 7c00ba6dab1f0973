#pragma once

// Text with the styles of its tags.

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Platform {

/// What the tags around a character have changed.
struct CharacterStyle {
    bool Bold = false;
    bool Italic = false;
    std::optional<glm::vec4> Color;
    /// The size is `Scale` times the text's font size, plus `Size`.
    float Scale = 1;
    float Size = 0;

    float SizeAt(float fontSize) const { return Scale * fontSize + Size; }
};

/// Text with its tags taken out: one style for each character.
struct RichText {
    std::u32string Characters;
    std::vector<CharacterStyle> Styles;

    static RichText Plain(std::string_view text);

    /// Understands <b>, <i>, <color=#RRGGBB[AA]>, <color=name>, <size=24>, <size=150%> and their closing tags.
    /// Anything else in angle brackets stays as text.
    static RichText Parse(std::string_view text);
};

} // namespace ZEVO::Platform
