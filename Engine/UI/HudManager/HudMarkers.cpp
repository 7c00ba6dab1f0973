#include "Engine/UI/HudManager/HudMarkers.h"

#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Platform/Graphics/Particles/ParticleSystem.h"
#include "Platform/Ui/Tween/SceneTweens.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ZEVO::Engine::UI {

using namespace Platform;

FloatingTextsController::FloatingTextsController(HudManager& manager, Kind kind)
    : m_manager(manager), m_kind(kind),
      m_pool(manager.Require(kind == Kind::DamageNumber ? HudManager::DamageNumberPath : HudManager::FloatingTextPath))
{}

FloatingTextsController::~FloatingTextsController()
{
    *m_alive = false;
}

FloatingTextsController::Indicator& FloatingTextsController::Start(Vec3 position)
{
    Indicator& indicator = m_indicators.emplace_back();
    indicator.Position = position;
    indicator.Object = &m_pool.Allocate();
    indicator.Text = &RequireIn<Label>(*indicator.Object, m_kind == Kind::DamageNumber ? "Text" : "text");
    indicator.Object->SetActive(true);
    indicator.Object->SetPosition(m_manager.WorldPositionToScreenPosition(position));
    return indicator;
}

void FloatingTextsController::Finish(Indicator* indicator)
{
    indicator->Object->SetActive(false);
    m_pool.Deallocate(*indicator->Object);
    m_indicators.remove_if([&](const Indicator& one) { return &one == indicator; });
}

void FloatingTextsController::ShowDamage(Vec3 position, float number, int player)
{
    Indicator& indicator = Start(position);
    indicator.Text->Text = fmt::format("-{:.1f}", number);
    indicator.Text->Tint = player == 1 ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
    UiAnimations::ShowDamageText(indicator.Text->Object(), [this, alive = m_alive, at = &indicator] {
        if (*alive)
            Finish(at);
    });
}

void FloatingTextsController::ShowText(Vec3 position, const std::string& content, int animationType,
                                       float animationDuration, float stayDuration)
{
    Indicator& indicator = Start(position);
    indicator.Text->Text = content;
    UiAnimations::ShowFloatingText(*indicator.Text, animationType, animationDuration, stayDuration,
                                   [this, alive = m_alive, at = &indicator] {
                                       if (*alive)
                                           Finish(at);
                                   });
}

void FloatingTextsController::Update(float animationTimeScale)
{
    const bool paused = animationTimeScale <= 0;
    for (Indicator& indicator : m_indicators) {
        indicator.Object->SetPosition(m_manager.WorldPositionToScreenPosition(indicator.Position));
        if (paused != indicator.Pause) {
            indicator.Pause = paused;
            ToggleTweensPaused(indicator.Text->Object());
        }
    }
}

void FloatingTextsController::OnDestroy()
{
    *m_alive = false;
    for (Indicator& indicator : m_indicators)
        KillTweens(indicator.Text->Object());
}

CommandIndicatorController::CommandIndicatorController(SceneObject& prototype, SceneObject& container)
    : m_pool(prototype), m_container(container)
{}

float CommandIndicatorController::Duration() const
{
    const ParticleSystem* effect = m_pool.Prototype().GetInChildren<ParticleSystem>(Search::All);
    return effect ? effect->Duration : 1;
}

void CommandIndicatorController::Show(Vec3 position)
{
    if (!m_indicator) {
        m_indicator = Indicator{&m_pool.Allocate(&m_container), Duration()};
    } else {
        if (ParticleSystem* effect = m_indicator->Object->GetInChildren<ParticleSystem>(Search::All))
            effect->Stop();
        m_indicator->RemainingTime = Duration();
    }
    m_indicator->Object->SetActive(true);
    m_indicator->Object->SetPosition(position);
    if (ParticleSystem* effect = m_indicator->Object->GetInChildren<ParticleSystem>())
        effect->Play();
}

void CommandIndicatorController::Update(float deltaTime)
{
    if (!m_indicator)
        return;
    m_indicator->RemainingTime -= deltaTime;
    if (m_indicator->RemainingTime > 0)
        return;
    if (ParticleSystem* effect = m_indicator->Object->GetInChildren<ParticleSystem>(Search::All))
        effect->Stop();
    m_pool.Deallocate(*m_indicator->Object);
    m_indicator.reset();
}

CardStatisticsController::CardStatisticsController(SceneObject& panel)
    : m_panel(panel), m_text(RequireIn<Label>(panel, "Text"))
{}

void CardStatisticsController::Update(bool shown, const Simulation::GameStatistics* statistics)
{
    m_panel.SetActive(shown && statistics);
    if (shown && statistics)
        m_text.Text = Print(*statistics);
}

namespace {

void PrintTitle(std::string_view name, std::string_view value, std::string& text)
{
    text += fmt::format("<b><color=#EFEFEF>{}</color></b><pos=50%><color=yellow>{}</color>\n", name, value);
}

void PrintField(std::string_view name, std::string_view value1, std::string_view value2, std::string& text)
{
    text +=
        fmt::format("  {}<pos=50%><color=yellow>{}</color><pos=75%><color=green>{}</color>\n", name, value1, value2);
}

void PrintStats(std::string_view title, const OrderedMap<std::string, float>& values, std::string& text)
{
    std::vector<std::pair<std::string, float>> sorted(values.begin(), values.end());
    std::ranges::stable_sort(sorted, std::greater{}, &std::pair<std::string, float>::second);
    float total = 0;
    for (const auto& [name, value] : sorted)
        total += value;
    PrintTitle(title, fmt::format("{:.1f}", total), text);
    for (const auto& [name, value] : sorted) {
        // A share of a total of 0 is not a number, and says so.
        const float share = value / total * 100;
        PrintField(name, fmt::format("{:.1f}", value), std::isnan(share) ? "NaN%" : fmt::format("{:.1f}%", share),
                   text);
    }
}

void PrintCounts(std::string_view title, const OrderedMap<std::string, int>& counts, std::string& text)
{
    if (counts.empty())
        return;
    PrintTitle(title, "", text);
    for (const auto& [name, count] : counts)
        PrintField(name, std::to_string(count), "", text);
}

} // namespace

std::string CardStatisticsController::Print(const Simulation::GameStatistics& statistics)
{
    std::string text;
    PrintTitle("Mana Consumed", fmt::format("{:.0f}", statistics.ManaConsumed), text);
    const std::pair<const OrderedMap<std::string, float>*, std::string_view> damages[] = {
        {&statistics.CardDamageDealt, "Damage Dealt"},
        {&statistics.CardDamageTaken, "Damage Taken"},
        {&statistics.CardDamageHealed, "Damage Healed"},
        {&statistics.CardDamageBarrier, "Damage Barrier"},
    };
    for (const auto& [values, title] : damages) {
        if (!values->empty())
            PrintStats(title, *values, text);
    }
    PrintCounts("Tower Built", statistics.CardTowerBuilt, text);
    PrintCounts("Death Count", statistics.CardDeathCount, text);
    return text;
}

} // namespace ZEVO::Engine::UI
