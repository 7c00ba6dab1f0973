#pragma once

// The hero slots (`HeroStatusUi`, `OneHeroStatusUi`) with the respawn countdown, and the hero's skill button
// (`HeroSkillController`), all in HeroStatusUi.cpp.

#include "Engine/UI/HudPanels/PanelHost.h"
#include "Engine/UI/UiState/LocalSelection.h"
#include "Platform/Ui/Events/Signal.h"

namespace ZEVO::Platform {
class Button;
class Label;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

class AbilitiesFrame;
class UnitStatusFrame;

/// What a hero slot shows of its hero in one frame.
struct HeroReport {
    Platform::Entity Unit;
    bool Alive = true;
    std::string IconName;
    int AffinityIndex = 0;
    FP CurHealth, MaxHealth, CurShield, MaxShield, CurMana, MaxMana;
    bool Selected = false;
    UnitSelectionComponent Selection;
    /// Seconds until the hero returns after a death; not above 0 for none.
    float RespawnDuration = -1;
};

/// The portrait part of a hero slot.
struct HeroStatusFrame {
    explicit HeroStatusFrame(SceneObject& portrait);

    SceneObject* RootObject;
    Platform::Button* Button;
    Platform::UiImage* Image;
    Platform::UiImage* HealthFill;
    Platform::UiImage* MaskCD;
    SceneObject* Select;
    Platform::Label* TextCD;
    Platform::UiImage* ManaFill;
    SceneObject* SkillOn;
    bool LastSelected = false;
};

/// The bar of health and shield that floats over the hero in the world.
struct HeroHealthBar {
    explicit HeroHealthBar(SceneObject& bar);

    SceneObject* RootObject;
    Platform::UiImage* Fill;
    Platform::UiImage* Shield;
    Vec3 LastPosition{};
};

/// The skill button's parts, and the ability that it stands for.
struct HeroSkillButton {
    explicit HeroSkillButton(SceneObject& button);

    SceneObject* Object;
    Platform::Button* Button;
    const Data::AbilityInfo* LastAbility = nullptr;
};

/// The hero's skill button: shown while the hero has a manual ability ready and affordable. A tap casts it, or leaves
/// targeting mode when the ability already waits for a target.
class HeroSkillController {
public:
    HeroSkillController(PanelHost& host, SceneObject& skillButton);

    void Update(const AbilitiesFrame& frame);
    /// Hides the button when no abilities frame came in this HUD pass.
    void LateUpdate();
    void OnClick();
    void ShowHelper(bool value) { m_showHelper = value; }
    void Block(bool value) { m_block = value; }

    bool IsShowing() const { return m_showing; }
    const Data::AbilityInfo* LastAbility() const { return m_button.LastAbility; }
    bool IsHelperShown() const { return m_helperIsShown; }

    /// True when the button comes up, false when it goes.
    Platform::Signal<bool> ShowStatusChanged;

private:
    void SetShowing(bool showing);
    void UpdateHelper();

    PanelHost& m_host;
    HeroSkillButton m_button;
    SceneObject* m_clickHelper;
    SceneObject* m_targetMode;
    Platform::Entity m_entity;
    int m_updateCounter = -1;
    bool m_showing = false;
    bool m_showHelper = false;
    bool m_helperIsShown = false;
    bool m_block = false;
};

/// One hero slot: the portrait on the HUD, the bar over the hero, and the skill button.
class OneHeroStatusUi {
public:
    /// `hero` holds "Hero" and "HeroSkill"; `healthBar` is this slot's copy of the floating bar.
    OneHeroStatusUi(PanelHost& host, SceneObject& hero, SceneObject& healthBar, int uiSlotKey);
    OneHeroStatusUi(const OneHeroStatusUi&) = delete;

    void Update(UnitStatusFrame& frame);
    void Update(const HeroReport& report);
    void Update(const AbilitiesFrame& frame) { m_heroSkill.Update(frame); }
    void LateUpdate();
    void OnClick();
    /// The mark on the portrait that the skill button is up.
    void ShowAbility() { m_hero.SkillOn->SetActive(true); }
    void HideAbility() { m_hero.SkillOn->SetActive(false); }
    void ShowHelper(bool value) { m_showHelper = value; }
    void ShowSkillHelper(bool value) { m_heroSkill.ShowHelper(value); }
    void Block(bool value);
    void SetStatusVisible(bool visible);

    const int UiSlotKey;

    bool IsBound() const { return m_bound.has_value(); }
    float RespawnTimer() const { return m_respawnTimer; }
    const HeroStatusFrame& Portrait() const { return m_hero; }
    const HeroHealthBar& WorldBar() const { return m_heroHealth; }
    HeroSkillController& Skill() { return m_heroSkill; }

private:
    void Bind(const HeroReport& report);
    void OnUnitKilled();
    void UpdateHealthBarPosition();

    PanelHost& m_host;
    int m_updateCounter = -1;
    HeroStatusFrame m_hero;
    HeroHealthBar m_heroHealth;
    HeroSkillController m_heroSkill;
    SceneObject* m_clickHelper;
    Platform::UiImage* m_affinity;
    /// The last report of the bound hero; none while the hero is absent.
    std::optional<HeroReport> m_bound;
    float m_respawnDuration = -1;
    float m_respawnTimer = 0;
    bool m_helperIsShown = false;
    bool m_showHelper = false;
    bool m_block = false;
};

/// The row of hero slots. A slot is made from the templates when its key is first reported and stays for the match.
class HeroStatusUi {
public:
    /// Both templates are switched off; slots are copied beside them.
    HeroStatusUi(PanelHost& host, SceneObject& heroTemplate, SceneObject& healthBarTemplate);

    void Update(UnitStatusFrame& frame);
    void Update(const HeroReport& report, int uiSlotKey);
    void Update(const AbilitiesFrame& frame);
    void LateUpdate();
    void ShowClickHelper(int slotKey, bool show);
    void ShowSkillClickHelper(int slotKey, bool show);
    void Block(bool value);
    void SetHeroStatusVisible(int slotKey, bool flag);
    void SetHeroStatusVisible(bool flag);

    const std::vector<std::unique_ptr<OneHeroStatusUi>>& Heroes() const { return m_heros; }

private:
    OneHeroStatusUi* Find(int slotKey);
    OneHeroStatusUi& FindOrAdd(int slotKey);

    PanelHost& m_host;
    SceneObject* m_oneHero;
    SceneObject* m_oneHeroHealth;
    std::vector<std::unique_ptr<OneHeroStatusUi>> m_heros;
};

} // namespace ZEVO::Engine::UI
