#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Platform/Ui/Tween/Tweener.h"

namespace ZEVO::Platform {
class Graphic;
}

// The small animations of the HUD. Each works only on what it is given. Those that begin by stopping their object's
// tweens run the end callbacks of these first, so that a show that interrupts a hide ends up visible.
namespace ZEVO::Engine::UI::UiAnimations {

/// Pops the toast in, raises it to the local height 1 over a second and then hides it.
void ShowMessage(SceneObject& message);
void ShowPauseMenu(SceneObject& menu);
void HidePauseMenu(SceneObject& menu);
void PauseButtonClick(SceneObject& button);
void SpeedButtonClick(SceneObject& button);

// A position is where the shaken object rests.

void SpellNotEnoughMana(SceneObject& manaText, Vec3 manaPosition);
void SpellNotEnoughGold(SceneObject& goldText, Vec3 goldTextPosition);
void TowerMenuButtonNotEnoughGold(SceneObject& button, Vec3 buttonPosition, SceneObject& goldText,
                                  Vec3 goldTextPosition);
void TowerMenuButtonNotEnabled(SceneObject& button, Vec3 position);
void OnHeroSkillUsed(SceneObject& button);

void SpellActivate(SceneObject& button);
void SpellDeactivate(SceneObject& button);
void HeroSelected(SceneObject& hero);
void HeroDeselected(SceneObject& hero);

void ShowTowerMenu(SceneObject& menu);
void HideTowerMenu(SceneObject& menu);
void ShowHeroSkillButton(SceneObject& button);
void HideHeroSkillButton(SceneObject& button);
void ShowShipSpellButton(SceneObject& button);
void HideShipSpellButton(SceneObject& button);
void ShowBigHeadMessage(SceneObject& message);
void HideBigHeadMessage(SceneObject& message);
void ShowShipSpellMenu(SceneObject& mana, SceneObject& spell);
void HideShipSpellMenu(SceneObject& mana, SceneObject& spell);
void ReplaceBigHeadMessageText(SceneObject& text);
/// Then points with `clickHelper`, which may be null.
void ShowMessageBoard(SceneObject& menu, SceneObject* clickHelper);
void HideMessageBoard(SceneObject& menu);
/// Does not switch the bubble on.
void ShowSpeechBubble(SceneObject& bubble);
void HideSpeechBubble(SceneObject& bubble, Action done);

/// Pulses until it is hidden.
void ShowWaveIndicator(SceneObject& button);
void HideWaveIndicator(SceneObject& button);
/// Moves the child "hint_finger" until it is hidden.
void ShowHandHelper(SceneObject& button);
void HideHandHelper(SceneObject& button);

/// Switches the text on: that must come after an earlier popup's end has switched it off.
void PopupGold(SceneObject& text, float scale);
void CollectGold(SceneObject& text);
void GetBonus(SceneObject& text, float delay);

/// These fold the page's children "Top" and "Bottom". "WaveBtnContainer" of `worldUi` shows once they are open.
void HideInGameUi(SceneObject& inGamePage, float duration);
void ShowInGameUi(SceneObject& inGamePage, SceneObject& worldUi, float duration, float delay);
void ShowScreenBackground(Platform::Graphic& image, Color toColor, float duration);
/// It ends transparent, and stays switched on.
void ShowLastWave(SceneObject& banner);
/// The banner of a last wave that brings a boss comes in as the plain last wave's does.
void ShowLastWaveBoss(SceneObject& banner);

void ShowDamageText(SceneObject& text, Action done);
/// Type 1 rises; any other slams down from three times its size.
void ShowFloatingText(Platform::Label& label, int animationType, float animationDuration, float stayDuration,
                      Action done);

// How buttons give under the finger.

/// 1 or -1 on each axis: the `originalScale` that keeps a mirrored button mirrored.
Vec3 SignsOf(Vec3 scale);
void OnSelectableEnlargePointDown(SceneObject& button, Vec3 originalScale);
void OnSelectableEnlargePointUp(SceneObject& button, Vec3 originalScale);
void OnSelectableShrinkPointDown(SceneObject& button);
void OnSelectableShrinkPointUp(SceneObject& button);
void OnSelectableEnlargePointDown(Frame& button, Vec3 originalScale);
void OnSelectableEnlargePointUp(Frame& button, Vec3 originalScale);
void OnSelectableShrinkPointDown(Frame& button);
void OnSelectableShrinkPointUp(Frame& button);
Platform::Tween DoInGameUILayoutComponentScale(Frame& layout, Vec3 endValue, float duration, Platform::Ease ease);

} // namespace ZEVO::Engine::UI::UiAnimations
