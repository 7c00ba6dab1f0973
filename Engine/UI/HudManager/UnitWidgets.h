#pragma once

#include "Engine/UI/GameUi/Frames/Forward.h"
#include "Engine/UI/HudManager/HudWidgets.h"
#include "Engine/UI/HudManager/ObjectPools.h"

namespace ZEVO::Platform {
class Label;
class RectTransform;
class UiImage;
} // namespace ZEVO::Platform

// The small views that follow single units: health bars, dotted bars, labels, damage counters, tap hints and tower
// upgrade pips. Each places itself at the screen point of a world point, through the HUD's camera. Their objects
// come from the manager's pools and go back on `Remove`, except the damage counter's own copy.
namespace ZEVO::Engine::UI {

/// A unit's world point as a float vector.
Vec3 ToVec3(const FVector& point);

/// A unit's health bar, of the look that `UnitViews::MakeUnitStatusUi` picked for the frame: it places itself above the
/// unit and fills itself each pass.
class UnitHealthBarUi final : public UnitStatusFrameUi {
public:
    enum class HealthBarType { CreepHealthBar, TroopHealthBar, HeroHealthBar, ShipHealthBar, HealthWithMana };

    /// Whether a bar may show: the unit is alive.
    static bool ShouldShow(UnitStatusFrame& frame);

    /// Takes the pool's look and the manager's bar scale of now.
    UnitHealthBarUi(HudManager& manager, HealthBarType type, bool hideIfFull, bool showText);

    void Update(UnitStatusFrame& frame) override;
    void Remove() override;

private:
    GameObjectPool& m_pool;
    Platform::SceneObject& m_object;
    Platform::UiImage* m_fill;
    Platform::UiImage* m_shield;
    Platform::UiImage* m_mana = nullptr;
    Platform::Label* m_text = nullptr;
    bool m_hideIfFull;
    int m_lastTextValue = 0;
};

/// A bar of dots whose fill covers a share of its empty row.
class DotBarBase : public UnitStatusFrameUi {
public:
    DotBarBase(HudManager& manager, bool hideIfFull);

    void Update(UnitStatusFrame& frame) override;
    void Remove() override;

protected:
    virtual float GetValue(UnitStatusFrame& frame) = 0;
    virtual bool IsFull(UnitStatusFrame& frame) = 0;

private:
    Platform::SceneObject& m_object;
    Platform::RectTransform* m_empty;
    Platform::RectTransform* m_fill;
    bool m_hideIfFull;
};

class DotHealthBar final : public DotBarBase {
public:
    using DotBarBase::DotBarBase;

protected:
    float GetValue(UnitStatusFrame& frame) override;
    bool IsFull(UnitStatusFrame& frame) override;
};

class DotManaBar final : public DotBarBase {
public:
    using DotBarBase::DotBarBase;

protected:
    float GetValue(UnitStatusFrame& frame) override;
    bool IsFull(UnitStatusFrame& frame) override;
};

/// A script's text over a unit, written once.
class UnitLabel final : public UnitStatusFrameUi {
public:
    explicit UnitLabel(HudManager& manager);

    void Update(UnitStatusFrame& frame) override;
    void Remove() override;

private:
    Platform::SceneObject& m_object;
    Platform::Label* m_text;
    bool m_show = false;
};

/// The damage that a unit has dealt, to a tenth; hidden at none.
class UnitDamageStats final : public UnitStatusFrameUi {
public:
    explicit UnitDamageStats(HudManager& manager);

    void Update(UnitStatusFrame& frame) override;
    void Remove() override;

private:
    void UpdateDamage();

    Platform::SceneObject& m_object;
    Platform::Label* m_text;
    int m_damage10 = 0;
};

/// A hand that points at a unit.
class ClickHelper final : public UnitStatusFrameUi {
public:
    explicit ClickHelper(HudManager& manager);

    void Update(UnitStatusFrame& frame) override;
    void Remove() override;

private:
    Platform::SceneObject& m_object;
};

/// The pip beside a tower that the local player can afford to upgrade.
class UpgradableAbilityUi final : public AbilityFrameUi {
public:
    explicit UpgradableAbilityUi(HudManager& manager);

    void Update(AbilitiesFrame& frame) override;
    void Remove() override;

private:
    void UpdatePosition(const UnitSelectionComponent& selection);

    Platform::SceneObject& m_upgradable;
};

} // namespace ZEVO::Engine::UI
