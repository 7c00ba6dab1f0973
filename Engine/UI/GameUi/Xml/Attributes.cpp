// Decides what each template attribute does to a frame, and that an unknown one ends the build.

#include "Engine/UI/GameUi/Xml/Attributes.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Functions/ImageFunctions.h"
#include "Engine/UI/GameUi/Functions/LayoutFunctions.h"
#include "Engine/UI/GameUi/Functions/TextFunctions.h"
#include "Engine/UI/GameUi/Functions/ViewFunctions.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/GameUi/Xml/AttributeValues.h"
#include "Platform/Core/Truncate.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZEVO::Engine::UI {
namespace {

using Platform::FlexAlign;
using Platform::TruncateToInt32;
using Text = const std::string&;
using NumberSetter = void (*)(Frame&, float);
using BoolSetter = void (*)(Frame&, bool);
using TextSetter = void (*)(Frame&, Text);

// Adapters from the three kinds of value to the frame functions.

template <void (*Set)(Frame&)>
void When(Frame& ui, bool value)
{
    // False does nothing, rather than undoing an earlier true. A bound flag that turns from true
    // to false therefore leaves the frame as the true left it.
    if (value)
        Set(ui);
}

template <void (*Set)(Frame&, int)>
void Whole(Frame& ui, float value)
{
    // The fraction is cut off and not rounded, so 2.9 becomes 2.
    Set(ui, TruncateToInt32(value));
}

template <void (*Set)(Frame&, float, float, float)>
void WholeVector(Frame& ui, Text value)
{
    // Each axis is cut toward zero: "x=1.9, y=-1.9" gives 1, -1 and, for the z left out, 0.
    const Vec3 vector = glm::trunc(GetVector(value));
    Set(ui, vector.x, vector.y, vector.z);
}

template <void (*Set)(Frame&, Color), int DefaultAlpha = 0>
void Colored(Frame& ui, Text value)
{
    // DefaultAlpha matters only to a compound without an "a". With the usual 0, "r=1" is a fully
    // transparent red; the outline and shadow colours pass 1 and are opaque instead. The "#" form
    // carries its own alpha.
    Set(ui, GetColor(value, DefaultAlpha));
}

/// The frame shows the text in the player's language, but counts the key's longest text in any language: what a frame
/// counts must be the same on every machine, and no less than what it holds in whichever language.
template <TextSetter Set, Frame::CountedText Counted>
void Translated(Frame& ui, Text key)
{
    Translations& texts = ui.Host().GetUiManager().Texts;
    Set(ui, texts.GetTranslationResolvingReferences(key));
    // The key goes in here, not the text resolved above, because the count must not depend on the
    // language of this player.
    ui.CountText(Counted, texts.LongestText(key));
}

template <BoundAttribute Channel>
void BindChannel(Frame& ui, Text expression)
{
    // The text is parsed once, against the host's bindings, and the frame keeps the expression for
    // this one channel. Red, green, blue and alpha can thus be driven separately.
    ui.Bindings.Bind(Channel, Expression::Parse(ui.Host().Bindings, expression));
}

template <int Axis>
void SetExplicitSize(Frame& ui, float size)
{
    // Axis 0 is the width and 1 the height. This check and the one in SetMatchParent cover both
    // orders of the two attributes: whichever is applied second finds the other already set and
    // throws.
    ui.EditLayout().SetExplicitSize(Axis, size);
    if (ui.Layout().MatchParent[Axis]) {
        throw std::invalid_argument(Axis == 0
                                        ? "Explicit width cannot be used as the same time with MatchParentWidth."
                                        : "Explicit height cannot be used as the same time with MatchParentHeight.");
    }
}

template <int Axis>
void SetMatchParent(Frame& ui, bool match)
{
    ui.EditLayout().MatchParent[Axis] = match;
    // This is the other half of the check in SetExplicitSize, for a template that gives the size
    // first and the match after it.
    if (ui.Layout().HasExplicitSize(Axis))
        throw std::invalid_argument(MatchParentConflict(Axis));
}

void SetViewportSize(Frame& ui, Text size)
{
    // An axis left out of the compound counts as 0, and fractions are cut off.
    SetCameraFrameViewportSize(ui, TruncateToInt32(GetFloat(size, "x")), TruncateToInt32(GetFloat(size, "y")), false);
}

void SetRotation(Frame& ui, Text angles)
{
    // Unlike a camera's "rotation", which goes through WholeVector, these angles keep their
    // fractions.
    ui.EditLook().LocalRotation = Platform::FromEuler(GetVector(angles));
}

void Reverse(Frame& ui, bool reverse)
{
    // In a frame that scrolls, the children to reorder belong to its content frame. Stacks have
    // none and are reversed directly.
    SetFrameReverseChildrenFrameOrder(ui.ScrollContent() ? *ui.ScrollContent() : ui, reverse);
}

/// The keywords stand for the enumerators in order; any other text is the first.
template <typename Enum>
Enum Keyword(Text value, std::initializer_list<std::string_view> keywords)
{
    const auto found = std::ranges::find(keywords, value);
    return static_cast<Enum>(found == keywords.end() ? 0 : found - keywords.begin());
}

FlexAlign GetFlexAlign(Text value)
{
    // The first keyword is "auto", so that is also what unknown text turns into.
    return Keyword<FlexAlign>(
        value, {"auto", "flex-start", "center", "flex-end", "stretch", "baseline", "space-between", "space-around"});
}

FlexAlign GetFlexJustify(Text value)
{
    // These three values say nothing about spreading children along the main axis, so they become
    // Center. Since GetFlexAlign reads unknown text as Auto, a misspelt "justifyContent" centres
    // the children too.
    const FlexAlign align = GetFlexAlign(value);
    return align == FlexAlign::Auto || align == FlexAlign::Stretch || align == FlexAlign::Baseline ? FlexAlign::Center
                                                                                                   : align;
}

Platform::FlexDirection GetFlexDirection(Text value)
{
    // Unknown text gives a column.
    return Keyword<Platform::FlexDirection>(value, {"column", "column-reverse", "row", "row-reverse"});
}

Platform::FlexWrap GetFlexWrap(Text value)
{
    // Unknown text gives no wrapping.
    return Keyword<Platform::FlexWrap>(value, {"no-wrap", "wrap", "wrap-reverse"});
}

constexpr unsigned Only(FrameType type)
{
    // Each frame type gets one bit, so a row can name several kinds by or-ing them. The enum's
    // values must stay below the number of bits in an unsigned, as a larger shift is undefined.
    return 1u << static_cast<int>(type);
}

// All has every bit set, so it also fits frame types added later. Inputs and UserInputTexts are
// kept apart because only some of the input rows, such as "text" and "fontSize", serve both; the
// placeholder's are for Inputs alone.
constexpr unsigned All = ~0u, Texts = Only(FrameType::Text), Cameras = Only(FrameType::Camera);
constexpr unsigned Inputs = Only(FrameType::Input), UserInputTexts = Only(FrameType::UserInputText);
constexpr unsigned Stacks = Only(FrameType::VStack) | Only(FrameType::HStack);
// Kept apart from Scrolls because "reverse" is offered to these two and not to the frame that
// scrolls both ways.
constexpr unsigned OneWayScrolls = Only(FrameType::VScroll) | Only(FrameType::HScroll);
constexpr unsigned Scrolls = OneWayScrolls | Only(FrameType::Scroll);

// Bindable rows can be written with the prefix "bind:" and an expression; Plain rows take a
// literal value or a constant only.
enum Binding { Plain, Bindable };

// One row ties a name, for certain kinds of frame, to the function that carries it out. A new
// attribute needs just a new row, as ApplyAttribute finds it by search and takes the way to read
// the value from the setter's type.
struct Attribute {
    std::string_view Name;
    // A mask made with Only. The same name may stand in several rows: on a camera "position" finds
    // the viewport's row first, while on another frame it reaches the flexbox row, where
    // "absolute" is the meaningful value. Moving the common rows above the special ones would
    // change that.
    unsigned Kinds;
    // With "bind:" in front, a Plain row is passed over as if it were not there.
    Binding Form;
    // The alternative held here decides how the value is read. A float setter gets a parsed
    // number, a bool setter a flag, and a text setter the raw string, which it may parse further
    // as a colour, a vector or a keyword.
    std::variant<NumberSetter, BoolSetter, TextSetter> Set;
};

/// The first row that fits counts, so a kind's own attribute hides a common one of the same name.
constexpr Attribute Attributes[] = {
    // Texts
    {"text", Texts, Bindable, SetTextFrameText},
    {"translationKey", Texts, Bindable, Translated<SetTextFrameText, Frame::CountedText::Content>},
    {"textExpression", Texts, Bindable, SetTextFrameTextExpression},
    {"alignment", Texts, Bindable, SetTextFrameAlignment},
    {"fontSize", Texts, Bindable, SetTextFrameFontSize},
    {"textFontSize", Texts, Bindable, SetTextFrameFontSize},
    {"fontSizeMin", Texts, Bindable, SetTextFrameFontSizeMin},
    {"textFontSizeMin", Texts, Bindable, SetTextFrameFontSizeMin},
    {"fontSizeMax", Texts, Bindable, SetTextFrameFontSizeMax},
    {"textFontSizeMax", Texts, Bindable, SetTextFrameFontSizeMax},
    {"color", Texts, Bindable, Colored<SetTextFrameColor>},
    {"textColor", Texts, Plain, Colored<SetTextFrameColor>},
    {"wrapping", Texts, Bindable, SetTextFrameWrapping},
    {"overflow", Texts, Bindable, SetTextFrameOverflow},
    {"rtlSupport", Texts, Bindable, SetTextFrameRtlSupport},
    {"outline", Texts, Bindable, SetTextFrameOutline},
    {"textOutline", Texts, Bindable, SetTextFrameOutline},
    {"outsideOutline", Texts, Bindable, SetTextFrameOutlineOutside},
    {"shadow", Texts, Bindable, SetTextFrameShadow},
    {"textShadow", Texts, Bindable, SetTextFrameShadow},
    {"outlineColor", Texts, Plain, Colored<SetTextFrameOutlineColor, 1>},
    {"outlineWidth", Texts, Plain, SetTextFrameOutlineWidth},
    {"outlineSoftness", Texts, Plain, SetTextFrameOutlineSoftness},
    {"shadowColor", Texts, Plain, Colored<SetTextFrameShadowColor, 1>},
    {"shadowWidth", Texts, Plain, SetTextFrameShadowWidth},
    {"shadowSoftness", Texts, Plain, SetTextFrameShadowSoftness},
    {"shadowDirection", Texts, Plain,
     +[](Frame& ui, Text v) { SetTextFrameShadowDirection(ui, GetFloat(v, "x"), GetFloat(v, "y")); }},

    // Input
    {"text", Inputs | UserInputTexts, Bindable, SetInputFrameText},
    {"fontSize", Inputs | UserInputTexts, Bindable, SetInputFrameFontSize},
    {"color", Inputs | UserInputTexts, Plain, Colored<SetInputFrameColor>},
    {"wrapping", Inputs | UserInputTexts, Bindable, SetInputFrameWrapping},
    {"translationKey", Inputs, Bindable, Translated<SetInputFrameText, Frame::CountedText::Input>},
    {"placeholder", Inputs, Bindable, SetInputFramePlaceholder},
    {"placeholderTranslationKey", Inputs, Bindable,
     Translated<SetInputFramePlaceholder, Frame::CountedText::Placeholder>},
    {"placeholderFontSize", Inputs, Bindable, SetInputFramePlaceholderFontSize},
    {"placeholderColor", Inputs, Plain, Colored<SetInputFramePlaceholderColor>},
    {"outline", Inputs, Bindable, SetInputFramePlaceholderOutline},
    {"placeholderOutline", Inputs, Bindable, SetInputFramePlaceholderOutline},

    // Cameras
    {"size", Cameras, Plain, SetViewportSize},
    {"position", Cameras, Plain, WholeVector<SetCameraFrameViewportPosition>},
    {"rotation", Cameras, Plain, WholeVector<SetCameraFrameViewportRotation>},
    {"cullingMask", Cameras, Bindable, Whole<SetCameraFrameCullingMask>},
    {"cameraBackgroundColor", Cameras, Plain, Colored<SetCameraFrameBackgroundColor>},
    {"autoSize", Cameras, Bindable,
     +[](Frame& ui, bool v) {
         ui.EditLook().Camera.AutoSize = v;
         ui.MarkDirty();
     }},
    {"discardDepth", Cameras, Bindable, +[](Frame& ui, bool v) { ui.EditLook().Camera.DiscardDepth = v; }},

    // Other kinds
    {"enable", Only(FrameType::Button), Bindable, SetButtonFrameEnable},
    {"inertia", Scrolls, Bindable, SetScrollFrameScrollInertia},
    {"decelerationRate", Scrolls, Bindable, SetScrollFrameScrollDecelerationRate},
    {"contentAlignment", Scrolls, Bindable, SetScrollFrameScrollContentAlignment},
    {"reverse", Stacks | OneWayScrolls, Bindable, Reverse},
    {"onlyAffectChildren", Only(FrameType::StencilMask), Bindable,
     +[](Frame& ui, bool v) { ui.EditLook().OnlyAffectChildren = v; }},
    {"cellWidth", Only(FrameType::Grid), Bindable, SetGridFrameCellWidth},
    {"cellHeight", Only(FrameType::Grid), Bindable, SetGridFrameCellHeight},
    {"itemName", Only(FrameType::List), Plain, SetListFrameItemName},
    {"itemSize", Only(FrameType::List), Plain, SetListFrameItemSize},
    {"itemCount", Only(FrameType::List), Plain, Whole<SetListFrameItemCount>},

    // Flexbox
    {"layout", All, Plain, +[](Frame& ui, Text v) { ui.EditLayout().UseFlexLayout = v == "flex"; }},
    {"flexDirection", All, Plain, +[](Frame& ui, Text v) { ui.EditLayout().Direction = GetFlexDirection(v); }},
    {"justifyContent", All, Plain, +[](Frame& ui, Text v) { ui.EditLayout().JustifyContent = GetFlexJustify(v); }},
    {"alignItems", All, Plain, +[](Frame& ui, Text v) { ui.EditLayout().AlignItems = GetFlexAlign(v); }},
    {"alignSelf", All, Plain, +[](Frame& ui, Text v) { ui.EditLayout().AlignSelf = GetFlexAlign(v); }},
    {"alignContent", All, Plain, +[](Frame& ui, Text v) { ui.EditLayout().AlignContent = GetFlexAlign(v); }},
    {"flexWrap", All, Plain, +[](Frame& ui, Text v) { ui.EditLayout().Wrap = GetFlexWrap(v); }},
    {"position", All, Plain, +[](Frame& ui, Text v) { ui.EditLayout().Absolute = v == "absolute"; }},
    {"flexGrow", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Grow = v; }},
    {"flexShrink", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Shrink = v; }},
    {"left", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Position.Left = v; }},
    {"right", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Position.Right = v; }},
    {"top", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Position.Top = v; }},
    {"bottom", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Position.Bottom = v; }},
    {"marginLeft", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Margin.Left = v; }},
    {"marginRight", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Margin.Right = v; }},
    {"marginTop", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Margin.Top = v; }},
    {"marginBottom", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().Margin.Bottom = v; }},
    {"widthPercent", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().WidthPercent = v; }},
    {"heightPercent", All, Plain, +[](Frame& ui, float v) { ui.EditLayout().HeightPercent = v; }},

    // Size. Unlike the script functions, the first six ignore the size multiplier.
    {"width", All, Bindable, SetExplicitSize<0>},
    {"height", All, Bindable, SetExplicitSize<1>},
    {"minWidth", All, Bindable, +[](Frame& ui, float v) { ui.EditLayout().MinWidth = v; }},
    {"minHeight", All, Bindable, +[](Frame& ui, float v) { ui.EditLayout().MinHeight = v; }},
    {"maxWidth", All, Bindable, +[](Frame& ui, float v) { ui.EditLayout().MaxWidth = v; }},
    {"maxHeight", All, Bindable, +[](Frame& ui, float v) { ui.EditLayout().MaxHeight = v; }},
    {"matchParentWidth", All, Bindable, SetMatchParent<0>},
    {"matchParentHeight", All, Bindable, SetMatchParent<1>},
    {"widthExpression", All, Bindable, SetFrameWidthExpression},
    {"heightExpression", All, Bindable, SetFrameHeightExpression},
    {"useImageSizeRatio", All, Bindable, SetFrameUseImageSizeRatio},
    {"frameSizeByBackgroundImageSizeAndRatio", All, Bindable, SetFrameUseImageSizeRatio},

    // Padding and alignment
    {"padding", All, Bindable, SetFramePadding},
    {"paddingLeft", All, Bindable, SetFramePaddingLeft},
    {"paddingRight", All, Bindable, SetFramePaddingRight},
    {"paddingTop", All, Bindable, SetFramePaddingTop},
    {"paddingBottom", All, Bindable, SetFramePaddingBottom},
    {"spacing", All, Bindable, SetFrameSpacing},
    {"horizontalOffsetInParent", All, Bindable, SetFrameHorizontalOffsetInParent},
    {"verticalOffsetInParent", All, Bindable, SetFrameVerticalOffsetInParent},
    {"leftAlignment", All, Bindable, When<SetFrameLeftAlignment>},
    {"rightAlignment", All, Bindable, When<SetFrameRightAlignment>},
    {"topAlignment", All, Bindable, When<SetFrameTopAlignment>},
    {"bottomAlignment", All, Bindable, When<SetFrameBottomAlignment>},
    {"centerAlignment", All, Bindable, When<SetFrameCenterAlignment>},
    {"leftAlignmentInParent", All, Bindable, When<SetFrameLeftAlignmentInParent>},
    {"rightAlignmentInParent", All, Bindable, When<SetFrameRightAlignmentInParent>},
    {"topAlignmentInParent", All, Bindable, When<SetFrameTopAlignmentInParent>},
    {"bottomAlignmentInParent", All, Bindable, When<SetFrameBottomAlignmentInParent>},
    {"centerAlignmentInParent", All, Bindable, When<SetFrameCenterAlignmentInParent>},

    // Image
    {"backgroundImage", All, Bindable, SetFrameImage},
    {"backgroundImageExpression", All, Bindable, SetFrameImageExpression},
    {"backgroundImageGrayScale", All, Bindable, SetFrameImageGrayScale},
    {"backgroundImageTiled", All, Bindable, SetFrameImageTiled},
    {"backgroundImageFillAmount", All, Bindable, SetFrameImageFillAmount},
    {"backgroundImageColor", All, Bindable, Colored<SetFrameImageColor>},
    {"backgroundImageColorExpressionR", All, Plain, BindChannel<BoundAttribute::Red>},
    {"backgroundImageColorExpressionG", All, Plain, BindChannel<BoundAttribute::Green>},
    {"backgroundImageColorExpressionB", All, Plain, BindChannel<BoundAttribute::Blue>},
    {"backgroundImageColorExpressionA", All, Plain, BindChannel<BoundAttribute::Alpha>},
    {"backgroundImageFillAmountExpression", All, Bindable,
     +[](Frame& ui, Text v) { SetFrameImageFillAmountExpression(ui, v, false); }},
    {"backgroundImageFillHorizontal", All, Bindable, When<SetFrameImageFillHorizontal>},
    {"backgroundImageFillVertical", All, Bindable, When<SetFrameImageFillVertical>},
    {"backgroundImageFillRadial", All, Bindable, When<SetFrameImageFillRadial>},
    {"backgroundImageFillOrigin", All, Bindable, Whole<SetFrameImageFillOrigin>},
    {"backgroundImagePixelsPerUnitMultiplier", All, Bindable, SetFramePixelsPerUnitMultiplier},

    // The rest. The builder itself applies a plain "active".
    {"alpha", All, Bindable, SetFrameAlpha},
    {"flipHorizontal", All, Bindable, When<FlipFrameHorizontal>},
    {"flipVertical", All, Bindable, When<FlipFrameVertical>},
    {"rotation3d", All, Plain, SetRotation},
    {"tooltipText", All, Bindable, SetFrameTooltipText},
    {"blockInput", All, Bindable, SetFrameBlockInput},
    {"controller", All, Plain, +[](Frame& ui, Text v) { ui.Script.LuaController = v; }},
    {"active", All, Bindable, +[](Frame& ui, bool v) { ui.SetActive(v); }},
};

// The counterpart of the literal branches at the end of ApplyAttribute: the setter's type picks
// which evaluation of the expression is asked for. Values reach the setter without passing through
// GetNumber or GetBool, so their logging does not apply. A text setter can still throw at this
// point, for instance a colour whose "#" form is too short.
void Bind(const Attribute& attribute, Frame& ui, StateExpression& expression)
{
    // Expressions yield a wider number than the setters take, hence the cast. The last branch uses
    // std::get, which throws if the variant ever gains a fourth type without a branch of its own.
    if (const auto* set = std::get_if<NumberSetter>(&attribute.Set))
        (*set)(ui, static_cast<float>(expression.EvaluateNumber()));
    else if (const auto* set = std::get_if<BoolSetter>(&attribute.Set))
        (*set)(ui, expression.EvaluateBool());
    else
        std::get<TextSetter>(attribute.Set)(ui, expression.EvaluateString());
}

} // namespace

// Applies one attribute to `ui`. A literal is resolved, parsed and set at once; a "bind:" one is
// registered with the script of `stateRoot`, the frame whose state the expression reads. An
// unknown name throws, whereas a bad number or flag under a known name is logged and set as 0 or
// false. Attributes act in the order of the calls, so of two that write the same field the later
// wins.
void ApplyAttribute(Frame& ui, const XmlAttribute& attribute, Frame& stateRoot)
{
    constexpr std::string_view BindPrefix = "bind:";
    const XmlUiBuilder& builder = ui.Host().Xml;
    // A click handler is a function and not a value, so it has no row in the table and must be
    // caught before the search. On a frame that is not a button, the name goes on to the search,
    // finds nothing and throws.
    if (attribute.Name == "bind:onClick" && ui.Type() == FrameType::Button) {
        // The function is made by the state root's script but kept on the button, so the handler
        // runs against the state of the template it was written in.
        ui.Script.XmlOnClick = stateRoot.Script.CreateCallbackFunction(GetString(builder, attribute));
        return;
    }

    // For "bind:width" this is true and the name below becomes "width"; for plain "width" nothing
    // is cut off. The view points into the attribute's own name, so it is used only during this
    // call.
    const bool bound = attribute.Name.starts_with(BindPrefix);
    const std::string_view name = std::string_view(attribute.Name).substr(bound ? BindPrefix.size() : 0);
    // The result is a pointer into the constant table, which lives as long as the program. That is
    // what lets the lambda below keep `row` after this method has returned.
    const Attribute* row = std::ranges::find_if(Attributes, [&](const Attribute& candidate) {
        // The name, the kind of frame and, for a bound attribute, the form must all fit.
        // "bind:textColor" on a text therefore ends as unknown, while "bind:color" reaches the
        // same setter through a Bindable row.
        return candidate.Name == name && (candidate.Kinds & Only(ui.Type())) && (!bound || candidate.Form == Bindable);
    });
    // The message gives the name with its prefix, so an attribute that exists but cannot be bound
    // shows up as the "bind:" form.
    if (row == std::end(Attributes))
        throw std::invalid_argument(
            fmt::format("Unknown attribute \"{}\" on {}.", attribute.Name, ToString(ui.Type())));

    // GetString comes first here too, so an expression may be stored in a constant and written as
    // "bind:width" with the value "@name". The order of the branches matters: a bound value is an
    // expression, and the literal branches would try to parse it as a number or a flag.
    if (bound)
        stateRoot.Script.AddStateProperty(ui, GetString(builder, attribute),
                                          [row](Frame& target, StateExpression& value) { Bind(*row, target, value); });
    else if (const auto* set = std::get_if<NumberSetter>(&row->Set))
        (*set)(ui, GetNumber(builder, attribute));
    else if (const auto* set = std::get_if<BoolSetter>(&row->Set))
        (*set)(ui, GetBool(builder, attribute));
    else
        std::get<TextSetter>(row->Set)(ui, GetString(builder, attribute));
}

} // namespace ZEVO::Engine::UI
