// Collects the figures that the game around the level is given at its end. No rule reads them.

#include "Engine/Simulation/Rules/EndGameStatistics.h"

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Ai/BehaviorSystem.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace ZEVO::Engine::Simulation {
namespace {

using Platform::Json;

/// Calls `visit` with the type's name, the health and the position of each unit of one of these types.
template <typename Visit>
void EachUnitNamed(const SimContext& sim, const std::vector<std::string>& names, Visit visit)
{
    // Units come in the world's order, not in that of `names`. The search stops at the first
    // match, so a name listed twice still visits a unit once.
    sim.World.Each(
        [&](Entity, const UnitComponent& unit, const UnitHealthComponent& health, const PositionComponent& position) {
            // The type is dereferenced below, so a unit whose type the data lacks has to be passed
            // over first.
            if (!sim.Data.UnitTypeData.Exists(unit.TypeId()))
                return;
            const auto name = std::ranges::find(names, sim.Data.UnitTypeData.Get(unit.TypeId())->Name);
            if (name != names.end())
                visit(*name, health, position.Value);
        });
}

/// What a list of unit types' names counts under `MaxEndGameFigures`.
std::size_t EntriesOfNames(const std::vector<std::string>& names)
{
    // An empty list comes to 0, since `Count` itself adds the one for the figure and the share of
    // its name.
    std::size_t entries = 0;
    for (const std::string& name : names)
        entries += 1 + EntriesOfText(name.size());
    return entries;
}

// Scales by ten, rounds to a whole number and scales back: 12.34 becomes 123.4, then 123, then
// 12.3. A tie such as 0.25 gives 0.2, and -0.04 gives 0 without a sign.
std::string OneDecimal(FP value)
{
    // Ties go to even, and adding 0 takes the sign off a negative zero.
    return Platform::FormatNumber(std::nearbyint(static_cast<double>(value.AsFloat()) * 10) / 10 + 0.0);
}

} // namespace

// May run many times before the end, as `GetEndGameStats` calls it for each request; a figure is
// then replaced under its name. The collectors write after the scripts' values, so a name used for
// both ends up with the collector's figure.
void EndGameStatistics::CollectEndGameEventAttributes()
{
    // A negative percentage means that nothing has been recorded yet. A missing ship then counts
    // as 0, and from there on this step is skipped, which also keeps an overwritten percentage.
    if (ShipHealthPercentage < 0 && !RecordShipHp())
        ShipHealthPercentage = 0;
    // Each kind of collector has its own `Collect`, and `std::visit` calls the one for the kind
    // held under this name.
    for (const auto& [name, collector] : m_collectors)
        m_stats[name] = std::visit([&](const auto& kind) { return kind.Collect(m_sim); }, collector);
    CollectGold();
    m_sim.Host.AddPerformanceStats(m_stats);
    m_sim.Statistics->CollectEndGameStats(m_stats);
}

void EndGameStatistics::CollectGold()
{
    // The local player differs between machines, so one who is missing must not be added to the game.
    const Data::PlayerInfoBufferElement* found = m_sim.Shared->FindPlayerInfo(m_sim.Data.CurrentPlayerId);
    // A missing player is replaced by a default element, so that the four members are set in
    // either case.
    const Data::PlayerInfoBufferElement player = found ? *found : Data::PlayerInfoBufferElement();
    m_stats["Player Gold Stats: Current"] = player.Gold().AsInt();
    m_stats["Player Gold Stats: Max Obtained"] = player.GoldStats.MaxGold.AsInt();
    m_stats["Player Gold Stats: Total Spent"] = player.GoldStats.GoldSpent.AsInt();
    m_stats["Player Gold Stats: Total Earned"] = player.GoldStats.GoldEarned.AsInt();
}

bool EndGameStatistics::RecordShipHp()
{
    const Entity ship = m_sim.Ai->ShipEntity;
    // After an overwrite the three figures below are left alone as well, not just the percentage.
    if (m_overwriteShipHp || !UnitExists(m_sim.World, ship))
        return false;
    const auto& health = m_sim.World.Get<UnitHealthComponent>(ship);
    // The fraction is scaled before it becomes a whole number: 0.5 gives 50. Converting it first
    // would lose everything between 0 and 1.
    ShipHealthPercentage = (health.Fraction() * 100).AsInt();
    m_stats["Engine Ship Stats - Current HP"] = health.CurHealth.AsDouble();
    m_stats["Engine Ship Stats - Max HP"] = health.MaxHealth.AsDouble();
    // Written as index and version, so index 12 with version 3 reads "12:3".
    m_stats["Engine Ship Stats - Entity"] = fmt::format("{}:{}", ship.Index, ship.Version);
    return true;
}

void EndGameStatistics::OverwriteShipHp(int hp)
{
    // Clamping turns 130 into 100 and -5 into 0. The result is never negative, so a collection
    // cannot take it for an unrecorded percentage and replace it with 0.
    ShipHealthPercentage = std::clamp(hp, 0, 100);
    m_overwriteShipHp = true;
}

// Callers run this before they store anything, and it throws before it changes anything itself. A
// refused figure therefore leaves the total, the stores and the recorded data as they were.
void EndGameStatistics::Count(FigureEntries& store, std::string_view name, std::size_t entries)
{
    // One for the figure itself, and more for a long name; the caller passes only what the content
    // adds.
    entries += 1 + EntriesOfText(name.size());
    const auto held = store.find(name);
    // What all other figures count, in both stores. With a total of 10, of which this figure held
    // 3, the others are 7; if it now counts 5, the new total is 12.
    const std::size_t others = m_figureEntries - (held == store.end() ? 0 : held->second);
    // The first test must come first: the numbers are unsigned, so the subtraction would wrap
    // round if `entries` were above the limit. Comparing the room left with `others` also avoids a
    // sum that could overflow.
    if (entries > MaxEndGameFigures || MaxEndGameFigures - entries < others)
        throw LevelLimitError(fmt::format("The level's scripts would record more than {} figures for the end of the "
                                          "level (each KiB of a name or text counted as one more), the most that a "
                                          "level may record.",
                                          MaxEndGameFigures));
    m_figureEntries = others + entries;
    if (held == store.end())
        store.emplace(name, entries);
    else
        held->second = entries;
}

void EndGameStatistics::RecordStringValue(std::string_view name, std::string_view value)
{
    // The text's length counts too, so replacing a long text by a short one under the same name
    // gives room back.
    Count(m_valueEntries, name, EntriesOfText(value.size()));
    m_stats[name] = value;
}

void EndGameStatistics::RecordNumberValue(std::string_view name, double value)
{
    // A number has a fixed size, so only the figure and its name count.
    Count(m_valueEntries, name, 0);
    m_stats[name] = value;
}

void EndGameStatistics::RecordBooleanValue(std::string_view name, bool value)
{
    Count(m_valueEntries, name, 0);
    m_stats[name] = value;
}

// Calls with the same name build up one group. A unit added twice is held twice, and weighs twice
// in the percentage.
void EndGameStatistics::RecordUnitHpPercentage(const std::string& name, Entity unit)
{
    const EndGameStatsCollector* held = m_collectors.Find(name);
    const auto* group = held ? std::get_if<HpPercentageCollector>(held) : nullptr;
    // A name held by another kind of collector keeps it, and the unit is not added. The two
    // methods below differ: they replace whatever collector has the name.
    if (held && !group) {
        Platform::Log::Error("The stats name {} is already used for {}", Platform::Log::Name(name),
                             std::holds_alternative<TotalHpCollector>(*held) ? "TotalHpCollector" : "UnitHpCollector");
        return;
    }
    // `Count` replaces the earlier number instead of adding to it, so it needs the size of the
    // whole group with the new unit: a group of two passes 3, a new one passes 1.
    Count(m_collectorEntries, name, group ? group->Units.size() + 1 : 1);
    // For a new name this relies on `HpPercentageCollector` being the first alternative of the
    // variant, which is the one a default-made variant holds. With another order `std::get_if`
    // would give null, and the next use would fail.
    auto* added = std::get_if<HpPercentageCollector>(&m_collectors[name]);
    const World& world = m_sim.World;
    // A unit that is already gone is kept with a maximum of 0, so it does not lower the group's
    // percentage.
    added->Units.emplace_back(unit,
                              UnitExists(world, unit) ? world.Get<UnitHealthComponent>(unit).MaxHealth.AsDouble() : 0);
}

void EndGameStatistics::RecordUnitsTotalHp(const std::string& name, std::vector<std::string> unitNames)
{
    // Has to precede the move below, which takes the names out of `unitNames`.
    Count(m_collectorEntries, name, EntriesOfNames(unitNames));
    m_collectors[name] = TotalHpCollector{std::move(unitNames)};
}

void EndGameStatistics::RecordUnitHps(const std::string& name, std::vector<std::string> unitNames)
{
    Count(m_collectorEntries, name, EntriesOfNames(unitNames));
    // Only the names are kept. The units are looked up at each collection, so those that appear
    // later are included.
    m_collectors[name] = UnitHpCollector{std::move(unitNames)};
}

// Sums the health over the group before dividing, so units with more health weigh more. With
// maxima of 100 and 50, the first at 40 and the second gone, 40 of 150 are left: 26.67, which the
// cast cuts to 26.
Json EndGameStatistics::HpPercentageCollector::Collect(const SimContext& sim) const
{
    double left = 0, total = 0;
    for (const auto& [unit, recordedMaxHealth] : Units) {
        if (!UnitExists(sim.World, unit)) {
            // A unit that is gone adds to the total but not to what is left. Without its recorded
            // maximum, losing it could raise the percentage.
            total += recordedMaxHealth;
            continue;
        }
        const auto& health = sim.World.Get<UnitHealthComponent>(unit);
        left += health.CurHealthClamped().AsDouble();
        // A unit still there counts with its present maximum, not the recorded one, so a change of
        // maximum during the level is taken into account.
        total += health.MaxHealth.AsDouble();
    }
    // Covers a group whose units were all gone when they were added: its total is 0, and dividing
    // by it must be avoided.
    return total <= 0 ? 100 : static_cast<int>(left / total * 100);
}

Json EndGameStatistics::TotalHpCollector::Collect(const SimContext& sim) const
{
    // Stays 0 if no unit of these types is left.
    double total = 0;
    EachUnitNamed(sim, UnitNames, [&](const std::string&, const UnitHealthComponent& health, const FVector&) {
        total += health.CurHealthClamped().AsDouble();
    });
    return total;
}

Json EndGameStatistics::UnitHpCollector::Collect(const SimContext& sim) const
{
    // Starts as an array, so that the figure is an empty list when no unit matches.
    Json units = Json::Array();
    EachUnitNamed(sim, UnitNames, [&](const std::string& name, const UnitHealthComponent& health, const FVector& at) {
        // The current health is given as stored, not clamped as in the other two collectors. The
        // location is x and z without the height, such as "(12.3, -4.5)".
        units.Append(Json::Object{{"Name", name},
                                  {"CurHealth", health.CurHealth.AsDouble()},
                                  {"MaxHealth", health.MaxHealth.AsDouble()},
                                  {"Location", fmt::format("({}, {})", OneDecimal(at.x), OneDecimal(at.z))}});
    });
    return units;
}

} // namespace ZEVO::Engine::Simulation
