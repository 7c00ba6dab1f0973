#pragma once

// The weapons and abilities that scripts give a unit type in play (`DynamicUnitTypeData`).

#include <optional>
#include <vector>

namespace ZEVO::Engine::Data {

/// The ids that new units of a type receive.
struct DynamicUnitInfo {
    /// Grows with every change. A unit remembers the revision that it was last brought up to.
    int Revision = 0;
    std::vector<int> WeaponList;
    std::vector<int> AbilityList;
    std::vector<int> BehaviorList;
};

/// What scripts may change about unit types during a game. Each change is false, and does nothing, for a type that
/// the level does not use.
class DynamicUnitTypeData {
public:
    /// Null for a type that the level does not use. Copy a list before a walk during which scripts can run.
    const DynamicUnitInfo* Find(int unitId) const;
    void Set(int unitId, DynamicUnitInfo info);

    bool AddUnitAbility(int unitId, int abilityId);
    bool AddUnitWeapon(int unitId, int weaponId);

    /// These remove every occurrence, and count as a change even if there is none.
    bool RemoveUnitAbility(int unitId, int abilityId);
    bool RemoveUnitWeapon(int unitId, int weaponId);

private:
    template <typename Change>
    bool Revise(int unitId, Change change);

    std::vector<std::optional<DynamicUnitInfo>> m_types;
};

} // namespace ZEVO::Engine::Data
