#pragma once

#include "Platform/Scene/Math.h"
#include "Platform/Ui/Tween/Tweener.h"

// Tweens of scene objects. Each has the object or component as its target, and ends silently when that is destroyed.
namespace ZEVO::Platform {

class CanvasGroup;
class Component;
class Graphic;
class Scene;
class SceneObject;

/// The scene's tweener, which runs on scaled time before the components' updates.
Tweener& Tweens(Scene& scene);

void KillTweens(SceneObject& target);
void KillTweens(Component& target);
void ToggleTweensPaused(SceneObject& target);
void ToggleTweensPaused(Component& target);

Tween TweenScale(SceneObject& object, Vec3 end, float duration);
Tween TweenLocalPosition(SceneObject& object, Vec3 end, float duration);
Tween TweenLocalY(SceneObject& object, float end, float duration);
Tween ShakeLocalPosition(SceneObject& object, const ShakeSettings& settings);
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenAlpha(Graphic& graphic, float end, float duration);
Tween TweenAlpha(CanvasGroup& group, float end, float duration);

template <>
Color Interpolate(const Color& from, const Color& to, float progress);

} // namespace ZEVO::Platform
