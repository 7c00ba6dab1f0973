// Decides which font draws a character: the one asked for, else the best installed one that has it
// (`FontLibrary::Find`).

#include "Platform/Ui/Text/FontLibrary.h"

#include "Platform/Graphics/Files/InstalledFonts.h"
#include "Platform/Ui/Text/FontAsset.h"

#include <fmt/core.h>
#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace ZEVO::Platform {
namespace {

// Resolves a character to an opened FreeType face. A registered font is tried first; if it lacks
// the character, the installed fonts are searched in fontconfig's order of preference, and the
// choice is remembered for each character. Opened faces are kept by file and index until the
// library is destroyed, so the pointers in the registrations and remembered choices stay valid.
const FcChar8* AsFontconfig(std::string_view literal)
{
    // The length is dropped and fontconfig reads up to a terminating zero, so pass only views of
    // whole literals.
    return reinterpret_cast<const FcChar8*>(literal.data());
}

std::string_view CjkFamily(std::string_view language)
{
    if (language.starts_with("ja"))
        return "Noto Sans CJK JP";
    if (language.starts_with("ko"))
        return "Noto Sans CJK KR";
    // Languages outside Japanese, Korean and traditional Chinese, "en" among them, get the
    // simplified Chinese family.
    const bool traditional = language == "zh-TW" || language == "zh-HK" || language.starts_with("zh-Hant");
    return traditional ? "Noto Sans CJK TC" : "Noto Sans CJK SC";
}

} // namespace

/// Every installed font, best first.
struct FontLibrary::Candidates {
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> Fonts{nullptr, &FcFontSetDestroy};
    std::unordered_map<char32_t, const Font*> Chosen;

    Candidates(FcConfig* installed, std::string_view cjkFamily, bool bold)
    {
        const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
        // Earlier families are preferred. The CJK family settles which regional shapes are used
        // for characters that Chinese, Japanese and Korean share.
        const std::string_view families[] = {"Noto Sans",        "Noto Sans Arabic", "Noto Sans Thai",
                                             "Noto Sans Hebrew", cjkFamily,          "DejaVu Sans"};
        for (const std::string_view family : families)
            FcPatternAddString(pattern.get(), FC_FAMILY, AsFontconfig(family));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcDefaultSubstitute(pattern.get());
        FcResult result;
        // Trimming is off, so fonts that add no new characters stay in the list and can stand in
        // when an earlier one fails to open.
        Fonts.reset(FcFontSort(installed, pattern.get(), FcFalse, nullptr, &result));
    }
};

Font::~Font()
{
    FT_Done_Face(m_face);
}

bool Font::Has(char32_t character) const
{
    // Glyph index 0 is the font's missing glyph.
    return FT_Get_Char_Index(m_face, character) != 0;
}

GlyphBitmap Font::Rasterise(std::uint32_t glyph) const
{
    if (FT_Load_Glyph(m_face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return {};
    const FT_Bitmap& ink = m_face->glyph->bitmap;
    GlyphBitmap bitmap{{ink.width, ink.rows}, {m_face->glyph->bitmap_left, m_face->glyph->bitmap_top}};
    for (int row = 0; row < bitmap.Size.y; ++row) {
        // Rows lie `pitch` bytes apart, which may exceed the width. Copying row by row packs them:
        // at width 5 and pitch 8, row 2 moves from byte 16 to byte 10.
        const std::uint8_t* pixels = ink.buffer + row * ink.pitch;
        bitmap.Coverage.insert(bitmap.Coverage.end(), pixels, pixels + ink.width);
    }
    return bitmap;
}

FontLibrary& FontLibrary::Shared()
{
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
{
    if (FT_Init_FreeType(&m_freeType) != 0)
        throw std::runtime_error("Cannot start FreeType.");
    m_installed = FcInitLoadConfigAndFonts();
}

FontLibrary::~FontLibrary()
{
    // Faces have to be released before FreeType shuts down, and the font sets before their
    // configuration. Left to the members' own destructors, this would happen after the calls
    // below.
    m_candidates.clear();
    m_fonts.clear();
    FT_Done_FreeType(m_freeType);
    if (m_installed)
        FcConfigDestroy(m_installed);
}

const Font* FontLibrary::Open(const std::string& file, int index)
{
    // The entry is added before the file is opened, so a failure stays as null and is not tried
    // again.
    const auto [entry, isNew] = m_fonts.try_emplace({file, index});
    FT_Face face = nullptr;
    if (isNew && FT_New_Face(m_freeType, file.c_str(), index, &face) == 0) {
        entry->second = std::make_unique<Font>(face);
        // The entry already owns the face, so the reset also closes it. Fonts that cannot scale to
        // `EmPixels` are refused.
        if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, Font::EmPixels) != 0)
            entry->second.reset();
    }
    return entry->second.get();
}

const Font& FontLibrary::Find(char32_t character, bool bold, std::string_view language, std::string_view font)
{
    if (const auto named = font.empty() ? m_named.end() : m_named.find(font); named != m_named.end()) {
        const Font& face = *(bold ? named->second.Bold : named->second.Regular);
        if (face.Has(character))
            return face;
    }
    // Languages with the same CJK family share one list for each weight, as "en" and "zh-CN" do.
    std::unique_ptr<Candidates>& candidates = m_candidates[{CjkFamily(language), bold}];
    if (!candidates)
        candidates = std::make_unique<Candidates>(m_installed, CjkFamily(language), bold);
    // A reference into the map, so assigning it also remembers the choice. It survives the
    // insertion made by the recursive call below, since `unordered_map` keeps its elements in
    // place.
    const Font*& chosen = candidates->Chosen[character];

    for (int i = 0; !chosen && candidates->Fonts && i < candidates->Fonts->nfont; ++i) {
        const FcPattern* font = candidates->Fonts->fonts[i];
        FcCharSet* characters = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The character set comes from fontconfig, so only a font that claims the character is
        // opened. If opening fails, `chosen` stays null and the loop goes on.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
            FcCharSetHasChar(characters, character) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
            chosen = Open(reinterpret_cast<const char*>(file), index);
    }
    // The space ends the recursion: without this throw, a failed search for it would call itself
    // forever.
    if (!chosen && character == U' ')
        throw std::runtime_error("No font is installed. Install the package fonts-noto-core.");
    // A character that no font has is given the space's font, and later calls skip the search.
    if (!chosen)
        chosen = &Find(U' ', bold, language);
    return *chosen;
}

const Font& FontLibrary::OpenInstalled(const std::string& family, bool bold)
{
    const std::optional<InstalledFace> installed = MatchInstalledFamily(m_installed, family, bold);
    if (!installed)
        throw std::runtime_error(fmt::format("The font family \"{}\" is not installed.", family));
    const Font* face = Open(installed->File, installed->Index);
    if (!face)
        throw std::runtime_error(fmt::format("The font family \"{}\" cannot be opened.", family));
    return *face;
}

void FontLibrary::Register(const std::string& name, const FontAsset& font)
{
    Faces faces;
    if (!font.File.empty()) {
        // A file wins over a family when both are given, and its one face serves both weights.
        faces.Regular = faces.Bold = Open(font.File, 0);
        if (!faces.Regular)
            throw std::runtime_error(fmt::format("The font file {} cannot be opened.", font.File));
    } else if (!font.Family.empty()) {
        faces.Regular = &OpenInstalled(font.Family, false);
        faces.Bold = &OpenInstalled(font.Family, true);
    } else {
        throw std::runtime_error(fmt::format("The font \"{}\" names neither a family nor a file.", name));
    }
    // Reached only once the faces are open, so a throw above leaves an earlier registration and
    // the revision unchanged.
    m_named.insert_or_assign(name, faces);
    ++m_revision;
}

void FontLibrary::Unregister(std::string_view name)
{
    // An unknown name leaves the revision alone. The faces themselves stay open in `m_fonts`.
    if (const auto found = m_named.find(name); found != m_named.end()) {
        m_named.erase(found);
        ++m_revision;
    }
}

} // namespace ZEVO::Platform
