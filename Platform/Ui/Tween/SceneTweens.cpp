// Tweens of objects, components and colours, bound to their target so that they end silently with it (`BoundTo`).

#include "Platform/Ui/Tween/SceneTweens.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Canvas/Graphic.h"

namespace ZEVO::Platform {

// Each helper turns one member of an object or component into a getter and a setter, starts them
// on the scene's tweener and passes the tween through `BoundTo`. That tweener lives in a scene
// system, which advances it by the scene's time step. The kill and pause functions reach the same
// tweener through the target's scene.
template <>
Color Interpolate(const Color& from, const Color& to, float progress)
{
    // Progress is not clamped here, so curves that overshoot carry the colour past `to`.
    return Color::FromVector(Interpolate(from.ToVector(), to.ToVector(), progress));
}

namespace {

struct TweenSystem : SceneSystem {
    explicit TweenSystem(Scene& scene) : Time(scene.Time()) {}
    void Update() override { Running.Update(Time.Delta); }

    const SceneTime& Time;
    Tweener Running;
};

Tween BoundTo(const Tween& tween, Tracked& owner)
{
    // The setters hold plain references, so `Exists` must fail before the tweener calls them on a
    // destroyed owner. A later `While` on the returned tween replaces this check.
    return tween.SetTarget(&owner).While([handle = Handle<Tracked>(owner)] { return static_cast<bool>(handle); });
}

/// `member` lies inside `owner`.
template <typename Owner, typename T>
Tween TweenMember(Owner& owner, T& member, T end, float duration)
{
    const auto set = [&member](const T& value) { member = value; };
    return BoundTo(Tweens(owner.GetScene()).To([&member] { return member; }, set, end, duration), owner);
}

} // namespace

Tweener& Tweens(Scene& scene)
{
    return scene.System<TweenSystem>().Running;
}

void KillTweens(SceneObject& target)
{
    // The tweener compares bare addresses, so this cast must match the `Tracked*` that `BoundTo`
    // stored.
    Tweens(target.GetScene()).Kill(static_cast<Tracked*>(&target));
}

void KillTweens(Component& target)
{
    Tweens(target.GetScene()).Kill(static_cast<Tracked*>(&target));
}

void ToggleTweensPaused(SceneObject& target)
{
    Tweens(target.GetScene()).TogglePause(static_cast<Tracked*>(&target));
}

void ToggleTweensPaused(Component& target)
{
    Tweens(target.GetScene()).TogglePause(static_cast<Tracked*>(&target));
}

Tween TweenScale(SceneObject& object, Vec3 end, float duration)
{
    return TweenMember(object, object.LocalScale, end, duration);
}

Tween TweenLocalPosition(SceneObject& object, Vec3 end, float duration)
{
    return TweenMember(object, object.LocalPosition, end, duration);
}

Tween TweenLocalY(SceneObject& object, float end, float duration)
{
    // Writes y alone, leaving x and z free for other code to move meanwhile.
    return TweenMember(object, object.LocalPosition.y, end, duration);
}

Tween ShakeLocalPosition(SceneObject& object, const ShakeSettings& settings)
{
    const auto set = [&object](Vec3 position) { object.LocalPosition = position; };
    return BoundTo(Tweens(object.GetScene()).Shake([&object] { return object.LocalPosition; }, set, settings), object);
}

Tween TweenColor(Graphic& graphic, Color end, float duration)
{
    return TweenMember(graphic, graphic.Tint, end, duration);
}

Tween TweenAlpha(Graphic& graphic, float end, float duration)
{
    // If a `TweenColor` steps in the same update, both write alpha and the later started one wins.
    return TweenMember(graphic, graphic.Tint.A, end, duration);
}

Tween TweenAlpha(CanvasGroup& group, float end, float duration)
{
    return TweenMember(group, group.Alpha, end, duration);
}

} // namespace ZEVO::Platform
