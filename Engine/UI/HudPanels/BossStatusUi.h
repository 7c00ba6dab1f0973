#pragma once

// The boss bars: `BossStatusUi` and the big one, `BossStatusUiBig`, both in BossStatusUi.cpp.

#include "Engine/UI/HudPanels/PanelHost.h"

namespace ZEVO::Platform {
class Label;
class UiImage;
class RectTransform;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::UI {

class UnitStatusFrame;

/// What a boss panel shows of one boss.
struct BossReport {
    Platform::Entity Unit;
    /// A translation key.
    std::string DisplayName;
    FP CurHealth, MaxHealth;
};

/// One bar's parts, found under the bar by their paths.
struct BossInfoFrame {
    explicit BossInfoFrame(SceneObject& bar);

    SceneObject* Object;
    Platform::RectTransform* Transform;
    Platform::Label* Name;
    Platform::UiImage* HealthFill;
    Platform::Label* HealthText;
};

/// One boss's bar.
struct BossStatusItem {
    Platform::Entity Entity;
    BossInfoFrame Info;
    int UpdateCounter = 0;
    int LastPercentage = 100;
    bool ShowAbsoluteHealth = false;
    /// The full length of the bar.
    Platform::RectTransform* ParentRect;
};

/// The stack of named health bars at the top of the screen, one per boss on the field. The standard panel shows the
/// health as a percentage; the big one as current over maximum health. Bars shrink together as more are shown and
/// never grow back within a match.
class BossStatusUi {
public:
    /// The standard panel: a percentage on each bar, whose template is the child "Item" of `panel`.
    BossStatusUi(PanelHost& host, SceneObject& panel);

    /// Frames of the boss kind go to the standard panel, those of the big-boss kind to the big one.
    void Update(UnitStatusFrame& frame);
    void Update(const BossReport& report);
    /// Drops the bars whose boss was not reported in this HUD pass.
    void LateUpdate();

    float Scale() const { return m_scale; }
    const std::vector<BossStatusItem>& Items() const { return m_items; }

protected:
    BossStatusUi(PanelHost& host, SceneObject& panel, bool useAbsoluteHealth);

private:
    void UpdateItem(BossStatusItem& item, const BossReport& report);
    void AdjustPositions();

    PanelHost& m_host;

protected:
    SceneObject* m_itemTemplate;

private:
    std::vector<BossStatusItem> m_items;
    float m_scale = 1;
    bool m_useAbsoluteHealth;
};

/// The big panel: current over maximum health on each bar, whose template is the child "Item2" of `panel`.
class BossStatusUiBig final : public BossStatusUi {
public:
    BossStatusUiBig(PanelHost& host, SceneObject& panel);
};

} // namespace ZEVO::Engine::UI
