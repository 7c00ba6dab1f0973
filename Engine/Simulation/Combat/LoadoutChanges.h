#pragma once

// Scripts can give a unit type further weapons and abilities, or take some away, while its units are in play.

#include <algorithm>
#include <vector>

namespace ZEVO::Engine::Simulation {

struct LoadoutCommand {
    bool Add = false;
    /// A unit type.
    int UnitId = 0;
    /// A weapon or an ability.
    int Id = 0;
};

/// Stands for a unit type's id.
inline constexpr int EveryUnitType = -1;

/// Brings a unit's weapons or abilities in line with its type's `ids`. Those that stay keep their state and order.
template <typename Elements, typename Dropped, typename Make>
void MatchLoadout(Elements& elements, const std::vector<int>& ids, Dropped dropped, Make make)
{
    std::erase_if(elements, [&](const auto& element) {
        const bool gone = std::ranges::count(ids, element.Id) == 0;
        if (gone)
            dropped(element);
        return gone;
    });
    for (const int id : ids) {
        if (std::ranges::count(elements, id, &Elements::value_type::Id) == 0)
            elements.push_back(make(id));
    }
}

} // namespace ZEVO::Engine::Simulation
