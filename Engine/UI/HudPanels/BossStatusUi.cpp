// Decides the boss bars (`BossStatusUi`, and the big one, `BossStatusUiBig`): names, health and their places.

#include "Engine/UI/HudPanels/BossStatusUi.h"

#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Engine/UI/UiState/UiFrames.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <fmt/core.h>

namespace ZEVO::Engine::UI {

using namespace Platform;

// Keeps one health bar per reported boss, matched by its entity. The first report of an entity
// copies the hidden template and fills in the name; later reports change only the health. Each
// report stamps its bar with the host's update counter, and `LateUpdate` destroys the bars whose
// stamp is not the current one, so it must run after the reports of the same pass. Adding or
// removing a bar lays out the whole stack again. The two panels differ in their template and in
// how the health is written.
BossInfoFrame::BossInfoFrame(SceneObject& bar)
    : Object(&bar), Transform(&RectOf(bar)), Name(&RequireIn<Label>(bar, "Name")),
      HealthFill(&RequireIn<UiImage>(bar, "HealthBar/fill")), HealthText(&RequireIn<Label>(bar, "HealthBar/text"))
{}

BossStatusUi::BossStatusUi(PanelHost& host, SceneObject& panel) : BossStatusUi(host, panel, false) {}

BossStatusUi::BossStatusUi(PanelHost& host, SceneObject& panel, bool useAbsoluteHealth)
    : m_host(host), m_itemTemplate(&RequireChild(panel, "Item")), m_useAbsoluteHealth(useAbsoluteHealth)
{
    m_itemTemplate->SetActive(false);
}

BossStatusUiBig::BossStatusUiBig(PanelHost& host, SceneObject& panel) : BossStatusUi(host, panel, true)
{
    // The base constructor has already taken and hidden "Item", so this panel must hold both
    // children; only "Item2" is copied for bars.
    m_itemTemplate = &RequireChild(panel, "Item2");
    m_itemTemplate->SetActive(false);
}

void BossStatusUi::Update(UnitStatusFrame& frame)
{
    // With no unit there is no health to read; the bar misses its stamp and goes in `LateUpdate`.
    if (frame.UnitCount == 0)
        return;
    const UnitHealthComponent& health = frame.UnitHealth();
    Update(BossReport{frame.Entity, frame.Info ? frame.Info->Proto.DisplayName().ToString() : std::string(),
                      health.CurHealth, health.MaxHealth});
}

void BossStatusUi::Update(const BossReport& report)
{
    for (BossStatusItem& item : m_items) {
        if (item.Entity == report.Unit) {
            UpdateItem(item, report);
            return;
        }
    }

    SceneObject& bar = m_itemTemplate->GetScene().Instantiate(*m_itemTemplate, m_itemTemplate->Parent());
    BossStatusItem item{report.Unit, BossInfoFrame(bar), 0, 100, m_useAbsoluteHealth, nullptr};
    item.ParentRect = &RectOf(*item.Info.HealthFill->Object().Parent());
    item.Info.Name->Text = m_host.Translate(report.DisplayName);
    RectOf(*item.Info.HealthFill).SetSize(item.ParentRect->Size());
    // Must agree with the starting `LastPercentage` of 100, because `UpdateItem` writes the text
    // only when the percentage changes.
    item.Info.HealthText->Text = "100%";
    UpdateItem(item, report);
    // Switched on only after name, width and text are set; the push comes before the layout, which
    // counts the new bar.
    bar.SetActive(true);
    m_items.push_back(std::move(item));
    AdjustPositions();
}

void BossStatusUi::UpdateItem(BossStatusItem& item, const BossReport& report)
{
    item.UpdateCounter = m_host.UpdateCounter();
    const FP exactFraction = FractionOf(report.CurHealth, report.MaxHealth);
    const float fraction = exactFraction.AsFloat();
    const Vec2 full = item.ParentRect->Size();
    RectOf(*item.Info.HealthFill).SetSize({fraction * full.x, full.y});
    if (item.ShowAbsoluteHealth) {
        item.Info.HealthText->Text = fmt::format("{}/{}", report.CurHealth.AsInt(), report.MaxHealth.AsInt());
        return;
    }
    // From the health itself: the rounded fraction would turn 180 of 300 into 61%.
    const int percentage = report.MaxHealth > 0 ? FP::Ceiling(report.CurHealth * 100 / report.MaxHealth).AsInt() : 0;
    // Rounding up keeps a living boss off 0%: 1 of 300 shows 1%.
    if (percentage != item.LastPercentage) {
        item.LastPercentage = percentage;
        item.Info.HealthText->Text = fmt::format("{}%", percentage);
    }
}

void BossStatusUi::LateUpdate()
{
    const int counter = m_host.UpdateCounter();
    const auto stale = std::ranges::remove_if(m_items, [&](const BossStatusItem& item) {
        if (item.UpdateCounter == counter)
            return false;
        item.Info.Object->Destroy();
        return true;
    });
    if (stale.empty())
        return;
    m_items.erase(stale.begin(), stale.end());
    AdjustPositions();
}

void BossStatusUi::AdjustPositions()
{
    // One or two or three bars give 1, 2/3 and 1/2; the minimum keeps 1/2 when two of three bars
    // go.
    m_scale = std::min(m_scale, 2.0f / static_cast<float>(m_items.size() + 1));
    float sum = 0;
    for (BossStatusItem& item : m_items) {
        item.Info.Object->LocalScale = Vec3(m_scale);
        // `sum` holds unscaled heights: at scale 0.5, bars of 80 and 60 put the third at -70.
        item.Info.Transform->SetAnchoredPosition({0, -m_scale * sum});
        sum += item.Info.Transform->Size().y;
    }
}

} // namespace ZEVO::Engine::UI
