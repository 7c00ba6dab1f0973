#pragma once

#include "Platform/Ui/Canvas/Graphic.h"
#include "Platform/Ui/Text/TextLayout.h"

#include <span>

namespace ZEVO::Platform {

// The widths, softnesses and offsets of outlines and shadows are in sixths of the font size. An outline and a shadow's
// dilation together reach no further than 1.

struct TextOutline {
    bool Enabled = false;
    /// False lets it eat into the letters a little.
    bool Outside = false;
    Color Tint = Color::Black;
    float Width = 0.35f;
    float Softness = 0;

    void Describe(Fields& fields);
};

struct TextShadow {
    bool Enabled = false;
    Color Tint{0, 0, 0, 0.5f};
    float Dilate = 0;
    float Softness = 0.1f;
    Vec2 Direction{0, -0.5f};

    void Describe(Fields& fields);
};

std::span<const std::string_view> EnumNames(TextAlignment);

/// Text in the system's fonts. It is shaped and laid out again only when something that matters has changed.
class Label : public Graphic {
public:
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

    void Paint(UiPainter& painter, const Rect& rect) override;
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override { Translate(); }

private:
    struct Source {
        std::string Text;
        bool Rich = true, Bold = false, RightToLeft = false;
    };

    void Shape();
    /// Returns where the layout's top-left corner lies in the object's space.
    Vec2 LayOut(const Rect& rect);
    void PaintGlyphs(UiPainter& painter, Vec2 origin, Vec2 shift, std::optional<Color> color, float grow,
                     float softness);

    Source m_source;
    ShapedText m_shaped;
    std::optional<TextLayout> m_layout;
    TextSettings m_layoutSettings;
    Vec2 m_layoutBox{};
    Vec2 m_scroll{};
};

} // namespace ZEVO::Platform
