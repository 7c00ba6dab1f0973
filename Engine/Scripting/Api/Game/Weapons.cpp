// Script functions that read a unit's weapons and change their modifiers.
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Combat/WeaponSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {
namespace {

/// Reports why there is none.
const WeaponBufferElement* FindWeapon(ScriptingApi& side, const Unit& unit, std::string_view weaponName,
                                      std::string_view function)
{
    // Missing units and missing weapons are told apart: ResolveFor gets the function's name for
    // the first, and the error below covers a unit that exists but lacks the weapon.
    const auto entity = ResolveFor(side, unit, function);
    if (!entity)
        return nullptr;
    // The weapon's name is turned into an id first, because the unit's buffer stores only ids. The
    // callers read what they need from the result at once and don't keep the pointer.
    const auto* weapon = ElementOf(side, *entity, &WeaponBufferElement::Id, side.WeaponNamed(weaponName).Id);
    if (!weapon)
        side.ReportError(fmt::format("{} error: Unit <{}> does not have weapon <{}> attached.", function,
                                     unit.ToString(), Platform::Log::Name(weaponName)));
    return weapon;
}

// The lambda only fills the list; what a script gets for a missing unit is up to ListOrZero. Names
// come in the order of the unit's buffer, and disabled weapons are listed too, so use
// IsUnitWeaponEnabled to tell them apart.
Lua::Value GetUnitWeaponList(ScriptingApi& side, const Unit& unit)
{
    return ListOrZero<std::string>(side, unit, "GetUnitWeaponList", [&](Entity entity, auto& list) {
        for (const WeaponBufferElement& weapon : side.Sim.World.Buffer<WeaponBufferElement>(entity))
            list.emplace_back(side.Sim.Data.WeaponData.GetWeaponName(weapon.Id));
    });
}

bool IsUnitWeaponEnabled(ScriptingApi& side, const Unit& unit, std::string_view weaponName)
{
    const auto* weapon = FindWeapon(side, unit, weaponName, "IsUnitWeaponEnabled");
    // False can mean a disabled weapon, a weapon the unit doesn't have or a missing unit.
    return weapon && weapon->Enabled;
}

// Converts the engine's modifier into the form scripts use. If no weapon is found, the script
// still gets a default modifier instead of nil, so its following calculation can go on. The next
// two functions do the same for other modifiers.
BehaviorModifier GetUnitWeaponDamageModifier(ScriptingApi& side, const Unit& unit, std::string_view weaponName)
{
    const auto* weapon = FindWeapon(side, unit, weaponName, "GetUnitWeaponDamageModifier");
    return weapon ? BehaviorModifier::From(weapon->WeaponModifiers.WeaponDamageModifier) : BehaviorModifier();
}

BehaviorModifier GetUnitWeaponCriticalChanceModifier(ScriptingApi& side, const Unit& unit, std::string_view weaponName)
{
    const auto* weapon = FindWeapon(side, unit, weaponName, "GetUnitWeaponCriticalChanceModifier");
    return weapon ? BehaviorModifier::From(weapon->WeaponModifiers.CriticalChanceModifier) : BehaviorModifier();
}

BehaviorModifier GetUnitWeaponAttackSpeedModifier(ScriptingApi& side, const Unit& unit, std::string_view weaponName)
{
    const auto* weapon = FindWeapon(side, unit, weaponName, "GetUnitWeaponAttackSpeedModifier");
    return weapon ? BehaviorModifier::From(weapon->WeaponModifiers.AttackSpeedModifier) : BehaviorModifier();
}

// Converts back and lets the engine's own modifier do the arithmetic, so a script needn't repeat
// its rules. Applying the result of GetUnitWeaponCriticalChanceModifier to
// GetUnitWeaponCriticalChance gives the chance for one unit.
FP ApplyModifier(const BehaviorModifier& modifier, FP value)
{
    return modifier.ToEngineModifier().Apply(value);
}

// Reads the weapon's data, not a unit's weapon, so it is the base value before any unit's
// modifiers.
FP GetUnitWeaponCriticalChance(ScriptingApi& side, std::string_view weaponName)
{
    return side.WeaponNamed(weaponName).CriticalChance;
}

/// The base to which a unit's attack speed modifier applies.
float GetUnitWeaponAttackSpeed(ScriptingApi& side, std::string_view weaponName)
{
    // Called only for the lookup itself, so that the name is treated as in the other weapon
    // functions; the result isn't needed.
    side.WeaponNamed(weaponName);
    // The same for every weapon, so applying a unit's modifier to it yields a factor relative to
    // normal speed.
    return 1;
}

// Change is a pointer to one of WeaponSystem's member functions, which lets adding and removing
// share this code. It works on a type id, not on a single unit. Both names are looked up before
// the change is made, the unit type first.
template <auto Change>
void ChangeUnitType(ScriptingApi& side, std::string_view unitType, std::string_view weaponName)
{
    const int typeId = side.UnitTypeNamed(unitType).Id;
    (*side.Sim.Weapons.*Change)(typeId, side.WeaponNamed(weaponName).Id);
}

} // namespace

void DeclareWeapons(Api api)
{
    api.Add("GetUnitWeaponList", GetUnitWeaponList, {"unit"}).Doc("Unit");
    api.Add("IsUnitWeaponEnabled", IsUnitWeaponEnabled, {"unit", Arg("weaponName", TriggerDataType::Weapon)})
        .Doc("Weapon");
    api.Add("GetUnitWeaponDamageModifier", GetUnitWeaponDamageModifier,
            {"unit", Arg("weaponName", TriggerDataType::Weapon)})
        .Doc("Weapon");
    api.Add("GetUnitWeaponCriticalChanceModifier", GetUnitWeaponCriticalChanceModifier,
            {"unit", Arg("weaponName", TriggerDataType::Weapon)})
        .Doc("Weapon");
    api.Add("GetUnitWeaponAttackSpeedModifier", GetUnitWeaponAttackSpeedModifier,
            {"unit", Arg("weaponName", TriggerDataType::Weapon)})
        .Doc("Weapon");
    api.Add("ApplyModifier", ApplyModifier, {"modifier", "value"}).Doc("General");
    api.Add("GetUnitWeaponCriticalChance", GetUnitWeaponCriticalChance, {Arg("weaponName", TriggerDataType::Weapon)})
        .Doc("Weapon");
    api.Add("GetUnitWeaponAttackSpeed", GetUnitWeaponAttackSpeed, {Arg("weaponName", TriggerDataType::Weapon)})
        .Doc("Weapon");
    // Registered with the unit type before the weapon, as ChangeUnitType expects, while the
    // editor's sentence names the weapon (%2) first. Both are strings, so an exchanged order
    // wouldn't be caught by the compiler.
    api.Add("AddUnitWeapon", ChangeUnitType<&Simulation::WeaponSystem::AddUnitWeapon>,
            {Arg("unitType", TriggerDataType::Unit), Arg("weaponName", TriggerDataType::Weapon)})
        .Editor("Weapon", "Add Weapon to Unit", "Add weapon %2 to unit %1");
    api.Add("RemoveUnitWeapon", ChangeUnitType<&Simulation::WeaponSystem::RemoveUnitWeapon>,
            {Arg("unitType", TriggerDataType::Unit), Arg("weaponName", TriggerDataType::Weapon)})
        .Editor("Weapon", "Remove Weapon from Unit", "Remove weapon %2 from unit %1");
}

} // namespace ZEVO::Engine::Scripting
