// Decides the HUD's small built-in animations: pop in and out, shakes, gold and the panels' shows and hides.

#include "Engine/UI/GameUi/UiAnimations.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Tween/SceneTweens.h"
#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Engine::UI::UiAnimations {
namespace {

using namespace Platform;
using enum Ease;

// End scales: `Flat` brings z to 0 as well, while `Whole` keeps the depth, so an object resting at
// `Flat` has no extent along z.
const Vec3 Nothing(0), Whole(1), Flat(1, 1, 0);

/// Callbacks of an object's own tweens run only while it exists.
Action Hide(SceneObject& object)
{
    return [&object] { object.SetActive(false); };
}

// For children that the layout has to contain: a missing one throws, with both names in the
// message, so callers use the result unchecked.
SceneObject& Child(SceneObject& parent, std::string_view name)
{
    if (SceneObject* child = parent.Find(name))
        return *child;
    throw std::runtime_error("\"" + parent.Name + "\" has no child \"" + std::string(name) + "\".");
}

Tween Scale(SceneObject& object, Vec3 end, float duration, Ease ease = OutQuad)
{
    return TweenScale(object, end, duration).SetEase(ease);
}

// The same call for a script-built frame, whose scale is kept in its look and not in a scene
// object. Having both overloads lets `SpringBack` serve either kind.
Tween Scale(Frame& frame, Vec3 end, float duration, Ease ease)
{
    return DoInGameUILayoutComponentScale(frame, end, duration, ease);
}

// Neither ends running tweens nor activates the object. `PopIn` does both first; a caller that
// uses this directly must see to them where it needs them.
Tween Grow(SceneObject& object)
{
    object.LocalScale = Nothing;
    return Scale(object, Whole, 0.15f, OutSine);
}

Tween PopIn(SceneObject& object)
{
    // Ended before the object is activated, so that a `PopOut` still under way can't go on
    // shrinking it or hide it once it shows.
    KillTweens(object);
    object.SetActive(true);
    return Grow(object);
}

// Starts from whatever scale the object has reached, so hiding a half-grown object does not make
// it jump. The object stays active at scale zero; callers decide in `OnEnd` what follows.
Tween Shrink(SceneObject& object, float duration = 0.1f, Ease ease = InSine)
{
    KillTweens(object);
    return Scale(object, Nothing, duration, ease);
}

void PopOut(SceneObject& object)
{
    Shrink(object).OnEnd(Hide(object));
}

// The resting position comes from the caller because a shake cut short may leave the object off
// its place. Putting it back first keeps repeated shakes from adding up to a drift.
void ShakeAt(SceneObject& object, Vec3 position)
{
    KillTweens(object);
    object.LocalPosition = position;
    ShakeLocalPosition(object, {.Duration = 0.5f, .Strength = 5, .Vibrato = 50});
}

// Dips below the resting scale, overshoots, then settles, in 0.23 seconds: for a scale of 2 it
// goes to 1.8, 2.1 and 2. `Scale` is found by ordinary lookup from here, so both overloads must
// stay declared above this template.
template <typename Target>
void SpringBack(Scene& scene, Target& target, Vec3 scale)
{
    Tweens(scene).Sequence({Scale(target, scale * 0.9f, 0.1f, OutSine), Scale(target, scale * 1.05f, 0.08f, InSine),
                            Scale(target, scale, 0.05f, OutSine)});
}

} // namespace

void ShowMessage(SceneObject& message)
{
    KillTweens(message);
    message.SetActive(true);
    message.LocalScale = Nothing;
    Scale(message, Flat, 0.2f, OutBack);
    // The toast rests at the origin of the place that the layout gives it, so that this rise keeps it there.
    TweenLocalY(message, 1, 1).SetDelay(0.2f).OnComplete(Hide(message));
}

void ShowPauseMenu(SceneObject& menu)
{
    menu.SetActive(true);
}

void HidePauseMenu(SceneObject& menu)
{
    menu.SetActive(false);
}

void PauseButtonClick(SceneObject& button)
{
    // `exchange` sets the button to 0.8 at once and hands its former scale over as the end, so the
    // button springs back to the size it had before the click.
    Scale(button, std::exchange(button.LocalScale, 0.8f * Flat), 0.4f, OutBack);
}

void SpeedButtonClick(SceneObject& button)
{
    // The way back starts from the first tween's completion, since two scale tweens at once would
    // both write the same scale.
    Scale(button, 0.8f * Flat, 0.1f).OnComplete([&button] { Scale(button, Whole, 0.2f, OutBack); });
}

void SpellNotEnoughMana(SceneObject& manaText, Vec3 manaPosition)
{
    ShakeAt(manaText, manaPosition);
}

void SpellNotEnoughGold(SceneObject& goldText, Vec3 goldTextPosition)
{
    ShakeAt(goldText, goldTextPosition);
}

void TowerMenuButtonNotEnoughGold(SceneObject& button, Vec3 buttonPosition, SceneObject& goldText,
                                  Vec3 goldTextPosition)
{
    ShakeAt(button, buttonPosition);
    ShakeAt(goldText, goldTextPosition);
}

void TowerMenuButtonNotEnabled(SceneObject& button, Vec3 position)
{
    ShakeAt(button, position);
}

void OnHeroSkillUsed(SceneObject& button)
{
    ShakeAt(button, button.LocalPosition);
}

void SpellActivate(SceneObject& button)
{
    // The end is a fixed scale, not a multiple of the present one, so activating twice still gives
    // 1.1, and `SpellDeactivate` returns to 1 from anywhere.
    Scale(button, Vec3(1.1f), 0.2f, OutBack);
}

void SpellDeactivate(SceneObject& button)
{
    Scale(button, Whole, 0.2f, OutBack);
}

void HeroSelected(SceneObject& hero)
{
    SpellActivate(hero);
}

void HeroDeselected(SceneObject& hero)
{
    SpellDeactivate(hero);
}

void ShowTowerMenu(SceneObject& menu)
{
    PopIn(menu);
}

void HideTowerMenu(SceneObject& menu)
{
    PopOut(menu);
}

void ShowHeroSkillButton(SceneObject& button)
{
    PopIn(button);
}

void HideHeroSkillButton(SceneObject& button)
{
    PopOut(button);
}

void ShowShipSpellButton(SceneObject& button)
{
    PopIn(button);
}

void HideShipSpellButton(SceneObject& button)
{
    PopOut(button);
}

void ShowBigHeadMessage(SceneObject& message)
{
    PopIn(message);
}

void HideBigHeadMessage(SceneObject& message)
{
    PopOut(message);
}

void ShowShipSpellMenu(SceneObject& mana, SceneObject& spell)
{
    PopIn(mana);
    PopIn(spell);
}

void HideShipSpellMenu(SceneObject& mana, SceneObject& spell)
{
    PopOut(mana);
    PopOut(spell);
}

void ReplaceBigHeadMessageText(SceneObject& text)
{
    Grow(text);
}

void ShowMessageBoard(SceneObject& menu, SceneObject* clickHelper)
{
    // The hand appears once the board is fully open. It is held by a handle because the tween
    // belongs to the menu: the helper may be null, or destroyed before the menu has grown.
    PopIn(menu).OnComplete([helper = Handle(clickHelper)] {
        if (helper) {
            helper->LocalPosition = Nothing;
            ShowHandHelper(*helper);
        }
    });
}

void HideMessageBoard(SceneObject& menu)
{
    PopOut(menu);
}

void ShowSpeechBubble(SceneObject& bubble)
{
    KillTweens(bubble);
    Grow(bubble);
}

void HideSpeechBubble(SceneObject& bubble, Action done)
{
    // The bubble is not deactivated here; what becomes of it is left to `done`.
    Shrink(bubble).OnEnd(std::move(done));
}

void ShowWaveIndicator(SceneObject& button)
{
    KillTweens(button);
    button.SetActive(true);
    button.LocalScale = 0.85f * Flat;
    // Pulses between 0.85 and 1, a second each way, until the tweens are killed, as
    // `HideWaveIndicator` does through `Shrink`.
    Scale(button, Flat, 1, InOutSine).SetLoops(Tween::Forever, LoopType::Yoyo);
}

void HideWaveIndicator(SceneObject& button)
{
    Shrink(button, 0.3f, InBack).OnEnd(Hide(button));
}

void ShowHandHelper(SceneObject& button)
{
    // The button is what gets shown and hidden, but the finger carries the tweens, so it is the
    // finger's that must be killed before starting over.
    SceneObject& finger = Child(button, "hint_finger");
    KillTweens(finger);
    button.SetActive(true);
    finger.LocalScale = finger.LocalPosition = Nothing;
    Scale(finger, 1.5f * Flat, 0.2f);
    TweenLocalPosition(finger, {40, 40, 0}, 0.5f).SetLoops(Tween::Forever, LoopType::Yoyo);
}

void HideHandHelper(SceneObject& button)
{
    // `Shrink` first ends the finger's endless movement; the button around it is hidden when the
    // finger has shrunk away.
    Shrink(Child(button, "hint_finger"), 0.3f, InBack).OnEnd(Hide(button));
}

void PopupGold(SceneObject& text, float scale)
{
    KillTweens(text);
    text.SetActive(true);
    text.LocalScale = Nothing;
    Scale(text, scale * Flat, 0.3f, OutBack).OnEnd(Hide(text));
}

void CollectGold(SceneObject& text)
{
    KillTweens(text);
    Scale(text, 1.1f * Flat, 0.2f, OutSine);
    // The delay equals the first tween's duration, so the text swells to 1.1 and then settles
    // without the two overlapping.
    Scale(text, Flat, 0.2f, InSine).SetDelay(0.2f);
}

void GetBonus(SceneObject& text, float delay)
{
    KillTweens(text);
    text.SetActive(true);
    Scale(text, Flat, 0.5f, OutBack).SetDelay(delay).OnEnd([&text] {
        // Reset at the end because nothing sets the scale at the start: the next bonus grows from
        // this zero, and stays unseen during its delay.
        text.LocalScale = Nothing;
        text.SetActive(false);
    });
}

void HideInGameUi(SceneObject& inGamePage, float duration)
{
    for (const char* name : {"Top", "Bottom"}) {
        Child(inGamePage, name).LocalScale = Whole;
        // Squeezes y alone, so the bars fold up at full width.
        Scale(Child(inGamePage, name), {1, 0, 1}, duration, InExpo);
    }
}

void ShowInGameUi(SceneObject& inGamePage, SceneObject& worldUi, float duration, float delay)
{
    const Handle<SceneObject> waveButtons = Child(worldUi, "WaveBtnContainer");
    waveButtons->SetActive(false);
    Tween last;
    for (const char* name : {"Top", "Bottom"}) {
        Child(inGamePage, name).LocalScale = {1, 0, 1};
        // Both bars share duration and delay, so the last tween stands for both: with a duration
        // of 0.5 and a delay of 1, the wave buttons return after 1.5 seconds.
        last = Scale(Child(inGamePage, name), Whole, duration, OutExpo).SetDelay(delay);
    }
    // The buttons live under another parent than the bar whose tween this is, hence the handle and
    // the check.
    last.OnComplete([waveButtons] {
        if (waveButtons)
            waveButtons->SetActive(true);
    });
}

void ShowScreenBackground(Platform::Graphic& image, Color toColor, float duration)
{
    KillTweens(image);
    TweenColor(image, toColor, duration);
}

void ShowLastWave(SceneObject& banner)
{
    banner.SetActive(true);
    banner.LocalScale = 2.0f * Flat;
    Scale(banner, Whole, 0.3f, OutBounce);
    CanvasGroup& group = banner.GetOrAdd<CanvasGroup>();
    group.Alpha = 0;
    TweenAlpha(group, 1, 0.3f);
    // Counted from the call, like the fade-in: opaque at 0.3 seconds, fading from 3, gone at 3.5.
    // The banner itself stays active, merely transparent.
    TweenAlpha(group, 0, 0.5f).SetDelay(3);
}

void ShowLastWaveBoss(SceneObject& banner)
{
    ShowLastWave(banner);
}

void ShowDamageText(SceneObject& text, Action done)
{
    KillTweens(text);
    text.LocalPosition = Nothing;
    TweenLocalY(text, 50, 1).OnEnd(std::move(done));
}

void ShowFloatingText(Platform::Label& label, int animationType, float animationDuration, float stayDuration,
                      Action done)
{
    SceneObject& text = label.Object();
    KillTweens(text);
    text.LocalPosition = Nothing;
    label.Tint.A = 0;
    TweenAlpha(label, 1, animationDuration * 0.2f);
    if (animationType == 1) {
        TweenLocalY(text, 100, stayDuration);
    } else {
        // Starts at three times the present scale and slams down to 1, whatever the scale was
        // before.
        text.LocalScale *= 3;
        Scale(text, Whole, animationDuration * 0.3f, OutBack);
    }
    // With an animation of 1 second and a stay of 2, rising text starts to fade at 2.5 seconds and
    // ends at 3.5; slammed text at 2.4 and 3.4. `done` runs after this fade, the last of the
    // tweens to finish.
    const float delay = animationDuration * (animationType == 1 ? 0.5f : 0.4f) + stayDuration;
    TweenAlpha(label, 0, animationDuration).SetDelay(delay).SetEase(OutBack).OnEnd(std::move(done));
}

Vec3 SignsOf(Vec3 scale)
{
    // `step` gives 0 below zero and 1 from zero up, so a zero counts as positive: (-2, 0, 3)
    // becomes (-1, 1, 1).
    return 2.0f * glm::step(0.0f, scale) - 1.0f;
}

void OnSelectableEnlargePointDown(SceneObject& button, Vec3 originalScale)
{
    // Measured from the original scale, not the current one, so quick repeated presses do not
    // enlarge the button further and further.
    Scale(button, originalScale * 1.1f, 0.1f, OutBack);
}

void OnSelectableEnlargePointUp(SceneObject& button, Vec3 originalScale)
{
    SpringBack(button.GetScene(), button, originalScale);
}

void OnSelectableShrinkPointDown(SceneObject& button)
{
    Scale(button, 0.85f * Flat, 0.1f, OutBack);
}

void OnSelectableShrinkPointUp(SceneObject& button)
{
    // Unlike the enlarging pair, this takes no original scale: the button ends at `Flat`, whatever
    // size it had before the press.
    Scale(button, Flat, 0.1f, OutBack);
}

void OnSelectableEnlargePointDown(Frame& button, Vec3 originalScale)
{
    Scale(button, originalScale * 1.1f, 0.1f, OutBack);
}

void OnSelectableEnlargePointUp(Frame& button, Vec3 originalScale)
{
    SpringBack(button.Host().GetScene(), button, originalScale);
}

void OnSelectableShrinkPointDown(Frame& button)
{
    Scale(button, 0.85f * Flat, 0.1f, OutBack);
}

void OnSelectableShrinkPointUp(Frame& button)
{
    Scale(button, Flat, 0.1f, OutBack);
}

Platform::Tween DoInGameUILayoutComponentScale(Frame& layout, Vec3 endValue, float duration, Platform::Ease ease)
{
    // The lambdas share ownership, so the frame's memory outlasts the tween. The frame must
    // already be held by a `shared_ptr`, or `shared_from_this` throws.
    const FramePtr frame = layout.shared_from_this();
    return Tweens(layout.Host().GetScene())
        .To([frame] { return frame->Look().LocalScale; }, [frame](Vec3 scale) { frame->EditLook().LocalScale = scale; },
            endValue, duration)
        .SetEase(ease)
        .SetTarget(&layout)
        .While([frame] { return !frame->Destroyed(); });
}

} // namespace ZEVO::Engine::UI::UiAnimations
