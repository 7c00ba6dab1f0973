// Shapes paragraphs once, choosing the font of each character so that marks stay with their letter.

#include "Platform/Ui/Text/ShapedText.h"

#include "Platform/Ui/Text/FontLibrary.h"

#include <hb.h>
#include <raqm.h>

#include <algorithm>
#include <map>
#include <span>

namespace ZEVO::Platform {
namespace {

/// Marks and joiners must come from the font of the letter they belong to, or the shaper cannot combine them.
bool ClingsToPrevious(char32_t character)
{
    return hb_unicode_script(hb_unicode_funcs_get_default(), character) == HB_SCRIPT_INHERITED;
}

/// What shaping a paragraph depends on.
struct ParagraphKey {
    std::vector<std::uint32_t> Characters;
    std::vector<bool> Bold;
    bool RightToLeft = false;
    std::string Language;
    std::string Font;
    std::uint64_t Fonts = 0;

    auto operator<=>(const ParagraphKey&) const = default;
};

/// Paragraphs shaped before, with their glyphs' characters counted from the paragraph's start. Interfaces make the
/// same short texts again and again (a widget built anew, a list refilled), and the shaper sets itself up afresh for
/// every text it is given, which costs far more than the shaping. Long paragraphs seldom recur and are not kept.
class ParagraphCache {
public:
    static constexpr std::size_t MaxCharacters = 256;
    static constexpr std::size_t MaxParagraphs = 2048;

    const std::vector<ShapedGlyph>* Find(const ParagraphKey& key) const
    {
        const auto found = m_shaped.find(key);
        return found == m_shaped.end() ? nullptr : &found->second;
    }

    static bool Keeps(const ParagraphKey& key) { return key.Characters.size() <= MaxCharacters; }

    void Keep(ParagraphKey key, std::vector<ShapedGlyph> glyphs)
    {
        if (!Keeps(key))
            return;
        if (m_shaped.size() >= MaxParagraphs)
            m_shaped.clear();
        m_shaped.emplace(std::move(key), std::move(glyphs));
    }

private:
    std::map<ParagraphKey, std::vector<ShapedGlyph>> m_shaped;
};

/// The glyphs of `characters`, whose clusters count from 0.
std::vector<ShapedGlyph> Shape(const ParagraphKey& key)
{
    std::vector<std::uint32_t> characters = key.Characters;
    // Fonts draw a box for control characters.
    for (std::uint32_t& character : characters)
        character = character == U'\t' ? U' ' : character < U' ' ? U'\u200B' : character;

    const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> shaper(raqm_create(), &raqm_destroy);
    raqm_set_text(shaper.get(), characters.data(), characters.size());
    raqm_set_par_direction(shaper.get(), key.RightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
    raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING);

    std::vector<const Font*> fonts;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool clings = i > 0 && ClingsToPrevious(characters[i]) && fonts.back()->Has(characters[i]);
        fonts.push_back(clings ? fonts.back()
                               : &FontLibrary::Shared().Find(characters[i], key.Bold[i], key.Language, key.Font));
        raqm_set_freetype_face_range(shaper.get(), fonts.back()->Face(), i, 1);
    }

    std::size_t count = 0;
    const raqm_glyph_t* glyphs = raqm_layout(shaper.get()) ? raqm_get_glyphs(shaper.get(), &count) : nullptr;
    constexpr float Em = Font::EmPixels * 64;
    std::vector<ShapedGlyph> shaped;
    shaped.reserve(count);
    for (const raqm_glyph_t& glyph : std::span(glyphs, count)) {
        shaped.push_back({.Face = fonts[glyph.cluster],
                          .Character = glyph.cluster,
                          .Index = glyph.index,
                          .Advance = static_cast<float>(glyph.x_advance) / Em,
                          .Offset = glm::vec2(glyph.x_offset, glyph.y_offset) / Em});
    }
    return shaped;
}

void ShapeParagraph(const ShapedText& text, std::string_view language, std::string_view font,
                    ShapedParagraph& paragraph)
{
    const auto begin = text.Characters.begin() + static_cast<std::ptrdiff_t>(paragraph.Begin);
    ParagraphKey key{{begin, text.Characters.begin() + static_cast<std::ptrdiff_t>(paragraph.End)},
                     {},
                     text.RightToLeft,
                     std::string(language),
                     std::string(font),
                     FontLibrary::Shared().Revision()};
    key.Bold.reserve(key.Characters.size());
    for (std::size_t i = paragraph.Begin; i < paragraph.End; ++i)
        key.Bold.push_back(text.Styles[i].Bold);

    // The fonts belong to the process, and so does what was shaped with them. Like them, for one thread only.
    thread_local ParagraphCache cache;
    const std::vector<ShapedGlyph>* glyphs = cache.Find(key);
    if (!glyphs) {
        paragraph.Glyphs = Shape(key);
        if (ParagraphCache::Keeps(key))
            cache.Keep(std::move(key), paragraph.Glyphs);
    } else {
        paragraph.Glyphs = *glyphs;
    }
    for (ShapedGlyph& glyph : paragraph.Glyphs)
        glyph.Character += paragraph.Begin;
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
