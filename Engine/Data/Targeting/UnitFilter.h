#pragma once

// A search keeps the candidates that a filter includes, shuffles them and sorts them, so that the frame's random state
// and not the spatial grid decides between equals.

#include "Engine/Common/XorShift.h"
#include "Engine/Components/Unit.h"
#include "Engine/Definitions/search_filter.view.h"

#include <span>

namespace ZEVO::Engine::Data {

using FilterSortMethod = Views::SearchFilter::Types::FilterSortMethod;
using FilterSortOrder = Views::SearchFilter::Types::FilterSortOrder;

enum class UnitFilterFlag : std::int32_t { Allowed, Required, Excluded };

/// Throws on a number that is no flag.
UnitFilterFlag ToUnitFilterFlag(Views::SearchFilter::Types::Flag flag);

inline bool Passes(UnitFilterFlag flag, bool property)
{
    return flag != (property ? UnitFilterFlag::Excluded : UnitFilterFlag::Required);
}

struct UnitFilter {
    FilterSortMethod PrimarySortKey{};
    FilterSortOrder PrimarySortOrder{};
    FilterSortMethod SecondarySortKey{};
    FilterSortOrder SecondarySortOrder{};

    /// An ally is another player of the same team. Team 0 is neutral, and nobody's enemy.
    UnitFilterFlag Player{}, Ally{}, Enemy{}, Neutral{};
    UnitFilterFlag Unit{}, Missile{}, Structure{};
    UnitFilterFlag Air{}, Ground{}, Invulnerable{}, Alive{}, Stealth{};

    /// A unit that is not yet set up, or is being removed, is never included.
    bool Includes(const UnitComponent& source, const UnitComponent& target,
                  const UnitStatsComponent& targetStats) const;

    /// The units must have the components that the keys read; the two distance keys need only a position.
    void Sort(std::span<Entity> units, const World& world, const FVector& centre, const FVector& effectSource) const;
};

UnitFilter ToUnitFilter(Views::SearchFilter filter);
UnitFilter ToUnitFilter(Views::WeaponSearchFilter filter);
/// Takes only the sort keys: a search among simple units applies the flags itself.
UnitFilter ToUnitFilter(Views::SimpleSearchFilter filter);

/// Takes one draw for each unit.
void Shuffle(std::span<Entity> units, XorShift& random);
/// Takes one draw in all, even for no units.
void Shuffle(std::span<Entity> units, FRandom& random);

} // namespace ZEVO::Engine::Data
