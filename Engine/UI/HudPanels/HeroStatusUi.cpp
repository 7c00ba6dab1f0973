// Decides the hero slots (`HeroStatusUi`, `OneHeroStatusUi`): health, energy, selection, the respawn countdown, and the
// hero's skill button (`HeroSkillController`).

#include "Engine/UI/HudPanels/HeroStatusUi.h"

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/HudPanels/UnitVitals.h"
#include "Engine/UI/UiState/UiFrames.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/Button.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <cmath>

namespace ZEVO::Engine::UI {

using namespace Platform;

namespace {

/// The object `generations` above, or the highest there is.
SceneObject& Ancestor(SceneObject& object, int generations)
{
    SceneObject* found = &object;
    for (int i = 0; i < generations && found->Parent(); ++i)
        found = found->Parent();
    return *found;
}

// The copy starts switched off, so a hand hint stays out of sight until its owner asks for it.
SceneObject& HiddenCopy(const SceneObject& source, SceneObject& parent)
{
    SceneObject& copy = parent.GetScene().Instantiate(source, &parent);
    copy.SetActive(false);
    return copy;
}

/// Hand hints are drawn for the right hand, and turned over to point from the left.
void PointAt(SceneObject& hint, Vec3 position)
{
    hint.SetPosition(position);
    hint.SetRotation(FromEuler({0, 180, 0}));
}

// Rounds up, so 4.2 seconds left reads "5" and the last second reads "1" until it has run out.
std::string Seconds(float seconds)
{
    return std::to_string(static_cast<int>(std::ceil(seconds)));
}

} // namespace

// The button is the one part fetched with `Get`; the slot tests it for null before it adds its
// click handler.
HeroStatusFrame::HeroStatusFrame(SceneObject& portrait)
    : RootObject(&portrait), Button(portrait.Get<Platform::Button>()), Image(&RequireIn<UiImage>(portrait, "image")),
      HealthFill(&RequireIn<UiImage>(portrait, "Health/fill")), MaskCD(&RequireIn<UiImage>(portrait, "mask_cd")),
      Select(&RequireChild(portrait, "select")), TextCD(&RequireIn<Label>(portrait, "text_cd")),
      ManaFill(&RequireIn<UiImage>(portrait, "Energy/fill")), SkillOn(&RequireChild(portrait, "skill_on"))
{}

HeroHealthBar::HeroHealthBar(SceneObject& bar)
    : RootObject(&bar), Fill(&RequireIn<UiImage>(bar, "fill")), Shield(&RequireIn<UiImage>(bar, "shield"))
{}

// Skill button

HeroSkillButton::HeroSkillButton(SceneObject& button) : Object(&button), Button(&RequireIn<Platform::Button>(button)) {}

HeroSkillController::HeroSkillController(PanelHost& host, SceneObject& skillButton)
    : m_host(host), m_button(skillButton), m_targetMode(&RequireChild(skillButton, "Target"))
{
    // Matches `m_showing`, which starts false, so the first usable ability brings the button up
    // through `SetShowing`.
    skillButton.SetActive(false);
    m_clickHelper = &HiddenCopy(host.ClickHelperTemplate(), Ancestor(skillButton, 3));
    m_button.Button->OnClick.Add([this] { OnClick(); });
}

void HeroSkillController::Update(const AbilitiesFrame& frame)
{
    // Stamped even when no ability turns out to be usable: the stamp says that a frame came, not
    // that the button is up.
    m_updateCounter = m_host.UpdateCounter();
    const SelectionStatus& status = m_host.Selection();
    // Compared with the entity stored when the button last came up or changed its ability, since
    // `m_entity` is renewed only further down.
    const bool targeting = status.Mode == SelectionMode::TargetSelection &&
                           status.TargetingSourceType == TargetingSourceType::Unit &&
                           status.TargetingEntity == m_entity;

    const Data::AbilityInfo* offered = nullptr;
    // The first usable ability wins, and the two lists are paired by index up to the shorter one.
    // The cost is compared after its modifier: with 45 mana, a modified cost of 45 is offered and
    // one of 50 is not.
    for (std::size_t i = 0; i < frame.Abilities.size() && i < frame.AbilityStates.size() && !offered; ++i) {
        const AbilityBufferElement& state = frame.AbilityStates[i];
        const FP manaCost = state.AbilityModifiers.AbilityManaCostModifier.Apply(FP(frame.Abilities[i]->ManaCost));
        if (state.CastType == Components::AbilityCastType::Manual && !state.Hide &&
            state.Stage == Components::AbilityStage::Ready && frame.UnitMana.CurMana >= manaCost)
            offered = frame.Abilities[i];
    }

    if (!offered) {
        if (m_showing)
            SetShowing(false);
        return;
    }
    const bool inTarget = targeting && m_button.LastAbility && m_button.LastAbility->Id == status.TargetingAbility;
    if (m_targetMode->IsActiveSelf() != inTarget)
        m_targetMode->SetActive(inTarget);
    // The same ability again must not replay the show animation or raise the signal; only the hint
    // may have changed.
    if (m_showing && offered == m_button.LastAbility) {
        UpdateHelper();
        return;
    }
    m_entity = frame.BindingEntity;
    m_button.LastAbility = offered;
    // Another ability took over while the button was up: taps now use the new one, and the button
    // stays without a second animation or signal.
    if (m_showing) {
        UpdateHelper();
        return;
    }
    SetShowing(true);
}

void HeroSkillController::LateUpdate()
{
    // The `m_showing` test keeps the hide animation and the signal from repeating in every pass
    // without a frame.
    if (m_showing && m_updateCounter != m_host.UpdateCounter())
        SetShowing(false);
}

// Callers use this only for a real change of state. `m_showing` is set first because
// `UpdateHelper` reads it, and the signal switches the mark on the slot's portrait.
void HeroSkillController::SetShowing(bool showing)
{
    m_showing = showing;
    if (showing)
        UiAnimations::ShowHeroSkillButton(*m_button.Object);
    else
        UiAnimations::HideHeroSkillButton(*m_button.Object);
    ShowStatusChanged(showing);
    UpdateHelper();
}

// Brings the hand hint in line with two conditions: it was asked for and the button is up.
// `ShowHelper` only stores the wish, so a hint asked for while the button is hidden appears when
// the button does. Animations run only on a change, and the position is taken once, when the hint
// comes up.
void HeroSkillController::UpdateHelper()
{
    if (m_showHelper) {
        if (m_helperIsShown == m_showing)
            return;
        m_helperIsShown = m_showing;
        if (m_helperIsShown) {
            PointAt(*m_clickHelper, m_button.Object->Position());
            UiAnimations::ShowHandHelper(*m_clickHelper);
        } else {
            UiAnimations::HideHandHelper(*m_clickHelper);
        }
    } else if (m_helperIsShown) {
        m_helperIsShown = false;
        UiAnimations::HideHandHelper(*m_clickHelper);
    }
}

void HeroSkillController::OnClick()
{
    // A block still lets the tap through while the hint points at this button, so a guided step
    // can be carried out with the rest blocked.
    if ((m_block && !m_helperIsShown) || !m_showing || !m_button.LastAbility)
        return;
    if (!m_targetMode->IsActiveSelf()) {
        m_host.OnSpellButtonClicked(m_entity, *m_button.LastAbility);
        return;
    }
    m_host.EnqueueInputEvent({.Type = LocalInputSystem::InputEventType::ExitTargetingMode});
}

// One slot

OneHeroStatusUi::OneHeroStatusUi(PanelHost& host, SceneObject& hero, SceneObject& healthBar, int uiSlotKey)
    : UiSlotKey(uiSlotKey), m_host(host), m_hero(RequireChild(hero, "Hero")), m_heroHealth(healthBar),
      m_heroSkill(host, RequireChild(hero, "HeroSkill")),
      m_clickHelper(&HiddenCopy(host.ClickHelperTemplate(), Ancestor(*m_hero.RootObject, 3))),
      m_affinity(&RequireIn<UiImage>(hero, "Hero/Affinity"))
{
    // Members are initialized in the order of their declaration: `m_hero` must stay declared
    // before `m_clickHelper`, whose initializer reads it.
    hero.SetActive(true);
    m_hero.RootObject->SetActive(true);
    healthBar.SetActive(false);
    // The handlers capture `this`, so a slot must keep its address for as long as they can be
    // called.
    m_heroSkill.ShowStatusChanged.Add([this](bool shown) { shown ? ShowAbility() : HideAbility(); });
    if (m_hero.Button)
        m_hero.Button->OnClick.Add([this] { OnClick(); });
}

void OneHeroStatusUi::Update(UnitStatusFrame& frame)
{
    // A slot stands for exactly one unit. A frame with any other count makes no report, so a bound
    // hero misses its stamp and `LateUpdate` treats it as killed.
    if (frame.UnitCount != 1)
        return;
    HeroReport report{.Unit = frame.Entity ? frame.Entity : frame.UnitEntity, .Alive = frame.UnitStats().Alive()};
    if (frame.Info) {
        report.IconName = frame.Info->Proto.IngameIcon().ToString();
        report.AffinityIndex = frame.Info->Proto.AffinityIndex();
    }
    // Vitals and selection are read only for a living hero; for a dead one the report keeps its
    // defaults.
    if (report.Alive) {
        ReadVitals(frame, report);
        report.Selected = frame.Selectable().State == SelectableState::Selected;
        if (frame.PresentationEntity)
            report.Selection = frame.Selection();
    }
    // Copied for the living too, because `OnUnitKilled` takes the countdown's length from the last
    // report it has.
    report.RespawnDuration = frame.RespawnDuration;
    Update(report);
}

// Sets up the slot when a hero appears or returns: the portrait and badge are looked up here and
// not on each report, and any countdown is ended and hidden.
void OneHeroStatusUi::Bind(const HeroReport& report)
{
    m_bound = report;
    m_hero.Image->Sprite = m_host.FindImage(report.IconName);
    SpritePtr badge = m_host.FindAffinityIcon(report.AffinityIndex);
    // Tested before the next line moves the pointer away; a hero without a badge gets the object
    // switched off.
    m_affinity->Object().SetActive(badge != nullptr);
    m_affinity->Sprite = std::move(badge);
    m_heroHealth.LastPosition = {report.Selection.Center.x, report.Selection.Top, report.Selection.Center.z};
    UpdateHealthBarPosition();
    // Starts as not selected, so a hero that arrives already selected still counts as a change in
    // `Update` and gets its mark and animation.
    m_hero.LastSelected = false;
    m_hero.Select->SetActive(false);
    m_heroHealth.RootObject->SetActive(true);
    m_respawnDuration = -1;
    m_hero.MaskCD->Object().SetActive(false);
    m_hero.TextCD->Object().SetActive(false);
}

void OneHeroStatusUi::Update(const HeroReport& report)
{
    // A dead hero whose unit still reports leaves its countdown running: binding it again would start it over.
    if (!m_bound && !report.Alive && m_respawnDuration > 0)
        return;
    if (!m_bound)
        Bind(report);
    m_bound = report;
    // A dead hero leaves no stamp, so `LateUpdate` in the same pass runs `OnUnitKilled` and starts
    // the countdown if the report has a duration.
    if (!report.Alive)
        return;
    m_updateCounter = m_host.UpdateCounter();

    // Health and shield share one bar. With 200 of 300 health and 50 of 100 shield the total is
    // 400: the health fill ends at 0.5 and the shield fill at 0.625, the stretch between them
    // being the shield. A total of 0 counts as full.
    const FP total = report.MaxHealth + report.MaxShield;
    const FP healthPart = total > 0 ? report.CurHealth / total : FP(0);
    const FP shieldPart = total > 0 ? (report.CurHealth + report.CurShield) / total : FP(1);
    // A full bar is hidden, which also undoes the switching on in `Bind` for a hero that arrives
    // unhurt.
    if (shieldPart >= 1) {
        m_heroHealth.RootObject->SetActive(false);
    } else {
        m_heroHealth.RootObject->SetActive(true);
        m_heroHealth.Fill->FillAmount = healthPart.AsFloat();
        m_heroHealth.Shield->FillAmount = shieldPart.AsFloat();
        m_heroHealth.LastPosition = {report.Selection.Center.x, report.Selection.Top, report.Selection.Center.z};
        UpdateHealthBarPosition();
    }

    // The portrait leaves the shield out: the same hero shows 200 of 300 here, two thirds.
    m_hero.HealthFill->FillAmount = FractionOf(report.CurHealth, report.MaxHealth).AsFloat();
    m_hero.ManaFill->FillAmount = FractionOf(report.CurMana, report.MaxMana).AsFloat();

    if (report.Selected != m_hero.LastSelected) {
        m_hero.LastSelected = report.Selected;
        m_hero.Select->SetActive(report.Selected);
        if (report.Selected)
            UiAnimations::HeroSelected(*m_hero.RootObject);
        else
            UiAnimations::HeroDeselected(*m_hero.RootObject);
    }

    // `ShowHelper` only stores the wish; it takes effect here, with the next report of a living
    // hero.
    if (m_showHelper != m_helperIsShown) {
        m_helperIsShown = m_showHelper;
        if (m_helperIsShown) {
            PointAt(*m_clickHelper, m_hero.Image->Object().Position());
            UiAnimations::ShowHandHelper(*m_clickHelper);
        } else {
            UiAnimations::HideHandHelper(*m_clickHelper);
        }
    }
}

void OneHeroStatusUi::UpdateHealthBarPosition()
{
    // The height is added in world space, before the projection to the screen.
    m_heroHealth.RootObject->SetPosition(
        m_host.WorldToScreenPoint(m_heroHealth.LastPosition + Vec3(0, m_host.HeroHealthBarHeight(), 0)));
}

void OneHeroStatusUi::LateUpdate()
{
    // Runs before the check for a lost hero, so a countdown that starts in this pass keeps its
    // full length until the next one. With a duration of 10 and 2.5 seconds gone, the mask is at
    // 0.75 and the text reads "8".
    if (m_respawnDuration > 0) {
        // It runs on below zero until the hero's frames arrive again.
        m_respawnTimer -= m_host.GameDeltaTime();
        m_hero.MaskCD->FillAmount = m_respawnTimer / m_respawnDuration;
        m_hero.TextCD->Text = Seconds(m_respawnTimer);
    }
    if (m_bound && m_updateCounter != m_host.UpdateCounter()) {
        OnUnitKilled();
        // Cleared only after `OnUnitKilled`, which reads the respawn duration from it.
        m_bound.reset();
    }
    m_heroSkill.LateUpdate();
}

// Needs `m_bound` to be set. Empties the portrait and hides the floating bar; without a positive
// duration no countdown is shown.
void OneHeroStatusUi::OnUnitKilled()
{
    m_hero.Select->SetActive(false);
    m_hero.HealthFill->FillAmount = 0;
    m_hero.ManaFill->FillAmount = 0;
    m_heroHealth.RootObject->SetActive(false);
    if (m_bound->RespawnDuration > 0) {
        m_respawnDuration = m_respawnTimer = m_bound->RespawnDuration;
        m_hero.MaskCD->FillAmount = 1;
        m_hero.MaskCD->Object().SetActive(true);
        m_hero.TextCD->Object().SetActive(true);
        m_hero.TextCD->Text = Seconds(m_respawnTimer);
    }
}

void OneHeroStatusUi::OnClick()
{
    // Taps do nothing while the hero is absent or counting down; a block gives way while the hint
    // points here.
    if (!m_bound || (m_block && !m_helperIsShown) || m_respawnDuration > 0)
        return;
    using Type = LocalInputSystem::InputEventType;
    // Selects or unselects by the last report. The mark on the portrait is not touched here and
    // follows when a later report brings the new state.
    m_host.EnqueueInputEvent(
        {.Type = m_bound->Selected ? Type::UnselectUnit : Type::SelectUnit, .AbilityEntity = m_bound->Unit});
}

void OneHeroStatusUi::Block(bool value)
{
    m_block = value;
    m_heroSkill.Block(value);
}

void OneHeroStatusUi::SetStatusVisible(bool visible)
{
    // Affects the portrait alone; the floating bar and the skill button keep their state.
    if (m_hero.RootObject->IsActiveSelf() != visible)
        m_hero.RootObject->SetActive(visible);
}

// The row

HeroStatusUi::HeroStatusUi(PanelHost& host, SceneObject& heroTemplate, SceneObject& healthBarTemplate)
    : m_host(host), m_oneHero(&heroTemplate), m_oneHeroHealth(&healthBarTemplate)
{
    // The templates stay off; a slot's constructor switches its copy of the hero object on, and
    // `Bind` does so for the bar.
    heroTemplate.SetActive(false);
    healthBarTemplate.SetActive(false);
}

OneHeroStatusUi* HeroStatusUi::Find(int slotKey)
{
    const auto found = std::ranges::find(m_heros, slotKey, [](const auto& hero) { return hero->UiSlotKey; });
    return found == m_heros.end() ? nullptr : found->get();
}

OneHeroStatusUi& HeroStatusUi::FindOrAdd(int slotKey)
{
    if (OneHeroStatusUi* found = Find(slotKey))
        return *found;
    Scene& scene = m_oneHero->GetScene();
    SceneObject& hero = scene.Instantiate(*m_oneHero, m_oneHero->Parent());
    SceneObject& bar = scene.Instantiate(*m_oneHeroHealth, m_oneHeroHealth->Parent());
    // Held by pointer so that a growing vector does not move the slots, whose click handlers keep
    // their address.
    return *m_heros.emplace_back(std::make_unique<OneHeroStatusUi>(m_host, hero, bar, slotKey));
}

void HeroStatusUi::Update(UnitStatusFrame& frame)
{
    FindOrAdd(frame.UiSlotKey).Update(frame);
}

void HeroStatusUi::Update(const HeroReport& report, int uiSlotKey)
{
    FindOrAdd(uiSlotKey).Update(report);
}

void HeroStatusUi::Update(const AbilitiesFrame& frame)
{
    // An abilities frame does not create a slot: until a unit report has made one for its key, the
    // frame is dropped.
    for (const auto& hero : m_heros) {
        if (hero->UiSlotKey == frame.UiSlotKey)
            hero->Update(frame);
    }
}

void HeroStatusUi::LateUpdate()
{
    // Has to follow all updates of the pass, since each slot compares its stamp with the current
    // counter.
    for (const auto& hero : m_heros)
        hero->LateUpdate();
}

void HeroStatusUi::ShowClickHelper(int slotKey, bool show)
{
    // Uses `Find`, not `FindOrAdd`: a request for a key that has no slot is ignored and not
    // remembered.
    if (OneHeroStatusUi* hero = Find(slotKey))
        hero->ShowHelper(show);
}

void HeroStatusUi::ShowSkillClickHelper(int slotKey, bool show)
{
    if (OneHeroStatusUi* hero = Find(slotKey))
        hero->ShowSkillHelper(show);
}

void HeroStatusUi::Block(bool value)
{
    for (const auto& hero : m_heros)
        hero->Block(value);
}

void HeroStatusUi::SetHeroStatusVisible(int slotKey, bool flag)
{
    for (const auto& hero : m_heros) {
        if (hero->UiSlotKey == slotKey)
            hero->SetStatusVisible(flag);
    }
}

void HeroStatusUi::SetHeroStatusVisible(bool flag)
{
    for (const auto& hero : m_heros)
        hero->SetStatusVisible(flag);
}

} // namespace ZEVO::Engine::UI
