#pragma once

// What scripts narrow a registration with (critical hits, definitions, abilities, weapons, behaviours), tested by their
// `Passes` in EventFilters.cpp. An empty filter lets every event pass.

#include "Engine/Scripting/Runtime/ScriptTypes.h"

namespace ZEVO::Engine::Simulation {
struct SimContext;
}

// What scripts narrow a registration with. An empty filter lets every event pass.
namespace ZEVO::Engine::Scripting {

/// A filter with a name or a team lets only existing full units pass.
bool PassFilter(const Simulation::SimContext& sim, Entity unit, const UnitFilter& filter);

struct CriticalFilter {
    bool critical_only = false;
    bool not_critical_only = false;

    /// Throws std::invalid_argument if both flags are set.
    bool Passes(bool isCritical) const;
    void Describe(Lua::Fields& fields);
};

constexpr std::size_t KeptText(const CriticalFilter&)
{
    return 0;
}

/// Picks definitions by their exact name and family.
struct DefinitionFilter {
    std::string name, family;
};

/// The bytes of script text that the filter keeps, for `TextBytesPerEntry` (LevelLimits.h).
inline std::size_t KeptText(const DefinitionFilter& filter)
{
    return filter.name.size() + filter.family.size();
}

struct AbilityFilter : DefinitionFilter {
    bool Passes(const Simulation::SimContext& sim, int abilityId) const;
    void Describe(Lua::Fields& fields);
};

struct WeaponFilter : DefinitionFilter {
    bool Passes(const Simulation::SimContext& sim, int weaponId) const;
    void Describe(Lua::Fields& fields);
};

struct BehaviorFilter : DefinitionFilter {
    bool Passes(const Simulation::SimContext& sim, int behaviorId) const;
    void Describe(Lua::Fields& fields);
};

} // namespace ZEVO::Engine::Scripting
