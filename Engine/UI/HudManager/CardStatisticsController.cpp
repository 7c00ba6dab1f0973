// Decides the developer's table of the match's figures by card.

#include "Engine/UI/HudManager/CardStatisticsController.h"

#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/UI/HudManager/HudObjects.h"
#include "Platform/Ui/Widgets/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ZEVO::Engine::UI {

using namespace Platform;

// Builds the table as one string of rich text and gives it to the panel's label. While the table
// is shown and there are statistics, `Update` has `Print` make the whole text anew, so nothing is
// carried from one call to the next. `Print` appends the sections in a fixed order through helpers
// that add lines to the same string.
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

// The second value stands at 75% of the width; passing it empty leaves that column blank, as
// `PrintCounts` does.
void PrintField(std::string_view name, std::string_view value1, std::string_view value2, std::string& text)
{
    text +=
        fmt::format("  {}<pos=50%><color=yellow>{}</color><pos=75%><color=green>{}</color>\n", name, value1, value2);
}

void PrintStats(std::string_view title, const OrderedMap<std::string, float>& values, std::string& text)
{
    // The map is copied because sorting by value needs a sequence that can be reordered. Largest
    // comes first, and the stable sort keeps equal values in the map's order.
    std::vector<std::pair<std::string, float>> sorted(values.begin(), values.end());
    std::ranges::stable_sort(sorted, std::greater{}, &std::pair<std::string, float>::second);
    float total = 0;
    for (const auto& [name, value] : sorted)
        total += value;
    PrintTitle(title, fmt::format("{:.1f}", total), text);
    for (const auto& [name, value] : sorted) {
        // A share of a total of 0 is not a number, and says so.
        const float share = value / total * 100;
        // Values of 30 and 10 make a total of 40, so the rows read 75.0% and 25.0%.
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
        // A figure that no card has gets no title either.
        if (!values->empty())
            PrintStats(title, *values, text);
    }
    PrintCounts("Tower Built", statistics.CardTowerBuilt, text);
    PrintCounts("Death Count", statistics.CardDeathCount, text);
    return text;
}

} // namespace ZEVO::Engine::UI
