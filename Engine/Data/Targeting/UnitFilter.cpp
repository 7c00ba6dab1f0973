// Decides which units a search filter keeps, and their order, with chance between equals. The sort values: distance to
// the search centre less the unit's radius, never below 0 (radius 0 without stats); the vitals fraction (health plus
// shield over their maxima), -1 for a unit of no maxima, the fixed-point division by zero, so it comes first lowest
// first; the health fraction, 0 for no maximum; engaged 1 or 0. With the primary key none the secondary decides. The
// sort is three-way and not stable, so equals keep an order set by the shuffled input: Fisher-Yates from the end on a
// xorshift seeded by one draw of the game's generator; a seed of 0 draws 0 each time, which moves the first unit last.
// A simple filter's `DistanceToSearchCenter` (1) and `DistanceToEffectSource` (2) are kept by name, any other key is
// none.

#include "Engine/Data/Targeting/UnitFilter.h"

#include "Engine/Components/Ai.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Vitals.h"
#include "Platform/Core/Log.h"
#include "Platform/Entities/World.h"

#include <optional>

namespace ZEVO::Engine::Data {
namespace {

template <typename Definition>
UnitFilter Convert(Definition filter)
{
    return {.PrimarySortKey = filter.PrimarySortKeys().Key(),
            .PrimarySortOrder = filter.PrimarySortKeys().Order(),
            .SecondarySortKey = filter.SecondarySortKeys().Key(),
            .SecondarySortOrder = filter.SecondarySortKeys().Order(),
            .Player = ToUnitFilterFlag(filter.Player()),
            .Ally = ToUnitFilterFlag(filter.Ally()),
            .Enemy = ToUnitFilterFlag(filter.Enemy()),
            .Neutral = ToUnitFilterFlag(filter.Neutral()),
            .Unit = ToUnitFilterFlag(filter.Unit()),
            .Missile = ToUnitFilterFlag(filter.Missile()),
            .Structure = ToUnitFilterFlag(filter.Structure()),
            .Air = ToUnitFilterFlag(filter.Air()),
            .Ground = ToUnitFilterFlag(filter.Ground()),
            .Invulnerable = ToUnitFilterFlag(filter.Invulerable()),
            .Alive = ToUnitFilterFlag(filter.Alive()),
            .Stealth = ToUnitFilterFlag(filter.Stealth())};
}

using SimpleSort = Views::SimpleSearchFilter::Types;

FilterSortMethod ToSearchFilterSortMethod(SimpleSort::FilterSortMethod key)
{
    switch (key) {
    case SimpleSort::FilterSortMethod::DistanceToSearchCenter:
        return FilterSortMethod::DistanceToSearchCenter;
    case SimpleSort::FilterSortMethod::DistanceToEffectSource:
        return FilterSortMethod::DistanceToEffectSource;
    default:
        return FilterSortMethod::None;
    }
}

FilterSortOrder ToSearchFilterSortOrder(SimpleSort::FilterSortOrder order)
{
    return order == SimpleSort::FilterSortOrder::HighestFirst ? FilterSortOrder::HighestFirst
                                                              : FilterSortOrder::LowestFirst;
}

/// A three-way quick sort of our own: where equal units end up is part of the game, and a library's sort may change.
struct Comparator {
    const UnitFilter& Filter;
    const World& Units;
    FVector2 SearchCenter;
    FVector2 EffectSourcePosition;

    /// Nothing for a key that names no value.
    std::optional<FP> KeyOf(Entity unit, FilterSortMethod key) const
    {
        const auto health = [&] { return Units.Get<UnitHealthComponent>(unit); };
        const auto vitals = [&] { return health().CurHealth + Units.Get<UnitShieldComponent>(unit).CurShield; };
        const auto maxVitals = [&] { return health().MaxHealth + Units.Get<UnitShieldComponent>(unit).MaxShield; };
        const auto distanceTo = [&](FVector2 point) {
            return FVector2::Distance(Units.Get<PositionComponent>(unit).xz(), point);
        };

        switch (key) {
        case FilterSortMethod::None:
            return FP::Zero;
        case FilterSortMethod::TargetPriority:
            return Units.Get<UnitStatsComponent>(unit).TargetPriority;
        case FilterSortMethod::RemainingPathDistance:
            return Units.Get<WaypointsMoveComponent>(unit).RemainingDistance();
        case FilterSortMethod::DistanceToSearchCenter: {
            const auto* const stats = Units.TryGet<UnitStatsComponent>(unit);
            return FMath::Max(distanceTo(SearchCenter) - (stats ? stats->Radius() : 0), 0);
        }
        case FilterSortMethod::DistanceToEffectSource:
            return distanceTo(EffectSourcePosition);
        case FilterSortMethod::HealthValue:
            return health().CurHealth;
        case FilterSortMethod::HealthMax:
            return health().MaxHealth;
        case FilterSortMethod::HealthFraction:
            return health().Fraction();
        case FilterSortMethod::Vitals:
            return vitals();
        case FilterSortMethod::VitalsMax:
            return maxVitals();
        case FilterSortMethod::VitalsFraction:
            return vitals() / maxVitals();
        case FilterSortMethod::Engaged:
            return Units.Get<TdBehaviorComponent>(unit).EngageStatus == EngageStatus::Engaged ? 1 : 0;
        case FilterSortMethod::UnitCost:
            return Units.Get<UnitValueComponent>(unit).UnitGoldCost;
        }
        return std::nullopt;
    }

    struct Keys {
        std::optional<FP> Primary, Secondary;
    };

    Keys KeysOf(Entity unit) const
    {
        return {KeyOf(unit, Filter.PrimarySortKey), KeyOf(unit, Filter.SecondarySortKey)};
    }

    /// -1 if `a` comes first. A key that names no value is logged at each comparison, and makes the two equal.
    static int CompareValue(std::optional<FP> a, std::optional<FP> b, FilterSortMethod key, FilterSortOrder order)
    {
        if (!a || !b) {
            Platform::Log::Error("Unhandled area search sort method <{}>.", Native::EnumName(key));
            return 0;
        }
        const int ascending = *a < *b ? -1 : *b < *a ? 1 : 0;
        return order == FilterSortOrder::LowestFirst ? ascending : -ascending;
    }

    bool Compare(const Keys& a, const Keys& b) const
    {
        const int primary = CompareValue(a.Primary, b.Primary, Filter.PrimarySortKey, Filter.PrimarySortOrder);
        if (primary != 0)
            return primary < 0;
        return Filter.SecondarySortKey != FilterSortMethod::None &&
               CompareValue(a.Secondary, b.Secondary, Filter.SecondarySortKey, Filter.SecondarySortOrder) < 0;
    }

    void Sort(std::span<Entity> units) const
    {
        while (units.size() > 1) {
            // Three ways around the middle unit: those equal to it are placed once and not sorted again.
            const Keys pivot = KeysOf(units[(units.size() - 1) / 2]);
            std::size_t before = 0;
            std::size_t after = units.size();
            for (std::size_t i = 0; i < after;) {
                const Keys keys = KeysOf(units[i]);
                if (Compare(keys, pivot))
                    std::swap(units[i++], units[before++]);
                else if (Compare(pivot, keys))
                    std::swap(units[i], units[--after]);
                else
                    ++i;
            }
            Sort(units.first(before));
            units = units.subspan(after);
        }
    }
};

} // namespace

UnitFilterFlag ToUnitFilterFlag(Views::SearchFilter::Types::Flag flag)
{
    const auto converted = static_cast<UnitFilterFlag>(flag);
    if (converted < UnitFilterFlag::Allowed || converted > UnitFilterFlag::Excluded)
        throw std::runtime_error("Unhandled flag type: " + Native::EnumName(flag));
    return converted;
}

UnitFilter ToUnitFilter(Views::SearchFilter filter)
{
    return Convert(filter);
}

UnitFilter ToUnitFilter(Views::WeaponSearchFilter filter)
{
    return Convert(filter);
}

UnitFilter ToUnitFilter(Views::SimpleSearchFilter filter)
{
    return {ToSearchFilterSortMethod(filter.PrimarySortKeys().Key()),
            ToSearchFilterSortOrder(filter.PrimarySortKeys().Order()),
            ToSearchFilterSortMethod(filter.SecondarySortKeys().Key()),
            ToSearchFilterSortOrder(filter.SecondarySortKeys().Order())};
}

bool UnitFilter::Includes(const UnitComponent& source, const UnitComponent& target,
                          const UnitStatsComponent& targetStats) const
{
    const bool samePlayer = source.PlayerId == target.PlayerId;
    const bool sameTeam = source.TeamId == target.TeamId;
    const UnitState& state = targetStats.UnitState;
    return targetStats.EntityState == EntityState::Normal && Passes(Player, samePlayer) &&
           Passes(Ally, sameTeam && !samePlayer) && Passes(Enemy, !sameTeam && target.TeamId != 0) &&
           Passes(Neutral, target.TeamId == 0) && Passes(Unit, target.UnitType() == UnitType::Unit) &&
           Passes(Missile, target.UnitType() == UnitType::Missile) &&
           Passes(Structure, target.UnitType() == UnitType::Structure) &&
           Passes(Invulnerable, state.Immortal.Count() != 0) && Passes(Alive, !state[UnitStateFlags::Dead]) &&
           Passes(Ground, state[UnitStateFlags::Ground]) && Passes(Air, state[UnitStateFlags::Air]) &&
           Passes(Stealth, state.Stealth.Count() != 0);
}

void UnitFilter::Sort(std::span<Entity> units, const World& world, const FVector& centre,
                      const FVector& effectSource) const
{
    Comparator{*this, world, centre.xz(), effectSource.xz()}.Sort(units);
}

void Shuffle(std::span<Entity> units, XorShift& random)
{
    for (auto count = static_cast<std::uint32_t>(units.size()); count > 0; --count)
        std::swap(units[random.NextBelow(count)], units[count - 1]);
}

void Shuffle(std::span<Entity> units, FRandom& random)
{
    XorShift own = XorShift::FromSeed(random.Next(0, FRandom::MaxRandomInt));
    Shuffle(units, own);
}

} // namespace ZEVO::Engine::Data
