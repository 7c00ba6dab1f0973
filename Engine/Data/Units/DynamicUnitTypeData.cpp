// The weapons and abilities that scripts give a unit type, or take from it, while its units are in play.

#include "Engine/Data/Units/DynamicUnitTypeData.h"

#include <utility>

namespace ZEVO::Engine::Data {

// The id is the index into `m_types`, and a slot stays empty until `Set` fills it. The range
// checks come first, so with five slots the ids -1 and 5 give null without a read. The pointer
// leads into the vector: a `Set` that grows it leaves the pointer dangling.
const DynamicUnitInfo* DynamicUnitTypeData::Find(int unitId) const
{
    return unitId >= 0 && unitId < std::ssize(m_types) && m_types[unitId] ? &*m_types[unitId] : nullptr;
}

void DynamicUnitTypeData::Set(int unitId, DynamicUnitInfo info)
{
    // Setting id 5 first makes six slots, and `Find` still gives null for 0 to 4. A negative id
    // skips the resize and makes `at` throw.
    if (unitId >= std::ssize(m_types))
        m_types.resize(unitId + 1);
    m_types.at(unitId) = std::move(info);
}

bool DynamicUnitTypeData::AddUnitAbility(int unitId, int abilityId)
{
    return Revise(unitId, [=](DynamicUnitInfo& info) { info.AbilityList.push_back(abilityId); });
}

bool DynamicUnitTypeData::AddUnitWeapon(int unitId, int weaponId)
{
    return Revise(unitId, [=](DynamicUnitInfo& info) { info.WeaponList.push_back(weaponId); });
}

bool DynamicUnitTypeData::RemoveUnitAbility(int unitId, int abilityId)
{
    return Revise(unitId, [=](DynamicUnitInfo& info) { std::erase(info.AbilityList, abilityId); });
}

bool DynamicUnitTypeData::RemoveUnitWeapon(int unitId, int weaponId)
{
    return Revise(unitId, [=](DynamicUnitInfo& info) { std::erase(info.WeaponList, weaponId); });
}

// The four edits above go through here, so none can change a list without raising the revision.
template <typename Change>
bool DynamicUnitTypeData::Revise(int unitId, Change change)
{
    if (!Find(unitId))
        return false;
    change(*m_types[unitId]);
    ++m_types[unitId]->Revision;
    return true;
}

} // namespace ZEVO::Engine::Data
