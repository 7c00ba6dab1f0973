#pragma once

#include "Engine/Simulation/SimContext.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/OrderedMap.h"

#include <algorithm>
#include <map>

namespace ZEVO::Engine::Simulation {

/// The figures that the game around the level is given when the player leaves it. No rule reads them.
class EndGameStatistics {
public:
    explicit EndGameStatistics(const SimContext& sim) : m_sim(sim) {}

    /// An object with a member for each figure.
    const Platform::Json& EndGameStats() const { return m_stats; }
    /// Works out every figure from the game as it is. A ship's percentage that is already recorded stays.
    void CollectEndGameEventAttributes();

    /// Takes the ship's health as it is now. False if there is no ship, or the percentage has been overwritten.
    bool RecordShipHp();
    /// Fixes the percentage for the rest of the level.
    void OverwriteShipHp(int hp);

    // These three name a figure that is worked out at each collection. Each figure, of these and of the values below,
    // counts under `MaxEndGameFigures`: past it they throw `LevelLimitError` and keep nothing.

    /// Adds the unit to a group whose remaining health is given in percent; each unit added counts as one more.
    void RecordUnitHpPercentage(const std::string& name, Entity unit);
    /// The summed health of the units of these types.
    void RecordUnitsTotalHp(const std::string& name, std::vector<std::string> unitNames);
    /// A list of the units of these types, with their health and location.
    void RecordUnitHps(const std::string& name, std::vector<std::string> unitNames);

    void RecordStringValue(std::string_view name, std::string_view value);
    void RecordNumberValue(std::string_view name, double value);
    void RecordBooleanValue(std::string_view name, bool value);

    /// From 0 to 100; -1 until it is recorded.
    int ShipHealthPercentage = -1;

private:
    struct HpPercentageCollector {
        /// Each with its maximum health when it was added, which counts once the unit is gone.
        std::vector<std::pair<Entity, double>> Units;
        Platform::Json Collect(const SimContext& sim) const;
    };

    struct TotalHpCollector {
        std::vector<std::string> UnitNames;
        Platform::Json Collect(const SimContext& sim) const;
    };

    struct UnitHpCollector {
        std::vector<std::string> UnitNames;
        Platform::Json Collect(const SimContext& sim) const;
    };

    using EndGameStatsCollector = std::variant<HpPercentageCollector, TotalHpCollector, UnitHpCollector>;

    void CollectGold();

    using FigureEntries = std::map<std::string, std::size_t, std::less<>>;
    /// Counts the figure `name` of one store as `entries` in place of what it counted before.
    void Count(FigureEntries& store, std::string_view name, std::size_t entries);

    const SimContext& m_sim;
    Platform::Json m_stats = Platform::Json::Object();
    Platform::OrderedMap<std::string, EndGameStatsCollector> m_collectors;
    bool m_overwriteShipHp = false;
    /// What each figure that the scripts recorded counts, values and collectors apart, since one name may be both.
    FigureEntries m_valueEntries, m_collectorEntries;
    std::size_t m_figureEntries = 0;
};

/// Describes measurements, given as how often each value occurred. Sets `name` + "Length" and, unless there are none,
/// "Avg", "Min", "Max" and the percentiles "999", "99", "90" and "50". The percentiles are counted in the map's own
/// order, so that a map of frame rates from the highest down gives the rates that most frames reach.
template <typename Compare = std::less<int>>
void CollectDistributionStats(const std::string& name, const std::map<int, int, Compare>& stats, Platform::Json& output)
{
    std::int64_t total = 0, sum = 0;
    for (const auto& [value, count] : stats) {
        total += count;
        sum += std::int64_t{value} * count;
    }
    output[name + "Length"] = total;
    if (total <= 0)
        return;
    output[name + "Avg"] = static_cast<double>(sum) / static_cast<double>(total);
    const auto [low, high] = std::minmax(stats.begin()->first, stats.rbegin()->first);
    output[name + "Min"] = low;
    output[name + "Max"] = high;
    for (const auto& [suffix, perMille] : {std::pair{"999", 999}, {"99", 990}, {"90", 900}, {"50", 500}}) {
        std::int64_t running = 0;
        int reached = stats.rbegin()->first;
        for (const auto& [value, count] : stats) {
            running += count;
            if (running * 1000 >= total * perMille) {
                reached = value;
                break;
            }
        }
        output[name + suffix] = reached;
    }
}

} // namespace ZEVO::Engine::Simulation
