// Decides a label's text (its term translated), its font material (`Label::ChooseMaterial`), its layout and how its
// glyphs, outlines and shadows are painted.

#include "Platform/Ui/Widgets/Label.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Drawing/GlyphAtlas.h"
#include "Platform/Ui/Drawing/UiPainter.h"
#include "Platform/Ui/Text/DistanceField.h"

namespace ZEVO::Platform {
namespace {

constexpr float SpreadInEms = static_cast<float>(DistanceFieldSpread) / Font::EmPixels;
constexpr float ItalicSlant = 0.2f;
constexpr float CaretWidth = 2;
/// The share of an outline that lies within the letter, unless it is drawn outside.
constexpr float InnerOutline = 0.15f;

const Localization* LocalizationOf(const Component& component)
{
    return component.Object().IsInScene() ? component.GetScene().FindService<Localization>() : nullptr;
}

} // namespace

void Label::Translate()
{
    if (const Localization* localization = LocalizationOf(*this); localization && !Term.empty()) {
        Text = localization->Translate(Term).value_or(Text);
        RightToLeft = localization->IsRightToLeft();
    }
}

void Label::ChooseMaterial()
{
    m_material = nullptr;
    const Localization* localization = LocalizationOf(*this);
    if (!Font.empty() || !localization)
        return;
    const std::optional<std::string> name =
        localization->Translate(FontTerm.empty() ? std::string(DefaultFontTerm) : FontTerm);
    if (name && !name->empty())
        m_material = localization->FindAsset<FontMaterial>(*name);
}

void Label::Shape()
{
    const Localization* localization = LocalizationOf(*this);
    const std::uint64_t languages = localization ? localization->Revision() : 0;
    if (m_source.Text == Text && m_source.Rich == Rich && m_source.Bold == Bold &&
        m_source.RightToLeft == RightToLeft && m_source.Font == Font && m_source.FontTerm == FontTerm &&
        m_source.Languages == languages)
        return;
    if (m_source.Font != Font || m_source.FontTerm != FontTerm || m_source.Languages != languages)
        ChooseMaterial();
    const std::string& font = !Font.empty() ? Font : m_material ? m_material->Font : Font;
    m_source = {Text, Rich, Bold, RightToLeft, Font, FontTerm, languages, font};
    m_layout.reset();
    RichText text = Rich ? RichText::Parse(Text) : RichText::Plain(Text);
    for (CharacterStyle& style : text.Styles)
        style.Bold |= Bold;
    m_shaped = ShapedText(std::move(text), RightToLeft, localization ? localization->CurrentLanguageCode() : "",
                          m_source.FontInUse);
}

Vec2 Label::LayOut(const Rect& rect)
{
    Shape();
    const Vec2 box = rect.Size() - 2 * Margin;
    if (!m_layout || box != m_layoutBox || Settings != m_layoutSettings) {
        m_layout.emplace(m_shaped, Settings, box);
        m_layoutBox = box;
        m_layoutSettings = Settings;
    }
    if (Caret) {
        const Vec2 caret = m_layout->CaretPosition(m_shaped, Caret->Character);
        const Vec2 caretSize(CaretWidth, LineHeightInEms * m_layout->FontSize);
        const Vec2 least = glm::min(caret + caretSize - box, caret);
        m_scroll = glm::clamp(glm::min(m_scroll, glm::max(least + box / 2.0f, Vec2(0))), least, caret);
        if (m_layout->Lines.size() == 1)
            m_scroll.y = 0;
    } else {
        m_scroll = Vec2(0);
    }
    return {rect.X + Margin - m_scroll.x, rect.Max().y - Margin + m_scroll.y};
}

Vec2 Label::PreferredSize(Vec2 room)
{
    Shape();
    return MeasureText(m_shaped, Settings, room - 2 * Margin) + 2 * Margin;
}

Rect Label::CaretRect(std::size_t character)
{
    const Vec2 origin = LayOut(RectOf(*this).LocalRect());
    const Vec2 top = m_layout->CaretPosition(m_shaped, character);
    const float height = LineHeightInEms * m_layout->FontSize;
    return {origin.x + top.x, origin.y - top.y - height, CaretWidth, height};
}

std::size_t Label::CharacterAt(Vec2 localPoint)
{
    const Vec2 origin = LayOut(RectOf(*this).LocalRect());
    return m_layout->CaretAt(m_shaped, (localPoint - origin) * Vec2(1, -1));
}

void Label::PaintGlyphs(UiPainter& painter, Vec2 origin, Vec2 shift, std::optional<Color> color, float grow,
                        float softness)
{
    GlyphAtlas& atlas = GetScene().System<GlyphAtlas>();
    const float edge = std::max(0.5f - grow / 2, 0.05f);
    for (const PlacedGlyph& placed : m_layout->Glyphs) {
        const AtlasGlyph& glyph = atlas.Find(*placed.Glyph->Face, placed.Glyph->Index);
        if (!glyph.Page)
            continue;
        const CharacterStyle& style = m_shaped.Styles[placed.Glyph->Character];
        const Color face = (style.Color ? Color::FromVector(*style.Color * Vec4(1, 1, 1, Tint.A)) : Tint) * StateTint;
        Corners corners = CornersOf(glyph.Area);
        for (Vec2& corner : corners) {
            corner.x += style.Italic ? corner.y * ItalicSlant : 0;
            corner = origin + placed.Position * Vec2(1, -1) +
                     (corner + placed.Glyph->Offset + shift * SpreadInEms) * placed.Size;
        }
        painter.Glyph(corners, glyph.Uv, glyph.Page, color ? color->WithAlpha(color->A * face.A) : face, edge,
                      std::max(softness, 0.0f) / 2);
    }
}

void Label::Paint(UiPainter& painter, const Rect& rect)
{
    const Vec2 origin = LayOut(rect);
    const TextOutline& look = m_material && m_material->Outline ? *m_material->Outline : Outline;
    const float outline = look.Enabled ? std::max(look.Width, 0.0f) : 0;
    const float inside = look.Outside ? 0 : outline * InnerOutline;
    // Layer by layer, so that no letter's outline covers its neighbour.
    if (Shadow.Enabled)
        PaintGlyphs(painter, origin, Shadow.Direction, Shadow.Tint, outline - inside + Shadow.Dilate, Shadow.Softness);
    if (outline > 0)
        PaintGlyphs(painter, origin, {}, look.Tint, outline - inside, look.Softness);
    PaintGlyphs(painter, origin, {}, std::nullopt, -inside, 0);
    if (Caret && Caret->Visible)
        painter.Fill(CaretRect(Caret->Character), Tint);
}

void Label::Describe(Fields& fields)
{
    Graphic::Describe(fields);
    fields.Add("Text", Text);
    fields.Add("Term", Term);
    fields.Add("Rich", Rich);
    fields.Add("Bold", Bold);
    fields.Add("RightToLeft", RightToLeft);
    fields.Add("Font", Font);
    fields.Add("FontTerm", FontTerm);
    fields.Add("FontSize", Settings.FontSize);
    fields.Add("AutoSize", Settings.AutoSize);
    fields.Add("FontSizeMin", Settings.FontSizeMin);
    fields.Add("FontSizeMax", Settings.FontSizeMax);
    fields.Add("Wrapping", Settings.Wrapping);
    fields.Add("Overflow", Settings.Overflow);
    fields.Add("Alignment", Settings.Alignment);
    fields.Add("Margin", Margin);
    fields.Add("Outline", Outline);
    fields.Add("Shadow", Shadow);
}

std::span<const std::string_view> EnumNames(TextAlignment)
{
    static constexpr std::string_view Names[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                                 "Right",   "BottomLeft", "Bottom",   "BottomRight"};
    return Names;
}

} // namespace ZEVO::Platform
