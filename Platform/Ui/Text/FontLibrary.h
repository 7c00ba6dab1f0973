#pragma once

// Fonts, installed or registered by the game, and their glyphs.

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _FcConfig;
struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace ZEVO::Platform {

/// A glyph's ink, one byte a pixel, top row first.
struct GlyphBitmap {
    glm::ivec2 Size{0};
    /// The top-left corner relative to the pen, y upwards.
    glm::ivec2 Corner{0};
    std::vector<std::uint8_t> Coverage;
};

/// One face of an installed font, unhinted so that its measures scale to any size.
class Font {
public:
    /// Glyphs are shaped and rasterised with this many pixels to the em.
    static constexpr int EmPixels = 48;

    explicit Font(FT_FaceRec_* face) : m_face(face) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Has(char32_t character) const;
    GlyphBitmap Rasterise(std::uint32_t glyph) const;
    FT_FaceRec_* Face() const { return m_face; }

private:
    FT_FaceRec_* m_face;
};

struct FontAsset;

/// The system's fonts, opened as characters need them, and the game's fonts by name. For one thread only.
class FontLibrary {
public:
    /// Fonts belong to the machine, so one library serves every scene of the process.
    static FontLibrary& Shared();

    ~FontLibrary();

    /// The best font that has the character, or else the interface font, which draws a box for it.
    /// Chinese, Japanese and Korean share characters but not their forms: `language` ("ja", "zh-TW") picks one.
    /// Throws when the machine has no font at all.
    /// With `font`, the registered font of that name if it has the character. An unknown name counts as none.
    const Font& Find(char32_t character, bool bold, std::string_view language, std::string_view font = {});

    /// Opens the font's faces and gives them `name`, in place of any earlier font of that name. Throws, with the
    /// reason, when the family is not installed or the file cannot be opened; the name is then left as it was.
    void Register(const std::string& name, const FontAsset& font);
    /// Text asks for the font in vain afterwards. Its faces stay open, since shaped text may still point to them.
    void Unregister(std::string_view name);
    bool IsRegistered(std::string_view name) const { return m_named.contains(name); }
    /// Changes whenever a name comes to stand for other faces, and so `Find` may answer otherwise.
    std::uint64_t Revision() const { return m_revision; }

private:
    struct Candidates;

    FontLibrary();
    struct Faces {
        const Font* Regular = nullptr;
        const Font* Bold = nullptr;
    };

    const Font* Open(const std::string& file, int index);
    const Font& OpenInstalled(const std::string& family, bool bold);

    _FcConfig* m_installed = nullptr;
    FT_LibraryRec_* m_freeType = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> m_fonts;
    std::map<std::pair<std::string_view, bool>, std::unique_ptr<Candidates>> m_candidates;
    std::map<std::string, Faces, std::less<>> m_named;
    std::uint64_t m_revision = 0;
};

} // namespace ZEVO::Platform
