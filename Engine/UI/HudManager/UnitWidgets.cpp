// Decides how the views of single units place and fill themselves: health bars, dotted bars, labels, damage counters,
// tap hints and pips.

#include "Engine/UI/HudManager/UnitWidgets.h"

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudManager/HudPaths.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <fmt/format.h>

namespace ZEVO::Engine::UI {

using namespace Platform;

// Turns the unit frames of one pass into small screen views, each working on one scene object that
// it holds from construction to `Remove`. An `Update` reads the frame, places the object at the
// screen point of a world point at the unit, and writes fills or text. It also calls `Stamp` to
// mark the view as fed; `UnitViews::SweepStaleWidgets` removes the views that were not, so a path
// that leaves `Update` unstamped ends the view. A view with nothing to show for now hides its
// object and still stamps, which keeps the object for a later frame.
Vec3 ToVec3(const FVector& point)
{
    return {point.x.AsFloat(), point.y.AsFloat(), point.z.AsFloat()};
}

namespace {

// Creeps share the final return with a value outside the enum, so a pool comes back in either
// case.
HudManager::Pool PoolOf(UnitHealthBarUi::HealthBarType type)
{
    using enum UnitHealthBarUi::HealthBarType;
    switch (type) {
    case TroopHealthBar:
        return HudManager::Pool::TroopHealthBar;
    case HeroHealthBar:
        return HudManager::Pool::HeroHealthBar;
    case ShipHealthBar:
        return HudManager::Pool::ShipHealthBar;
    case HealthWithMana:
        return HudManager::Pool::HealthWithManaBar;
    case CreepHealthBar:
        break;
    }
    return HudManager::Pool::CreepHealthBar;
}

void PlaceAt(HudManager& manager, SceneObject& object, Vec3 world)
{
    object.SetPosition(manager.WorldPositionToScreenPosition(world));
}

// `Top` is a world height, not an offset from the centre: with `Top` 2.5 and `height` 0.2 the
// point lies at y 2.7.
Vec3 AboveTop(UnitStatusFrame& frame, float height)
{
    const UnitSelectionComponent& selection = frame.Selection();
    return {selection.Center.x, selection.Top + height, selection.Center.z};
}

} // namespace

// The count is tested first, so the stats are read only for a frame of exactly one unit.
bool UnitHealthBarUi::ShouldShow(UnitStatusFrame& frame)
{
    return frame.UnitCount == 1 && frame.UnitStats().Alive();
}

// `m_pool` is declared before `m_object` and so is set before the object is taken from it;
// `Remove` gives the object back to that same pool.
UnitHealthBarUi::UnitHealthBarUi(HudManager& manager, HealthBarType type, bool hideIfFull, bool showText)
    : UnitStatusFrameUi(manager), m_pool(manager.GetPool(PoolOf(type))), m_object(m_pool.Allocate()),
      m_fill(&RequireIn<UiImage>(m_object, "fill")), m_shield(&RequireIn<UiImage>(m_object, "shield")),
      m_hideIfFull(hideIfFull)
{
    m_object.SetActive(true);
    m_object.LocalScale = Vec3(manager.UnitHealthBarUiScale);
    // Mana and text are optional parts of a look: without them the pointers stay null and `Update`
    // skips them.
    if (SceneObject* background = m_object.Find("ManaBackground"))
        m_mana = &RequireIn<UiImage>(*background, "mana");
    if (SceneObject* text = m_object.Find("text")) {
        m_text = &RequireIn<Label>(*text);
        // Must match the initial `m_lastTextValue`. `Update` writes the label only when the number
        // changes, so a pooled object could otherwise keep an earlier unit's number over a unit at
        // 0.
        m_text->Text = "0";
        text->SetActive(showText);
    }
}

void UnitHealthBarUi::Update(UnitStatusFrame& frame)
{
    // Without one unit the bar stays as it was; a dead unit's bar goes at the end of this pass.
    if (frame.UnitCount != 1) {
        Stamp();
        return;
    }
    if (!frame.UnitStats().Alive())
        return;
    Stamp();
    const UnitHealthComponent& health = frame.UnitHealth();
    const UnitShieldComponent& shield = frame.UnitShield();
    // Health and shield share one scale. With health 60 of 100 and shield 20 of 20, the health
    // fill is 60/120 = 0.5 and the shield fill 80/120 = 0.67; the shield's own part is what
    // reaches past the health.
    const FP max = health.MaxHealth + shield.MaxShield;
    if (health.CurHealth + shield.CurShield >= max && m_hideIfFull) {
        m_object.SetActive(false);
    } else {
        m_object.SetActive(true);
        PlaceAt(Manager, m_object, AboveTop(frame, 0.2f));
        m_fill->FillAmount = (health.CurHealth / max).AsFloat();
        m_shield->FillAmount = ((health.CurHealth + shield.CurShield) / max).AsFloat();
        if (m_mana)
            m_mana->FillAmount = frame.UnitMana().Fraction().AsFloat();
    }
    // Runs for a hidden bar too, so the number is current when the bar shows again. The cached
    // value saves building a string in each pass.
    if (m_text) {
        const int value = health.CurHealth.AsInt();
        if (value != m_lastTextValue) {
            m_lastTextValue = value;
            m_text->Text = std::to_string(value);
        }
    }
}

void UnitHealthBarUi::Remove()
{
    m_pool.Deallocate(m_object);
}

DotBarBase::DotBarBase(HudManager& manager, bool hideIfFull)
    : UnitStatusFrameUi(manager), m_object(manager.GetPool(HudManager::Pool::DotMana).Allocate()),
      m_empty(&RequireIn<RectTransform>(m_object, "empty")), m_fill(&RequireIn<RectTransform>(m_object, "fill")),
      m_hideIfFull(hideIfFull)
{
    m_object.SetActive(true);
}

// Stamps before the count is checked, so a frame without exactly one unit keeps the bar alive with
// its last place and width.
void DotBarBase::Update(UnitStatusFrame& frame)
{
    Stamp();
    if (frame.UnitCount != 1)
        return;
    if (IsFull(frame) && m_hideIfFull) {
        m_object.SetActive(false);
        return;
    }
    m_object.SetActive(true);
    PlaceAt(Manager, m_object, AboveTop(frame, Manager.DamageStatsHeight));
    // Only the width follows the value: an empty row 50 wide at 0.4 gives a fill 20 wide, cutting
    // the row of dots rather than squeezing its height.
    m_fill->SetSize(Vec2(m_empty->Size().x * GetValue(frame), m_fill->Size().y));
}

void DotBarBase::Remove()
{
    Manager.GetPool(HudManager::Pool::DotMana).Deallocate(m_object);
}

bool DotHealthBar::IsFull(UnitStatusFrame& frame)
{
    return frame.UnitHealth().CurHealth >= frame.UnitHealth().MaxHealth;
}

// The full case comes first: it caps an overfilled unit at 1, and with a maximum of 0 and nothing
// current it returns before the division.
float DotHealthBar::GetValue(UnitStatusFrame& frame)
{
    return IsFull(frame) ? 1 : (frame.UnitHealth().CurHealth / frame.UnitHealth().MaxHealth).AsFloat();
}

bool DotManaBar::IsFull(UnitStatusFrame& frame)
{
    return frame.UnitMana().CurMana >= frame.UnitMana().MaxMana;
}

float DotManaBar::GetValue(UnitStatusFrame& frame)
{
    return IsFull(frame) ? 1 : (frame.UnitMana().CurMana / frame.UnitMana().MaxMana).AsFloat();
}

UnitLabel::UnitLabel(HudManager& manager)
    : UnitStatusFrameUi(manager), m_object(manager.GetPool(HudManager::Pool::UnitLabel).Allocate()),
      m_text(&RequireIn<Label>(m_object, "text"))
{
    m_object.SetActive(false);
}

// The text is taken from the first frame only; a later change of the frame's text does not reach
// the label. The position follows the unit in each pass that has one unit with a presentation
// entity.
void UnitLabel::Update(UnitStatusFrame& frame)
{
    Stamp();
    if (!m_show) {
        m_show = true;
        m_text->Text = frame.TextAttributes ? frame.TextAttributes->Text : std::string();
        m_object.SetActive(true);
    }
    if (frame.UnitCount != 1 || !frame.PresentationEntity)
        return;
    const Vec3 anchor = GetPosition(frame.AttachmentPosition, frame.Selection(), frame.UnitPosition());
    const FQuaternion& turn = frame.UnitRotation().Value;
    // Normalized because a quaternion that is not of unit length would also scale the offset. The
    // offset is in the unit's own axes: after a quarter turn about y, (1, 0, 0) becomes (0, 0,
    // -1).
    const Quat rotation = glm::normalize(Quat(turn.w.AsFloat(), turn.x.AsFloat(), turn.y.AsFloat(), turn.z.AsFloat()));
    const Vec3 offset(frame.Offset.x, frame.Offset.y, frame.Offset.z);
    PlaceAt(Manager, m_object, anchor + rotation * offset);
}

void UnitLabel::Remove()
{
    m_show = false;
    Manager.GetPool(HudManager::Pool::UnitLabel).Deallocate(m_object);
}

// Makes its own copy beside the prototype instead of taking a pooled object, which is why `Remove`
// destroys it.
UnitDamageStats::UnitDamageStats(HudManager& manager)
    : UnitStatusFrameUi(manager), m_object([&]() -> SceneObject& {
          SceneObject& prototype = manager.Require(HudPaths::DamageStatsPath);
          return prototype.GetScene().Instantiate(prototype, prototype.Parent());
      }()),
      m_text(&RequireIn<Label>(m_object, "Text"))
{
    m_object.SetActive(true);
    UpdateDamage();
}

void UnitDamageStats::Update(UnitStatusFrame& frame)
{
    Stamp();
    if (frame.UnitCount != 1)
        return;
    PlaceAt(Manager, m_object, AboveTop(frame, Manager.DamageStatsHeight));
    // Compared in whole tenths, the precision shown, so smaller changes do not rewrite the label:
    // 12.34 becomes 123 and reads "12.3".
    const int damage10 = (frame.DamageStats().Damage * 10).AsInt();
    if (damage10 != m_damage10) {
        m_damage10 = damage10;
        UpdateDamage();
    }
}

void UnitDamageStats::UpdateDamage()
{
    m_object.SetActive(m_damage10 != 0);
    if (m_damage10 != 0)
        m_text->Text = fmt::format("{:.1f}", m_damage10 / 10.0);
}

void UnitDamageStats::Remove()
{
    m_object.SetActive(false);
    m_object.Destroy();
}

ClickHelper::ClickHelper(HudManager& manager)
    : UnitStatusFrameUi(manager), m_object(manager.GetPool(HudManager::Pool::ClickHelper).Allocate())
{
    m_object.SetActive(true);
    UiAnimations::ShowHandHelper(m_object);
}

void ClickHelper::Update(UnitStatusFrame& frame)
{
    Stamp();
    if (frame.UnitCount == 1)
        PlaceAt(Manager, m_object, frame.Selection().Center);
}

// The hand's animation is ended before the pool can give the object to another view.
void ClickHelper::Remove()
{
    UiAnimations::HideHandHelper(m_object);
    Manager.GetPool(HudManager::Pool::ClickHelper).Deallocate(m_object);
}

UpgradableAbilityUi::UpgradableAbilityUi(HudManager& manager)
    : AbilityFrameUi(manager), m_upgradable(manager.GetPool(HudManager::Pool::TowerUpgrade).Allocate())
{
    m_upgradable.SetActive(false);
}

// One affordable upgrade is enough to show the pip. The ability must be enabled, not hidden and a
// tower upgrade, and a cost equal to the player's gold counts as affordable. A frame without info,
// or named as a tower slot, leaves the pip hidden.
void UpgradableAbilityUi::Update(AbilitiesFrame& frame)
{
    bool on = false;
    if (frame.Info && !frame.Info->Name.starts_with("Tower Slot")) {
        for (std::size_t i = 0; i < frame.Abilities.size() && i < frame.AbilityStates.size(); ++i) {
            const AbilityBufferElement& state = frame.AbilityStates[i];
            if (state.Enabled && !state.Hide && frame.Abilities[i] && frame.Abilities[i]->IsTowerUpgrade &&
                frame.AbilityCosts[i] <= FP(Manager.Gold().LastPlayerGold())) {
                on = true;
                break;
            }
        }
    }
    m_upgradable.SetActive(on);
    if (on)
        UpdatePosition(frame.UnitSelection);
    Stamp();
}

// The pip's distance grows with the tower: with the centre at (0, 1, 0) and the top at 3, `h` is 1
// and the point is (1, 0, -1).
void UpgradableAbilityUi::UpdatePosition(const UnitSelectionComponent& selection)
{
    const float h = (selection.Top - selection.Center.y) * 0.5f;
    PlaceAt(Manager, m_upgradable, {selection.Center.x + h, selection.Center.y - h, selection.Center.z - h});
}

void UpgradableAbilityUi::Remove()
{
    Manager.GetPool(HudManager::Pool::TowerUpgrade).Deallocate(m_upgradable);
}

} // namespace ZEVO::Engine::UI
