// Decides the text, input field and tooltip frame functions of scripts.

#include "Engine/UI/GameUi/Functions/TextFunctions.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Core/Truncate.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/LayoutGroup.h"

namespace ZEVO::Engine::UI {
namespace {

// Applies the calls of level scripts to texts, input fields and the tooltip. Most frame setters
// write only into the look that EditLook() gives and touch no widget themselves; wrapping and font
// sizes of a text also mark the frame dirty. Setters that take shown or typed content also pass
// its length to CountText, under a separate kind for each use. The tooltip setters that take the
// InGameUi change host.Tooltip directly instead of a frame's look.
float Scaled(const Frame& text, float size)
{
    // The multiplier is applied once, at the call: size 20 at a multiplier of 1.5 is stored as 30.
    // A later change of the multiplier does not rescale what is already stored here.
    return size * text.Host().UiSizeMultiplier;
}

} // namespace

void SetTextFrameText(Frame& text, const std::string& content)
{
    text.SetText(content);
    text.CountText(Frame::CountedText::Content, content.size());
}

void SetTextFrameTextExpression(Frame& text, const std::string& content)
{
    // The expression is built against the host's bindings and handed to the frame's own. It is
    // counted apart from plain content, by the length of the expression and not of the text it
    // yields.
    text.Bindings.BindText(StringExpression(text.Host().Bindings, content));
    text.CountText(Frame::CountedText::Expression, content.size());
}

void SetTextFrameAlignment(Frame& text, const std::string& alignment)
{
    text.EditLook().Text.Alignment = alignment;
}

void SetTextFrameWrapping(Frame& text, bool enable)
{
    text.EditLook().Text.Wrapping = enable;
    text.MarkDirty();
}

void SetTextFrameOverflow(Frame& text, bool enable)
{
    text.EditLook().Text.Overflow = enable;
}

void SetTextFrameRtlSupport(Frame& text, bool value)
{
    // The look stores the opposite flag, so the script's value is inverted.
    text.EditLook().Text.DisableRtlSupport = !value;
}

void SetTextFrameFontSize(Frame& text, float size)
{
    // With both ends set to the same value, self-sizing has no room to move away from the size
    // asked for. The two calls also mark the frame dirty, which the last line does not do itself.
    // To give a text a real range, set the minimum and maximum after this call, since it
    // overwrites both.
    SetTextFrameFontSizeMin(text, size);
    SetTextFrameFontSizeMax(text, size);
    text.EditLook().Text.FontSize = Scaled(text, size);
}

void SetTextFrameFontSizeMin(Frame& text, float size)
{
    text.EditLook().Text.FontSizeMin = Scaled(text, size);
    text.MarkDirty();
}

void SetTextFrameFontSizeMax(Frame& text, float size)
{
    text.EditLook().Text.FontSizeMax = Scaled(text, size);
    text.MarkDirty();
}

void SetTextFrameColor(Frame& text, Color color)
{
    text.EditLook().Text.Tint = color.WithAlpha(1);
}

void SetTextFrameOutline(Frame& text, bool outline)
{
    text.EditLook().Text.Outline = outline;
}

void SetTextFrameOutlineOutside(Frame& text, bool outside)
{
    text.EditLook().Text.OutsideOutline = outside;
}

void SetTextFrameOutlineColor(Frame& text, Color color)
{
    // Keeps the alpha it is given, as the shadow colour does; only the tint of the text is forced
    // opaque.
    text.EditLook().Text.OutlineColor = color;
}

void SetTextFrameOutlineWidth(Frame& text, float width)
{
    text.EditLook().Text.OutlineWidth = width;
}

void SetTextFrameOutlineSoftness(Frame& text, float softness)
{
    text.EditLook().Text.OutlineSoftness = softness;
}

void SetTextFrameShadow(Frame& text, bool enableShadow)
{
    text.EditLook().Text.Shadow = enableShadow;
}

void SetTextFrameShadowWidth(Frame& text, float width)
{
    text.EditLook().Text.ShadowDilate = width;
}

void SetTextFrameShadowColor(Frame& text, Color color)
{
    text.EditLook().Text.ShadowColor = color;
}

void SetTextFrameShadowSoftness(Frame& text, float softness)
{
    text.EditLook().Text.ShadowSoftness = softness;
}

void SetTextFrameShadowDirection(Frame& text, float x, float y)
{
    text.EditLook().Text.ShadowDirection = Vec2(x, y);
}

std::string GetInputFrameText(const Frame& text)
{
    // The field is missing as long as the frame has no scene object, or when that object carries
    // no input field. The text then counts as empty.
    const Platform::InputField* field = text.Object() ? text.Object()->Get<Platform::InputField>() : nullptr;
    // Content set by script wins over the field while the look holds it, so a read straight after
    // SetInputFrameText returns what was just written. An empty string that was set counts as
    // content too and hides the field's text.
    return text.Look().Input.NewContent.value_or(field ? field->Text() : "");
}

void SetInputFrameText(Frame& text, const std::string& content)
{
    text.EditLook().Input.NewContent = content;
    text.CountText(Frame::CountedText::Input, content.size());
}

void SetInputFrameFontSize(Frame& text, float size)
{
    // The input size is stored as a whole number of twice the scaled size: 15 at a multiplier of
    // 1.5 gives 22.5, then 45. The fraction is cut off only after doubling, so half units survive.
    // The placeholder's size is neither doubled nor cut.
    text.EditLook().Input.FontSize = Platform::TruncateToInt32(Scaled(text, size) * 2);
}

void SetInputFrameColor(Frame& text, Color color)
{
    text.EditLook().Input.Tint = color.WithAlpha(1);
}

void SetInputFrameWrapping(Frame& text, bool enable)
{
    text.EditLook().Input.Wrapping = enable;
}

void SetInputFramePlaceholder(Frame& text, const std::string& content)
{
    text.EditLook().Input.Placeholder = content;
    text.CountText(Frame::CountedText::Placeholder, content.size());
}

void SetInputFramePlaceholderFontSize(Frame& text, float size)
{
    text.EditLook().Input.PlaceholderFontSize = Scaled(text, size);
}

void SetInputFramePlaceholderColor(Frame& text, Color color)
{
    text.EditLook().Input.PlaceholderColor = color.WithAlpha(1);
}

void SetInputFramePlaceholderOutline(Frame& text, bool outline)
{
    text.EditLook().Input.PlaceholderOutline = outline;
}

void SetFrameTooltipText(Frame& ui, const std::string& text)
{
    ui.EditLook().TooltipText = text;
    ui.CountText(Frame::CountedText::Tooltip, text.size());
    // Giving an empty text later does not switch this off again.
    ui.EditLook().Image.RaycastTarget = true;
}

void SetFrameTooltipOffset(InGameUi& host, int offset)
{
    // A negative offset is reported and the former one stays; zero is accepted.
    if (offset < 0)
        host.ReportError("SetTooltipOffset error: offset cannot be nagetive");
    else
        host.Tooltip.Offset = offset;
}

void SetFrameTooltipStyle(InGameUi& host, int style)
{
    host.Tooltip.Style = style;
}

void SetFrameTooltipPosition(InGameUi& host, int position)
{
    host.Tooltip.Position = position;
}

void SetFrameTooltipImage(InGameUi& host, const std::string& name)
{
    Platform::UiImage& background = host.Tooltip.Background();
    // An empty or unknown name clears the sprite but leaves the tint as it was. Only a sprite that
    // was found resets the tint to white, so that an earlier tint does not colour it.
    background.Sprite = host.GetUiManager().Images.FindImage(name);
    if (background.Sprite)
        background.Tint = Color::White;
}

void SetFrameTooltipFontSize(InGameUi& host, int size)
{
    // Taken as given: unlike the font sizes of frames, this one is not multiplied by
    // UiSizeMultiplier.
    host.Tooltip.Text().SetFontSize(static_cast<float>(size));
}

void SetFrameTooltipPadding(InGameUi& host, int left, int right, int top, int bottom)
{
    host.Tooltip.Box().Padding = {left, right, top, bottom};
}

void SetFrameTooltipMaxWidth(InGameUi& host, int width)
{
    host.Tooltip.Box().MaxWidth = static_cast<float>(width);
}

void SetFrameTooltipTextColor(InGameUi& host, Color color)
{
    host.Tooltip.Text().Tint = color.WithAlpha(1);
}

} // namespace ZEVO::Engine::UI
