#include "Platform/Ui/Text/ShapedText.h"

#include "Platform/Ui/Text/FontLibrary.h"

#include <hb.h>
#include <raqm.h>

#include <algorithm>
#include <span>

namespace ZEVO::Platform {
namespace {

/// Marks and joiners must come from the font of the letter they belong to, or the shaper cannot combine them.
bool ClingsToPrevious(char32_t character)
{
    return hb_unicode_script(hb_unicode_funcs_get_default(), character) == HB_SCRIPT_INHERITED;
}

void ShapeParagraph(const ShapedText& text, std::string_view language, std::string_view font,
                    ShapedParagraph& paragraph)
{
    std::vector<std::uint32_t> characters(text.Characters.begin() + static_cast<std::ptrdiff_t>(paragraph.Begin),
                                          text.Characters.begin() + static_cast<std::ptrdiff_t>(paragraph.End));
    // Fonts draw a box for control characters.
    for (std::uint32_t& character : characters)
        character = character == U'\t' ? U' ' : character < U' ' ? U'\u200B' : character;

    const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> shaper(raqm_create(), &raqm_destroy);
    raqm_set_text(shaper.get(), characters.data(), characters.size());
    raqm_set_par_direction(shaper.get(), text.RightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
    raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING);

    std::vector<const Font*> fonts;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool bold = text.Styles[paragraph.Begin + i].Bold;
        const bool clings = i > 0 && ClingsToPrevious(characters[i]) && fonts.back()->Has(characters[i]);
        fonts.push_back(clings ? fonts.back() : &FontLibrary::Shared().Find(characters[i], bold, language, font));
        raqm_set_freetype_face_range(shaper.get(), fonts.back()->Face(), i, 1);
    }

    std::size_t count = 0;
    const raqm_glyph_t* glyphs = raqm_layout(shaper.get()) ? raqm_get_glyphs(shaper.get(), &count) : nullptr;
    constexpr float Em = Font::EmPixels * 64;
    for (const raqm_glyph_t& glyph : std::span(glyphs, count)) {
        paragraph.Glyphs.push_back({fonts[glyph.cluster], glyph.index, paragraph.Begin + glyph.cluster,
                                    static_cast<float>(glyph.x_advance) / Em,
                                    glm::vec2(glyph.x_offset, glyph.y_offset) / Em});
    }
}

} // namespace

ShapedText::ShapedText(RichText text, bool rightToLeft, std::string_view language, std::string_view font)
    : RichText(std::move(text)), RightToLeft(rightToLeft), Advances(Characters.size()), StartsCluster(Characters.size())
{
    for (std::size_t begin = 0; begin <= Characters.size() && !Characters.empty();) {
        ShapedParagraph paragraph{begin, std::min(Characters.find(U'\n', begin), Characters.size())};
        if (paragraph.End > begin)
            ShapeParagraph(*this, language, font, paragraph);
        for (const ShapedGlyph& glyph : paragraph.Glyphs) {
            Advances[glyph.Character] += glyph.Advance;
            StartsCluster[glyph.Character] = true;
        }
        begin = paragraph.End + 1;
        Paragraphs.push_back(std::move(paragraph));
    }
}

} // namespace ZEVO::Platform
