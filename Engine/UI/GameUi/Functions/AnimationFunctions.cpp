// Decides the animation frame functions of scripts: what each animates, its ease, and loops.

#include "Engine/UI/GameUi/Functions/AnimationFunctions.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Functions/ImageFunctions.h"
#include "Engine/UI/GameUi/Functions/TextFunctions.h"
#include "Engine/UI/GameUi/Functions/ViewFunctions.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Ui/Tween/SceneTweens.h"

namespace ZEVO::Engine::UI {
namespace {

using enum AnimationType;
using Platform::Ease;

// Nothing is reported here when a name does not parse. Functions that must tell the script about a
// bad name take their ease from CheckedEase instead.
Ease EaseOrLinear(const std::string& name)
{
    return Platform::ParseEase(name).value_or(Ease::Linear);
}

// The report needs a host, so a nil frame skips it and still gets an ease. Callers evaluate this
// before Animate runs: if the report throws, no tween is made and the frame's earlier animation is
// left alone.
Ease CheckedEase(const Frame* ui, const std::string& name)
{
    if (ui && !Platform::ParseEase(name))
        ui->Host().ReportRepeatedError(InGameUi::RepeatedError::InvalidEase,
                                       "Invalid ease value: " + Platform::Log::Name(name));
    return EaseOrLinear(name);
}

// The common path of all the animations: it builds a tween that passes each value to `set`, then
// files it with the frame under `type`. `T` is deduced from both `start` and `end`, so the two
// must have exactly the same type.
template <typename T, typename Set>
Tween Animate(Frame* ui, AnimationType type, T start, T end, float duration, Ease ease, Set set)
{
    // This has to come first, since the lines below use the frame and its host.
    if (!ui)
        return {};
    // The callback holds a shared pointer, so the frame object stays alive for as long as the
    // tween keeps the callback. It also means that the frame must already be owned by a shared
    // pointer.
    const auto apply = [frame = ui->shared_from_this(), set](const T& value) { set(*frame, value); };
    return ui->SetAnimation(type,
                            Platform::Tweens(ui->Host().GetScene()).FromTo(apply, start, end, duration).SetEase(ease));
}

// Each axis has its own animation type and writes only its own component of the offset, so a
// horizontal and a vertical animation can run side by side without undoing each other.
Tween AnimateOffset(Frame* ui, int axis, float start, float end, float duration, Ease ease)
{
    // The multiplier is read once, so a later change of it does not reach a running tween. With a
    // multiplier of 2, an animation from 10 to 50 runs from 20 to 100. The 1 for a nil frame has
    // no effect, because Animate then returns an empty tween.
    const float scale = ui ? ui->Host().UiSizeMultiplier : 1;
    return Animate(ui, axis == 0 ? HorizontalOffset : VerticalOffset, start * scale, end * scale, duration, ease,
                   [axis](Frame& frame, float offset) { frame.EditLayout().Offset[axis] = offset; });
}

// The member pointer picks the camera setting that is read for the start and written at each step,
// so both are sure to be the same one.
template <typename T>
Tween AnimateCamera(Frame* ui, AnimationType type, T CameraSettings::*member, T end, float duration,
                    const std::string& ease)
{
    // The start is read before SetAnimation replaces an earlier animation, so a new camera move
    // goes on from the point that the old one had reached. For a nil frame `end` only fills the
    // place of the start.
    return Animate(ui, type, ui ? ui->Look().Camera.*member : end, end, duration, EaseOrLinear(ease),
                   [member](Frame& frame, const T& value) { frame.EditLook().Camera.*member = value; });
}

} // namespace

// Each step goes through SetFrameImageColor, which also enables the image, so animating the colour
// turns on an image that was off.
Tween AnimateFrameImageColor(Frame* ui, Color start, Color end, float duration, const std::string& ease)
{
    return Animate(ui, ImageColor, start, end, duration, EaseOrLinear(ease), SetFrameImageColor);
}

Tween AnimateTextFrameColor(Frame* ui, Color start, Color end, float duration, const std::string& ease)
{
    return Animate(ui, TextColor, start, end, duration, EaseOrLinear(ease), SetTextFrameColor);
}

Tween AnimateFrameScale(Frame* ui, Vec3 start, Vec3 end, float duration, const std::string& ease)
{
    return Animate(ui, Scale, start, end, duration, EaseOrLinear(ease),
                   [](Frame& frame, Vec3 scale) { frame.EditLook().LocalScale = scale; });
}

// The setter makes the image a filled one at each step, so a call to SetFrameImageTiled during the
// animation does not last.
Tween AnimateFrameImageFillAmount(Frame* ui, float start, float end, float duration, const std::string& ease)
{
    return Animate(ui, Fill, start, end, duration, EaseOrLinear(ease), SetFrameImageFillAmount);
}

Tween AnimateFrameRotation(Frame* ui, Vec3 start, Vec3 end, float duration, const std::string& ease)
{
    // Angles become quaternions before the tween sees them, so whole turns are lost: from 0 to 360
    // about one axis shows no turn, and from 0 to 270 it goes 90 degrees the other way.
    return Animate(ui, Rotation, Platform::FromEuler(start), Platform::FromEuler(end), duration, EaseOrLinear(ease),
                   [](Frame& frame, Platform::Quat rotation) { frame.EditLook().LocalRotation = rotation; });
}

Tween AnimateFrameAlpha(Frame* ui, float start, float end, float duration, const std::string& ease)
{
    return Animate(ui, Alpha, start, end, duration, CheckedEase(ui, ease), SetFrameAlpha);
}

Tween AnimateFrameHorizontalOffset(Frame* ui, float start, float end, float duration, const std::string& ease)
{
    return AnimateOffset(ui, 0, start, end, duration, CheckedEase(ui, ease));
}

Tween AnimateFrameVerticalOffset(Frame* ui, float start, float end, float duration, const std::string& ease)
{
    return AnimateOffset(ui, 1, start, end, duration, CheckedEase(ui, ease));
}

Tween AnimateFrameScrollPosition(Frame* ui, float start, float end, float duration, const std::string& ease)
{
    return Animate(ui, ScrollPosition, start, end, duration, CheckedEase(ui, ease), SetScrollFrameScrollPosition);
}

// This shares the ScrollPosition type with AnimateFrameScrollPosition, so starting either one
// replaces the other on the same frame.
Tween AnimateFrameScrollPosition2D(Frame* ui, Vec2 start, Vec2 end, float duration, const std::string& ease)
{
    return Animate(ui, ScrollPosition, start, end, duration, CheckedEase(ui, ease), SetScrollFrameScrollPosition2D);
}

Tween AnimateCameraFrameViewportPosition(Frame* ui, float x, float y, float z, float duration, const std::string& ease)
{
    return AnimateCamera(ui, CameraFramePosition, &CameraSettings::Position, Vec3(x, y, z), duration, ease);
}

Tween AnimateCameraFrameViewportRotation(Frame* ui, float x, float y, float z, float duration, const std::string& ease)
{
    return AnimateCamera(ui, CameraFrameRotation, &CameraSettings::Rotation, Platform::FromEuler({x, y, z}), duration,
                         ease);
}

Tween AnimateCameraFrameOrthographicViewportSize(Frame* ui, float size, float duration, const std::string& ease)
{
    // The setting holds half of the size that a script gives: a size of 10 runs to 5. The start
    // comes from the setting itself and is already halved.
    return AnimateCamera(ui, CameraFrameSize, &CameraSettings::OrthographicSize, size / 2, duration, ease);
}

void SetFrameAnimationLoops(const Tween& tween, int loops, const std::string& loopType)
{
    using enum Platform::LoopType;
    using Platform::EqualsIgnoreCase;
    // Case does not matter, so "restart" works as well. A misspelt kind becomes Yoyo without a
    // report.
    tween.SetLoops(loops, EqualsIgnoreCase(loopType, "Restart")       ? Restart
                          : EqualsIgnoreCase(loopType, "Incremental") ? Incremental
                                                                      : Yoyo);
}

void StopFrameAnimationLoops(const Tween& tween, bool waitAnimationComplete)
{
    tween.Kill(waitAnimationComplete);
}

} // namespace ZEVO::Engine::UI
