#pragma once

// The text widget; fonts come from Text/FontLibrary.cpp, line breaks from Text/TextLayout.cpp.

#include "Platform/Ui/Canvas/Graphic.h"
#include "Platform/Ui/Text/FontAsset.h"
#include "Platform/Ui/Text/TextLayout.h"

#include <span>

namespace ZEVO::Platform {

std::span<const std::string_view> EnumNames(TextAlignment);

/// Text in one of the game's fonts or in the system's. It is shaped and laid out again only when something that matters
/// has changed.
///
/// Unless it names a font, a label draws with the font material that a localisation term names among the languages'
/// assets: its `FontTerm`, or else "DefaultFont". Where the term names no such material, the system's fonts draw it.
class Label : public Graphic {
public:
    static constexpr std::string_view DefaultFontTerm = "DefaultFont";

    struct CaretState {
        std::size_t Character = 0;
        bool Visible = true;
    };

    std::string Text;
    /// When set, the text becomes this term's translation whenever the label is enabled.
    std::string Term;
    /// Whether tags count: see `RichText`.
    bool Rich = true;
    bool Bold = false;
    bool RightToLeft = false;
    /// A font of the font library by name, which draws in place of the one that a term chooses.
    std::string Font;
    /// Empty for `DefaultFontTerm`.
    std::string FontTerm;
    TextSettings Settings;
    /// Kept free on every side.
    float Margin = 0;
    TextOutline Outline;
    TextShadow Shadow;
    /// Set by an input field. The text shifts so that the caret lies within the rectangle.
    std::optional<CaretState> Caret;

    /// Fixes the size, whether or not the label sizes itself.
    void SetFontSize(float size) { Settings.FontSize = Settings.FontSizeMin = Settings.FontSizeMax = size; }
    void Translate();

    /// The size that the label needs when it may use `room`, which can be infinite.
    Vec2 PreferredSize(Vec2 room);
    /// In the object's own space.
    Rect CaretRect(std::size_t character);
    std::size_t CharacterAt(Vec2 localPoint);
    /// The name of the font that the text asks the font library for, as of the last layout; empty for the system's.
    const std::string& FontInUse() const { return m_source.FontInUse; }

    void Paint(UiPainter& painter, const Rect& rect) override;
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override { Translate(); }

private:
    struct Source {
        std::string Text;
        bool Rich = true, Bold = false, RightToLeft = false;
        std::string Font, FontTerm;
        std::uint64_t Languages = 0;
        std::string FontInUse;
    };

    void Shape();
    /// Takes the material that the font term names now.
    void ChooseMaterial();
    /// Returns where the layout's top-left corner lies in the object's space.
    Vec2 LayOut(const Rect& rect);
    void PaintGlyphs(UiPainter& painter, Vec2 origin, Vec2 shift, std::optional<Color> color, float grow,
                     float softness);

    Source m_source;
    std::shared_ptr<const FontMaterial> m_material;
    ShapedText m_shaped;
    std::optional<TextLayout> m_layout;
    TextSettings m_layoutSettings;
    Vec2 m_layoutBox{};
    Vec2 m_scroll{};
};

} // namespace ZEVO::Platform
