// Decides how a frame's settings reach the widgets of its scene object: buttons, texts (right to left too), inputs and
// scrolls.

#include "Engine/UI/GameUi/Frames/FrameWidgets.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Frames/PointerHandler.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/ScrollRect.h"

namespace ZEVO::Engine::UI {
namespace {

using namespace Platform;

// Shown by text frames in place of their content while `Inspector.LongTextTest` is on. The
// settings keep the real content, which comes back at the next synchronization after the test.
const std::string LongTextTestContent(72, 'x');

// Without a localization service, text runs from left to right.
bool IsRightToLeft(const Component& component)
{
    const Localization* localization = component.GetScene().FindService<Localization>();
    return localization && localization->IsRightToLeft();
}

// An absent value leaves the target alone, so the template's own value holds until a setting
// replaces it.
template <typename T>
void Take(T& target, const std::optional<T>& value)
{
    target = value.value_or(target);
}

// The kinds listed here get no `UiImage` from their settings. A camera frame, for one, shows its
// texture in a `RawImage`.
bool CarriesImage(FrameType type)
{
    using enum FrameType;
    return type != Joystick && type != Text && type != Camera && type != UserInputText && type != Grid &&
           type != List && type != Skeleton;
}

void UpdateBackgroundImage(SceneObject& object, const ImageSettings& settings)
{
    // An image is added only when there is a sprite or a tint to show. An empty one would matter,
    // because `HitTest` lets a point through a plain container only as long as it has no
    // `UiImage`. Once there is an image, it is kept up to date even without either.
    if (!object.Get<UiImage>() && !(settings.Enabled && (settings.Sprite || settings.Tint)))
        return;
    UiImage& image = object.GetOrAdd<UiImage>();
    image.SetEnabled(settings.Enabled);
    // A hidden image keeps what it had; showing it again applies everything.
    if (!settings.Enabled)
        return;
    image.Sprite = settings.Sprite;
    image.Type = settings.Type;
    image.Fill = settings.Fill;
    image.FillOrigin = settings.FillOrigin;
    image.FillAmount = settings.FillAmount;
    image.PixelsPerUnitMultiplier = settings.PixelsPerUnitMultiplier;
    image.GrayScale = settings.GrayScale;
    image.RaycastTarget = settings.RaycastTarget;
    Take(image.Tint, settings.Tint);
}

void SynchronizeText(Label& label, const TextSettings& settings, bool longTextTest)
{
    label.Text = longTextTest ? LongTextTestContent : settings.Content;
    // Must be settled before the alignment, which swaps its sides by it.
    label.RightToLeft = IsRightToLeft(label) && !settings.DisableRtlSupport;
    SetTextAlignment(label, settings.Alignment, label.RightToLeft);
    label.Settings.Overflow = settings.Overflow;
    label.Settings.Wrapping = settings.Wrapping;
    Take(label.Settings.FontSizeMin, settings.FontSizeMin);
    Take(label.Settings.FontSizeMax, settings.FontSizeMax);
    Take(label.Settings.FontSize, settings.FontSize);
    Take(label.Tint, settings.Tint);
    label.Outline.Enabled = settings.Outline;
    label.Outline.Outside = settings.OutsideOutline;
    Take(label.Outline.Tint, settings.OutlineColor);
    Take(label.Outline.Width, settings.OutlineWidth);
    Take(label.Outline.Softness, settings.OutlineSoftness);
    label.Shadow.Enabled = settings.Shadow;
    Take(label.Shadow.Tint, settings.ShadowColor);
    Take(label.Shadow.Dilate, settings.ShadowDilate);
    Take(label.Shadow.Softness, settings.ShadowSoftness);
    Take(label.Shadow.Direction, settings.ShadowDirection);
}

void SynchronizePlainText(Label& label, const InputSettings& settings)
{
    // A size of 25 is drawn at 12.5; the cast comes before the division so that the half is not
    // cut off.
    if (settings.FontSize)
        label.SetFontSize(static_cast<float>(*settings.FontSize) / 2);
    Take(label.Tint, settings.Tint);
    label.Settings.Wrapping = settings.Wrapping;
}

void SynchronizeInput(InputField& field, InputSettings& settings)
{
    field.MultiLine = settings.Wrapping;
    // Taken out of the settings, so that later synchronizations do not overwrite what the user has
    // typed since.
    if (settings.NewContent)
        field.SetText(*std::exchange(settings.NewContent, std::nullopt));
    SynchronizePlainText(*field.TextLabel, settings);

    Label& placeholder = *field.Placeholder->Object().Get<Label>();
    SetTextMaybeRightToLeft(placeholder, settings.Placeholder);
    // Used as it is, not halved like the font size of the input itself. The margin grows with it:
    // size 14 gets a margin of 2.
    if (settings.PlaceholderFontSize) {
        placeholder.SetFontSize(*settings.PlaceholderFontSize);
        placeholder.Margin = *settings.PlaceholderFontSize / 7;
    }
    Take(placeholder.Tint, settings.PlaceholderColor);
    placeholder.Outline.Enabled = settings.PlaceholderOutline;
}

void SynchronizeButton(Button& button, ButtonSettings& settings, MatchHud* hud)
{
    button.Interactable = settings.Interactable;
    button.DisabledSprite = settings.DisabledImage;
    // The condition asks whether a new sound is waiting, not whether there is a clip, so a null
    // clip goes through and silences the button. Without a HUD the sound stays in the settings for
    // a later call.
    if (settings.NewClickSound && hud)
        hud->SetButtonClickSound(button.Object(), *std::exchange(settings.NewClickSound, std::nullopt));
}

void SynchronizeScroll(ScrollRect& scroll, const ScrollSettings& settings)
{
    scroll.Scrollable = settings.Enabled;
    scroll.Inertia = settings.Inertia;
    Take(scroll.DecelerationRate, settings.DecelerationRate);
}

// Handles what only one kind of frame has. Each branch relies on the template to carry the widget
// it fetches, since none of them checks for null.
void SynchronizeKind(Frame& frame, SceneObject& object, FrameLook& look)
{
    if (frame.Type() == FrameType::Text) {
        SynchronizeText(*object.Get<Label>(), look.Text, frame.Host().Inspector.LongTextTest);
        // Text frames skip `UpdateBackgroundImage`, so the flag from the image settings is handed
        // to the label here.
        object.Get<Label>()->RaycastTarget = look.Image.RaycastTarget;
    } else if (frame.Type() == FrameType::Input) {
        SynchronizeInput(*object.Get<InputField>(), look.Input);
    } else if (frame.Type() == FrameType::UserInputText) {
        Label& label = *object.Find("Text")->Get<Label>();
        // Copied and left in the settings, unlike an input field's content: nobody types into this
        // label, so applying it again does no harm.
        Take(label.Text, look.Input.NewContent);
        SynchronizePlainText(label, look.Input);
    } else if (frame.Type() == FrameType::Button) {
        SynchronizeButton(*object.Get<Button>(), look.Button, frame.Host().GetUiManager().Hud);
    } else if (frame.Type() == FrameType::StencilMask) {
        object.Get<ReverseMask>()->OnlyForChildren = look.OnlyAffectChildren;
    } else if (frame.IsScroll()) {
        SynchronizeScroll(*object.Get<ScrollRect>(), look.Scroll);
    }
}

} // namespace

// Runs once for a new object, before the first `SynchronizeWidgets`. Only buttons need to report
// pointer events back to their frame through this handler.
void SetUpWidgets(Frame& frame)
{
    if (frame.Type() == FrameType::Button)
        frame.Object()->GetOrAdd<PointerHandler>().SetInGameUILayoutComponent(frame);
}

void SynchronizeWidgets(Frame& frame, FrameLook& look)
{
    SceneObject& object = *frame.Object();
    SynchronizeKind(frame, object, look);
    if (CarriesImage(frame.Type()))
        UpdateBackgroundImage(object, look.Image);
    // No group is added until an alpha has been set.
    if (look.Alpha) {
        CanvasGroup& group = object.GetOrAdd<CanvasGroup>();
        // Another player's root is hidden by a group that lets pointers through, and stays so.
        group.Alpha = group.BlocksRaycasts ? *look.Alpha : 0;
    }
    // The component is added with the first text. After that an empty text is passed on too, or
    // the old tooltip would stay.
    if (!look.TooltipText.empty() || object.Get<InGameUITooltip>())
        object.GetOrAdd<InGameUITooltip>().SetTooltip(frame.Host(), look.TooltipText);
    object.LocalScale = look.LocalScale;
    object.LocalRotation = look.LocalRotation;
}

void SetTextMaybeRightToLeft(Label& label, std::string content)
{
    label.Text = std::move(content);
    label.RightToLeft = IsRightToLeft(label);
    // Both sides are tested, not just the left, so that a label which was moved to the right
    // returns when the language changes back. Centred, top and bottom labels keep their alignment.
    if (label.Settings.Alignment == TextAlignment::Left || label.Settings.Alignment == TextAlignment::Right)
        SetTextAlignment(label, "start", label.RightToLeft);
}

void SetTextAlignment(Label& label, std::string_view keyword, bool rightToLeft)
{
    // In the order of the enumeration. No keyword leads back to the centre.
    static constexpr std::string_view Keywords[3][3] = {
        {"top-start", "top", "top-end"}, {"start", "", "end"}, {"bottom-start", "bottom", "bottom-end"}};
    // The alignment's number is 3 * row + column, and right to left mirrors the column. "top-end"
    // is row 0, column 2, which gives 2, or 0 when mirrored; "bottom" gives 7 both ways. An empty
    // keyword skips the search and keeps the present alignment.
    for (int row = 0; row < 3 && !keyword.empty(); ++row) {
        for (int column = 0; column < 3; ++column) {
            if (Keywords[row][column] == keyword)
                label.Settings.Alignment = static_cast<TextAlignment>(3 * row + (rightToLeft ? 2 - column : column));
        }
    }
}

} // namespace ZEVO::Engine::UI
