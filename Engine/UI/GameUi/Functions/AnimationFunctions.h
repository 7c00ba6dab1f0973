#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Ui/Tween/Tweener.h"

// The frame functions of level scripts: animations. Each stops the frame's earlier one of its kind and shows the start
// value at once. A nil frame gives an empty tween, and an unknown ease is linear.
namespace ZEVO::Engine::UI {

using Platform::Tween;

Tween AnimateFrameImageColor(Frame* ui, Color start, Color end, float duration, const std::string& ease);
Tween AnimateTextFrameColor(Frame* ui, Color start, Color end, float duration, const std::string& ease);
Tween AnimateFrameScale(Frame* ui, Vec3 start, Vec3 end, float duration, const std::string& ease);
Tween AnimateFrameImageFillAmount(Frame* ui, float start, float end, float duration, const std::string& ease);
/// Between Euler angles, the shortest way.
Tween AnimateFrameRotation(Frame* ui, Vec3 start, Vec3 end, float duration, const std::string& ease);

// These report an unknown ease before they go on.

Tween AnimateFrameAlpha(Frame* ui, float start, float end, float duration, const std::string& ease);
Tween AnimateFrameHorizontalOffset(Frame* ui, float start, float end, float duration, const std::string& ease);
Tween AnimateFrameVerticalOffset(Frame* ui, float start, float end, float duration, const std::string& ease);
Tween AnimateFrameScrollPosition(Frame* ui, float start, float end, float duration, const std::string& ease);
Tween AnimateFrameScrollPosition2D(Frame* ui, Vec2 start, Vec2 end, float duration, const std::string& ease);

// These start from where the frame's camera is.

Tween AnimateCameraFrameViewportPosition(Frame* ui, float x, float y, float z, float duration, const std::string& ease);
Tween AnimateCameraFrameViewportRotation(Frame* ui, float x, float y, float z, float duration, const std::string& ease);
Tween AnimateCameraFrameOrthographicViewportSize(Frame* ui, float size, float duration, const std::string& ease);

/// A negative count repeats for ever. The kinds are "Restart", "Incremental" and, for any other text, "Yoyo".
void SetFrameAnimationLoops(const Tween& tween, int loops, const std::string& loopType);
void StopFrameAnimationLoops(const Tween& tween, bool waitAnimationComplete);

} // namespace ZEVO::Engine::UI
