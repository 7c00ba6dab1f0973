// Decides the ship's spell bar (`ShipSpellUiController`: prices against mana and gold, clicks) and its status
// (`ShipStatusUi`: mana and health bars).

#include "Engine/UI/HudPanels/ShipSpellBar.h"

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudPanels/UnitVitals.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

// The index addresses two parallel lists: the static price comes from Abilities[i] and the
// modifier from AbilityStates[i], so a frame must carry a state for each ability it lists. The
// modifier is applied anew on every call, so nothing here has to be refreshed when it changes.
FP ManaCost(const AbilitiesFrame& frame, std::size_t i)
{
    return frame.AbilityStates[i].AbilityModifiers.AbilityManaCostModifier.Apply(FP(frame.Abilities[i]->ManaCost));
}

FP GoldCost(const AbilitiesFrame& frame, std::size_t i)
{
    return frame.AbilityStates[i].AbilityModifiers.AbilityGoldCostModifier.Apply(FP(frame.Abilities[i]->GoldCost));
}

} // namespace

// The two text colours are read from the labels' tints while these still hold the template's
// colour; Update needs them to undo the "not enough" tint. Members are initialised in the order of
// their declaration, so each label must stay declared before its colour.
ShipSpellButton::ShipSpellButton(PanelHost&, SceneObject& o, bool asJoystickButtons)
    : RootObject(&o), Charge(&RequireIn<Label>(o, "text_charge")), SkillReady(&RequireChild(o, "skill_ready")),
      Mask(&RequireIn<UiImage>(o, "mask_cd")),
      Image(&RequireIn<UiImage>(o, asJoystickButtons ? "image_slot/mask/image" : "image")),
      Highlight(&RequireIn<UiImage>(o, asJoystickButtons ? "image_slot/mask/ready" : "image/ready")),
      Button(&RequireIn<Platform::Button>(o)),
      ActiveMask(&RequireChild(o, asJoystickButtons ? "image_slot/select" : "image/select")),
      ManaBackground(&RequireChild(o, "mana_info")), ManaText(&RequireIn<Label>(o, "mana_info/text")),
      ManaTextColor(ManaText->Tint), Affinity(&RequireIn<UiImage>(o, "Afinity")), LocalPosition(o.LocalPosition),
      CoinBackground(&RequireChild(o, "coin_info")), CoinText(&RequireIn<Label>(o, "coin_info/text")),
      CoinTextColor(CoinText->Tint)
{}

// Rounds up so that the label never understates a price: 2.5 has the floor 2, which differs from
// the cost, so "3" is printed, while exactly 2 stays "2".
std::string ShipSpellUiController::CostText(FP cost)
{
    if (cost == FP(0))
        return "";
    const FP whole = FP::Floor(cost);
    return fmt::format("{}", (whole == cost ? whole : whole + FP(1)).AsFloat());
}

ShipSpellUiController::ShipSpellUiController(PanelHost& host, std::vector<SceneObject*> buttons, SceneObject& manaBar,
                                             SceneObject& goldText, HudSounds& sounds, const ShipManaState& mana,
                                             bool asJoystickButtons)
    : m_host(host), m_sounds(sounds), m_mana(mana), m_goldText(&goldText)
{
    if (buttons.empty())
        throw std::runtime_error(manaBar.FullPath() + ": the spell bar has no button to copy");
    for (SceneObject* button : buttons)
        m_spellButtons.emplace_back(host, *button, asJoystickButtons);
    const std::size_t least = asJoystickButtons ? MinJoystickButtonCount : MaxShipSpellButtonCount;
    SceneObject& first = *buttons.front();
    // A template with 5 buttons gets 7 copies of the first for the spell bar and none for the
    // joystick, whose least is 4. Template buttons beyond the least are all kept.
    while (m_spellButtons.size() < least)
        m_spellButtons.emplace_back(host, first.GetScene().Instantiate(first, first.Parent()), asJoystickButtons);
    for (ShipSpellButton& button : m_spellButtons) {
        // Each button gets its own hand pointer at the same index in m_buttonPointers, which
        // Update relies on. The pointer hangs one level above the button's parent, or under the
        // parent itself when that has none above it.
        SceneObject* above = button.RootObject->Parent();
        SceneObject* grandparent = above && above->Parent() ? above->Parent() : above;
        SceneObject& pointer = button.RootObject->GetScene().Instantiate(host.ClickHelperTemplate(), grandparent);
        pointer.SetPosition(button.RootObject->Position());
        pointer.SetActive(false);
        button.RootObject->SetActive(false);
        m_buttonPointers.push_back(&pointer);
    }
    // The resting places of the mana number and the gold counter are taken once, before any shake
    // has moved them, and handed to the shake animations on refused clicks.
    m_manaLocalPosition = RequireChild(manaBar, "image/text").LocalPosition;
    m_goldLocalPosition = goldText.LocalPosition;
}

// Only records the target; the hand appears in the next Update that finds this ability on this
// unit. The same pair also names the one spell that may still be clicked while Block(true) holds.
void ShipSpellUiController::ShowHelpPointer(Entity entity, int ability)
{
    m_showPointerEntity = entity;
    m_showPointerAbility = ability;
}

// With the entity empty, the next Update hides the hand. If Block(true) is still on, no spell
// matches the pointer any more and every click is ignored.
void ShipSpellUiController::HideHelpPointer()
{
    m_showPointerEntity = {};
    m_showPointerAbility = 0;
}

// Blocks by ability id, not by button, so a block survives a new binding. Just the abilities bound
// at this moment are added: ones that arrive later stay open, and before the first Bind the call
// does nothing.
void ShipSpellUiController::BlockAll()
{
    for (int i = 0; i < m_buttonCount; ++i)
        m_blockAbilities.insert(m_spellButtons[i].Ability->Id);
}

// Runs when the frame's instance or data revision differs from the last one bound. It assigns
// abilities to buttons in order, drops those beyond the last button, and resets the remembered
// values that Update compares against.
void ShipSpellUiController::Bind(const AbilitiesFrame& frame)
{
    m_instanceId = frame.InstanceId;
    m_unitDataRevision = frame.UnitDataRevision;
    m_shipEntity = frame.BindingEntity;
    std::size_t i = 0;
    for (; i < frame.Abilities.size() && i < m_spellButtons.size(); ++i) {
        ShipSpellButton& button = m_spellButtons[i];
        const Data::AbilityInfo& ability = *frame.Abilities[i];
        button.RootObject->SetActive(true);
        // The pointer is kept beyond this frame, since OnButtonClick and BlockAll read it later;
        // the ability's data must outlive the binding.
        button.Ability = &ability;
        const std::string icon = ability.Proto.CommandCardIcon().ToString();
        button.EnabledSprite = m_host.FindImage(icon);
        if (!button.EnabledSprite)
            Log::Error("Cannot find icon \"{}\" for ability {}", icon, ability.Name);
        button.ManaText->Text = CostText(ManaCost(frame, i));
        button.CoinText->Text = CostText(GoldCost(frame, i));
        button.ManaBackground->SetActive(ability.ManaCost != 0);
        button.CoinBackground->SetActive(ability.GoldCost != 0);
        // Hide and Active are reset together with the objects they mirror, because Update touches
        // those objects only when the value changes.
        button.Hide = false;
        button.Active = false;
        button.ActiveMask->SetActive(false);
        button.Enabled = true;
        button.Image->Sprite = button.EnabledSprite;
        button.Image->Tint = HudManager::ButtonEnableColor;
        button.EnoughMana = button.EnoughCoin = true;
        button.ChargeCount = 0;
        button.Charge->Text = "";
        // The affinity index counts from 1, so 1 picks the first icon name. An index of 0 or past
        // the list gives no sprite, and the badge is hidden.
        const int affinity = ability.Proto.AffinityIndex();
        const SpritePtr badge = affinity >= 1 && affinity <= static_cast<int>(HudManager::AffinityIconNames.size())
                                    ? m_host.FindImage(HudManager::AffinityIconNames[affinity - 1])
                                    : nullptr;
        button.Affinity->Sprite = badge;
        button.Affinity->Object().SetActive(badge != nullptr);
        button.Ready = true;
        // Without clearing, every new binding would add another handler and one tap would be
        // handled several times. The handler captures its index by value but the controller by
        // pointer, so the controller must not move while the buttons live.
        button.Button->OnClick.Clear();
        button.Button->OnClick.Add([this, i] { OnButtonClick(static_cast<int>(i)); });
    }
    // The counter runs on from the loop above: 5 abilities on 12 buttons give a count of 5, and
    // buttons 5 to 11 are hidden.
    m_buttonCount = static_cast<int>(i);
    for (; i < m_spellButtons.size(); ++i)
        m_spellButtons[i].RootObject->SetActive(false);
}

// Rebinds if needed, then brings each bound button up to date. Affordability uses the mana
// ShipStatusUi last published, so the status must be updated earlier in the pass for the buttons
// to judge by current mana.
void ShipSpellUiController::Update(const AbilitiesFrame& frame)
{
    if (frame.InstanceId != m_instanceId || frame.UnitDataRevision != m_unitDataRevision)
        Bind(frame);
    m_lastUpdateCounter = m_host.UpdateCounter();
    const SelectionStatus& status = m_host.Selection();
    // Aiming counts only when this very unit is the source; another unit aiming an ability with
    // the same id does not light the button.
    const bool targeting = status.Mode == SelectionMode::TargetSelection &&
                           status.TargetingSourceType == TargetingSourceType::Unit &&
                           status.TargetingEntity == m_shipEntity;
    bool anyActive = false;
    for (std::size_t i = 0; i < frame.Abilities.size() && i < m_spellButtons.size(); ++i) {
        const AbilityBufferElement& s = frame.AbilityStates[i];
        ShipSpellButton& button = m_spellButtons[i];
        const Data::AbilityInfo& ability = *frame.Abilities[i];
        if (s.Hide != button.Hide) {
            button.Hide = s.Hide;
            button.RootObject->SetActive(!s.Hide);
        }

        const FP mana = ManaCost(frame, i);
        const FP gold = GoldCost(frame, i);
        button.ManaText->Text = CostText(mana);
        button.CoinText->Text = CostText(gold);
        const bool enabled = s.Enabled;
        // The exact price is compared, not the rounded label: at a price of 12.5 the label says
        // 13, yet 12.6 mana is enough. Having exactly the price is enough too.
        const bool enoughMana = m_mana.LastShipMana >= mana;
        const bool enoughCoin = FP(m_host.LastPlayerGold()) >= gold;
        if (enabled != button.Enabled || enoughMana != button.EnoughMana || enoughCoin != button.EnoughCoin) {
            button.Enabled = enabled;
            button.EnoughMana = enoughMana;
            button.EnoughCoin = enoughCoin;
            button.Image->Tint =
                enabled && enoughMana && enoughCoin ? HudManager::ButtonEnableColor : HudManager::ButtonDisableColor;
            button.ManaBackground->SetActive(mana != FP(0) && enabled);
            button.ManaText->Tint = enoughMana ? button.ManaTextColor : NotEnoughTextColor;
            button.CoinBackground->SetActive(gold != FP(0) && enabled);
            button.CoinText->Tint = enoughCoin ? button.CoinTextColor : NotEnoughTextColor;
        }

        // Readiness does not affect the icon's tint; it is kept for OnButtonClick, which refuses
        // the cast while it is false.
        button.Ready = s.Stage == Components::AbilityStage::Ready;
        button.Highlight->Object().SetActive(s.Highlight);

        const bool active = targeting && status.TargetingAbility == ability.Id;
        anyActive = anyActive || active;
        if (active != button.Active) {
            button.Active = active;
            button.ActiveMask->SetActive(active);
            active ? UiAnimations::SpellActivate(*button.RootObject)
                   : UiAnimations::SpellDeactivate(*button.RootObject);
        }

        if (s.CurrentCharge != button.ChargeCount) {
            button.ChargeCount = s.CurrentCharge;
            // The count is remembered for every ability, but a number is written only for those
            // that can hold more than one charge.
            if (ability.MaxCharge > 1)
                button.Charge->Text = std::to_string(s.CurrentCharge);
        }

        const bool maskShown = button.Mask->Object().IsActiveSelf();
        if (s.Cooldown > FP(0)) {
            // The mask shows the share of the cooldown still left: 3 of a modified period of 12
            // fills 0.25. A period of zero gives an empty mask instead of a division by zero.
            const FP period = s.PeriodModified();
            button.Mask->FillAmount = period > FP(0) ? (s.Cooldown / period).AsFloat() : 0;
            if (!maskShown) {
                button.Mask->Object().SetActive(true);
                button.SkillReady->SetActive(false);
            }
        } else if (maskShown) {
            button.Mask->Object().SetActive(false);
            button.SkillReady->SetActive(true);
        }

        SceneObject& pointer = *m_buttonPointers[i];
        const bool wanted =
            m_showPointerEntity && m_shipEntity == m_showPointerEntity && ability.Id == m_showPointerAbility;
        if (wanted != button.Helper) {
            button.Helper = wanted;
            if (wanted) {
                pointer.SetPosition(button.RootObject->Position());
                UiAnimations::ShowHandHelper(pointer);
            } else {
                UiAnimations::HideHandHelper(pointer);
            }
        } else if (wanted) {
            // While the hand stays up it is moved along with its button every frame; the show
            // animation is started only on the change.
            pointer.SetPosition(button.RootObject->Position());
        }
    }
    // The targeting sound loops and is shared by the whole row, so it is switched only when the
    // first button becomes active or the last one ceases to be.
    if (anyActive != m_isThereActiveButton) {
        m_isThereActiveButton = anyActive;
        if (anyActive)
            m_sounds.PlaySound(std::string(TargetingSoundPath), true);
        else
            m_sounds.StopSound(std::string(TargetingSoundPath));
    }
}

// Must run after Update in the same pass. Run before it, the stored counter would still be the
// previous pass's and a unit that is present would be unbound.
void ShipSpellUiController::LateUpdate()
{
    if (m_shipEntity && m_lastUpdateCounter != m_host.UpdateCounter())
        m_shipEntity = {};
}

// Judges by the flags the last Update stored. Blocked clicks are dropped silently, and leaving
// targeting comes before the checks of readiness and price, so aiming can be cancelled even when
// the spell has become too dear. At most one reason for refusal is shown.
void ShipSpellUiController::OnButtonClick(int index)
{
    if (!m_shipEntity || index < 0 || index >= m_buttonCount)
        return;
    ShipSpellButton& button = m_spellButtons[index];
    const Data::AbilityInfo& ability = *button.Ability;
    if (m_block && (m_showPointerEntity != m_shipEntity || m_showPointerAbility != ability.Id))
        return;
    if (m_blockAbilities.contains(ability.Id))
        return;
    if (button.Active) {
        m_host.EnqueueInputEvent({.Type = LocalInputSystem::InputEventType::ExitTargetingMode});
        return;
    }
    if (!(button.Enabled && button.Ready)) {
        m_host.ShowNotification(m_host.Translate("ui/ingame/spell_is_not_ready"));
        return;
    }
    if (!button.EnoughMana) {
        m_host.ShowNotification(m_host.Translate("ui/ingame/not_enough_mana"));
        if (m_mana.LastShipManaText)
            UiAnimations::SpellNotEnoughMana(*m_mana.LastShipManaText, m_manaLocalPosition);
        return;
    }
    if (!button.EnoughCoin) {
        m_host.ShowNotification(m_host.Translate("ui/general/need_gear"));
        UiAnimations::SpellNotEnoughGold(*m_goldText, m_goldLocalPosition);
        return;
    }
    m_host.OnSpellButtonClicked(m_shipEntity, ability);
}

// Ship status

ShipManaFrame::ShipManaFrame(SceneObject& o)
    : RootObject(&o), Fill(&RequireIn<UiImage>(o, "fill")), Text(&RequireIn<Label>(o, "image/text")),
      FillCost(&RequireIn<UiImage>(o, "fill_cost")), ManaIncrease(&RequireChild(o, "vfx_mana_increase"))
{}

ShipHealthBar::ShipHealthBar(SceneObject& o)
    : RootObject(&o), Fill(&RequireIn<UiImage>(o, "fill")), Shield(&RequireIn<UiImage>(o, "shield")),
      Text(&RequireIn<Label>(o, "text"))
{}

ShipStatusUi::ShipStatusUi(PanelHost& host, SceneObject& manaBar, SceneObject& healthBar, ShipManaState& mana)
    : m_host(host), m_mana(mana), m_shipMana(manaBar), m_shipHealth(healthBar)
{
    // The text matches the initial LastManaInt of 0; Update rewrites it only when the whole number
    // changes.
    m_shipMana.Text->Text = "0";
    m_shipHealth.Text->Object().SetActive(false);
    healthBar.SetActive(false);
}

// For a dead ship the report carries nothing but Alive = false. The selection, which places the
// health bar, is read only while the unit has a presentation entity.
void ShipStatusUi::Update(UnitStatusFrame& frame)
{
    ShipReport report{.Alive = frame.UnitStats().Alive()};
    if (report.Alive) {
        ReadVitals(frame, report);
        if (frame.PresentationEntity)
            report.Selection = frame.Selection();
    }
    Update(report);
}

void ShipStatusUi::Update(const ShipReport& report)
{
    // Returning before the counter is stamped makes LateUpdate hide the health bar of a dead ship.
    // The mana bar and the published mana keep their last values.
    if (!report.Alive)
        return;
    UpdateCounter = m_host.UpdateCounter();
    m_shipHpPercentage = FP::Floor(FractionOf(report.CurHealth, report.MaxHealth) * FP(100)).AsInt();

    // Health and shield share one scale. With 60 of 100 health and 30 of 50 shield, health fills
    // 0.4 and the shield image 0.6, as its fill includes the health. When both maxima are zero, -1
    // avoids the division. A sum at its maximum hides the bar.
    const FP total = report.MaxHealth + report.MaxShield;
    const FP health = total == FP(0) ? FP(-1) : report.CurHealth / total;
    const FP shield = total == FP(0) ? FP(-1) : (report.CurHealth + report.CurShield) / total;
    if (shield >= FP(1)) {
        m_shipHealth.RootObject->SetActive(false);
    } else {
        m_shipHealth.RootObject->SetActive(true);
        m_shipHealth.Fill->FillAmount = health.AsFloat();
        m_shipHealth.Shield->FillAmount = shield.AsFloat();
        const Vec3 center = report.Selection.Center;
        m_shipHealth.LastPosition = {center.x, report.Selection.Top, center.z};
        UpdateShipHealthBarPosition();
    }

    const float fill = FractionOf(report.CurMana, report.MaxMana).AsFloat();
    m_shipMana.Fill->FillAmount = fill;
    // After a loss the trailing fill shrinks by a tenth of the bar per unit of game time: from 0.8
    // to 0.5 takes 3 units, and max stops it at the real fill. On a gain it jumps there at once.
    if (m_shipMana.FillCost->FillAmount > fill)
        m_shipMana.FillCost->FillAmount = std::max(fill, m_shipMana.FillCost->FillAmount - m_host.GameDeltaTime() / 10);
    else
        m_shipMana.FillCost->FillAmount = fill;

    if (report.CurMana != m_shipMana.LastMana) {
        // The gain is measured since the previous report, so slow regeneration in steps below 1
        // never sets off the glow. Switching the object off and on starts the effect over if it is
        // still running.
        if (report.CurMana - m_shipMana.LastMana >= FP(1)) {
            m_playingManaIncrease = 1;
            m_shipMana.ManaIncrease->SetActive(false);
            m_shipMana.ManaIncrease->SetActive(true);
        }
        m_shipMana.LastMana = report.CurMana;
        if (const int whole = report.CurMana.AsInt(); whole != m_shipMana.LastManaInt) {
            m_shipMana.LastManaInt = whole;
            m_shipMana.Text->Text = std::to_string(whole);
        }
    }
    if (m_playingManaIncrease > 0) {
        m_playingManaIncrease -= m_host.GameDeltaTime();
        if (m_playingManaIncrease <= 0)
            m_shipMana.ManaIncrease->SetActive(false);
    }
    m_mana.LastShipMana = report.CurMana;
    m_mana.LastShipManaText = &m_shipMana.Text->Object();
}

void ShipStatusUi::UpdateShipHealthBarPosition()
{
    // The height is added in world space before the projection, so the gap between ship and bar on
    // screen follows the camera.
    m_shipHealth.RootObject->SetPosition(
        m_host.WorldToScreenPoint(m_shipHealth.LastPosition + Vec3(0, m_host.ShipHealthBarHeight(), 0)));
}

void ShipStatusUi::LateUpdate()
{
    if (UpdateCounter != m_host.UpdateCounter())
        m_shipHealth.RootObject->SetActive(false);
}

} // namespace ZEVO::Engine::UI
