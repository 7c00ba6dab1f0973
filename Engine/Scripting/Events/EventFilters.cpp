// Decides whether an event passes a registration's filter, and what the filter says of itself in a log line; see
// EventFilters.h.
#include "Engine/Scripting/Events/EventFilters.h"

#include "Engine/Components/Unit.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Scripting {
namespace {

// Shared by the ability, weapon and behavior filters. Name and family must both match where they
// are given; an empty one asks for nothing. With the family set and the name empty, every item of
// that family passes.
template <typename Item>
bool Picks(const DefinitionFilter& filter, const GameData<Item>& catalogue, int id)
{
    // Comes before the lookup, so an empty filter accepts even an id that the catalogue does not
    // know. Once a name or family is set, such an id fails.
    if (filter.name.empty() && filter.family.empty())
        return true;
    const Item* const item = catalogue.Get(id);
    return item && (filter.name.empty() || filter.name == item->Name) &&
           (filter.family.empty() || item->Proto.Family() == filter.family);
}

} // namespace

bool PassFilter(const Simulation::SimContext& sim, Entity unit, const UnitFilter& filter)
{
    // Without conditions the unit is not looked at, so a null entity passes too.
    if (filter.name.empty() && !filter.team)
        return true;
    // Must come before the component is fetched, which needs an existing unit.
    if (!UnitExists(sim.World, unit))
        return false;
    const UnitComponent& identity = sim.World.Get<UnitComponent>(unit);
    // The name is turned into a type id and compared with that of the unit. A team that is set is
    // compared even if its number is 0.
    return (filter.name.empty() || sim.Data.UnitTypeData.IdOf(filter.name) == identity.TypeId()) &&
           (!filter.team || *filter.team == identity.TeamId);
}

bool CriticalFilter::Passes(bool isCritical) const
{
    // The contradiction shows when an event is tested, not when the filter is registered.
    // `ScriptingSystem::OnUnitDamage` catches the exception.
    if (critical_only && not_critical_only)
        throw std::invalid_argument("\"CriticalOnly\" and \"NotCriticalOnly\" cannot both be true in Critical Filter.");
    // With `critical_only` set, a critical hit gives !false and passes, while a normal hit gives
    // !true and fails. With neither flag, both pass.
    return isCritical ? !not_critical_only : !critical_only;
}

void CriticalFilter::Describe(Lua::Fields& fields)
{
    fields.Of("CriticalFilter")("critical_only", critical_only)("not_critical_only", not_critical_only);
}

bool AbilityFilter::Passes(const Simulation::SimContext& sim, int abilityId) const
{
    return Picks(*this, sim.Data.AbilityData, abilityId);
}

void AbilityFilter::Describe(Lua::Fields& fields)
{
    fields.Of("AbilityFilter")("name", name)("family", family);
}

bool WeaponFilter::Passes(const Simulation::SimContext& sim, int weaponId) const
{
    return Picks(*this, sim.Data.WeaponData, weaponId);
}

void WeaponFilter::Describe(Lua::Fields& fields)
{
    fields.Of("WeaponFilter")("name", name)("family", family);
}

bool BehaviorFilter::Passes(const Simulation::SimContext& sim, int behaviorId) const
{
    return Picks(*this, sim.Data.BehaviorData, behaviorId);
}

void BehaviorFilter::Describe(Lua::Fields& fields)
{
    fields.Of("BehaviorFilter")("name", name)("family", family);
}

} // namespace ZEVO::Engine::Scripting
