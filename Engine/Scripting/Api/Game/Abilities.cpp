// Script functions that read and change a unit's abilities, their cooldowns and charges, and cast them. The targeting
// mode's refusals are decided here (`EnterTargetingMode`); whether a cast may start is decided in
// Engine/Simulation/Combat/Abilities.cpp (`TryStartAbilityInternal`), its cost in AbilityCosts.cpp, and cooldown and
// charge changes in AbilityChanges.cpp (`TryModifyAbilityCooldown`, `SetCharge`).
#include "Engine/Simulation/Combat/Abilities.h"

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Combat/AbilityChanges.h"
#include "Engine/Simulation/Combat/AbilitySystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {
namespace {

// What `GetAbilityCost` returns to a script. The strings in `Describe` are the field names that
// Lua sees, so renaming a member leaves scripts alone, while changing a string breaks those that
// read it.
struct AbilityCost {
    float health = 0, mana = 0, gold = 0;

    void Describe(Lua::Fields& fields) { fields.Of("AbilityCost")("health", health)("mana", mana)("gold", gold); }
};

// Both texts are filled with the same three values in order: function, unit, ability. Another text
// passed to `FindAbility` as `lacking` has to take them in that order.
constexpr std::string_view NothingToRead = "{} error: Unit <{}> does not have ability <{}> attached.";
constexpr std::string_view NothingToSet = "{} error: unit {} does not have ability <{}> attached.";

/// Reports why there is none.
const AbilityBufferElement* FindAbility(ScriptingApi& side, const Unit& unit, std::string_view abilityName,
                                        std::string_view function, std::string_view lacking = NothingToRead)
{
    // `ResolveFor` is given the function's name for its own report, so an unresolved unit returns
    // from here without a second message.
    const auto entity = ResolveFor(side, unit, function);
    if (!entity)
        return nullptr;
    // The result points into the unit's ability buffer, so callers use it at once and do not keep
    // it.
    const auto* ability = ElementOf(side, *entity, &AbilityBufferElement::Id, side.AbilityNamed(abilityName).Id);
    // The text is a parameter and not a constant, so fmt cannot check it at compile time and needs
    // `fmt::runtime`.
    if (!ability)
        side.ReportError(
            fmt::format(fmt::runtime(lacking), function, unit.ToString(), Platform::Log::Name(abilityName)));
    return ability;
}

// The elements are turned into names through `InfoOf`, and the list follows the order of the
// buffer.
Lua::Value GetUnitAbilityList(ScriptingApi& side, const Unit& unit)
{
    return ListOrZero<std::string>(side, unit, "GetUnitAbilityList", [&](Entity entity, auto& list) {
        for (const AbilityBufferElement& ability : side.Sim.World.Buffer<AbilityBufferElement>(entity))
            list.push_back(InfoOf(side.Sim, ability).Name);
    });
}

// False has three sources: a unit that does not resolve, an ability the unit lacks, and one that
// is not enabled. The first two also leave a reported error.
bool IsUnitAbilityEnabled(ScriptingApi& side, const Unit& unit, std::string_view abilityName)
{
    const auto* ability = FindAbility(side, unit, abilityName, "IsUnitAbilityEnabled");
    return ability && ability->Enabled;
}

// Falls back to `FP()` when nothing is found; the reported error is what tells that apart from a
// real reading.
FP GetUnitAbilityCooldown(ScriptingApi& side, const Unit& unit, std::string_view abilityName)
{
    const auto* ability = FindAbility(side, unit, abilityName, "GetUnitAbilityCooldown");
    return ability ? ability->Cooldown : FP();
}

// Zero stands both for an ability without charges and for one that was not found; the latter also
// leaves a reported error.
int GetUnitAbilityCurrentCharge(ScriptingApi& side, const Unit& unit, std::string_view abilityName)
{
    const auto* ability = FindAbility(side, unit, abilityName, "GetUnitAbilityCurrentCharge");
    return ability ? ability->CurrentCharge : 0;
}

// Reads the ability's own data by name, so no unit is needed. The costs are converted to float for
// the script.
AbilityCost GetAbilityCost(ScriptingApi& side, std::string_view abilityName)
{
    const AbilityInfo& ability = side.AbilityNamed(abilityName);
    return {static_cast<float>(ability.HealthCost), static_cast<float>(ability.ManaCost),
            static_cast<float>(ability.GoldCost)};
}

// Uses `ElementOf` and not `FindAbility`, since a missing ability is a valid answer here and not
// an error to report. A unit that does not exist throws, so false means that the unit is there
// without the ability.
bool UnitHasAbility(ScriptingApi& side, const Unit& unit, std::string_view abilityName)
{
    const Entity entity = ResolveOrThrow(side, unit, "Script: UnitHasAbility error: unit <{0}> does not exist.");
    return ElementOf(side, entity, &AbilityBufferElement::Id, side.AbilityNamed(abilityName).Id) != nullptr;
}

// Asks the unit type's dynamic data and not a unit on the map. A type without an entry there gives
// false. Both names are looked up before the answer is formed.
bool UnitTypeHasAbility(ScriptingApi& side, std::string_view unitType, std::string_view abilityName)
{
    const DynamicUnitInfo* type = side.Sim.Data.UnitTypeData.DynamicData.Find(side.UnitTypeNamed(unitType).Id);
    const int id = side.AbilityNamed(abilityName).Id;
    return type && std::ranges::count(type->AbilityList, id) > 0;
}

// `FindAbility` has just resolved the unit, so its `UnsafeEntity` can be used directly. If nothing
// was found, the error is already reported and no cooldown changes.
void SetUnitAbilityCooldown(ScriptingApi& side, const Unit& unit, std::string_view abilityName, FP seconds)
{
    if (const auto* ability = FindAbility(side, unit, abilityName, "SetUnitAbilityCooldown", NothingToSet))
        TryModifyAbilityCooldown(side.Sim, ability->Id, unit.UnsafeEntity, Views::ValueType::Value, seconds);
}

// What scripts call the max cooldown is the ability's period in the simulation, hence the
// different function. The checks are those of `SetUnitAbilityCooldown`.
void SetUnitAbilityMaxCooldown(ScriptingApi& side, const Unit& unit, std::string_view abilityName, FP seconds)
{
    if (const auto* ability = FindAbility(side, unit, abilityName, "SetUnitAbilityMaxCooldown", NothingToSet))
        TryModifyAbilityPeriod(side.Sim, ability->Id, unit.UnsafeEntity, seconds);
}

// Goes through the shared `OnUnit` helper without `FindAbility`, so the `NothingToSet` message is
// not used here. The ability's name is looked up while the arguments are built, before the helper
// runs.
void SetAbilityCurrentCharge(ScriptingApi& side, const Unit& unit, std::string_view abilityName, int chargeCount,
                             bool clampChargeCount)
{
    OnUnit<Simulation::SetAbilityCurrentCharge>(side, unit, side.AbilityNamed(abilityName).Id, chargeCount,
                                                clampChargeCount);
}

void CancelAbilities(ScriptingApi& side, const Unit& unit)
{
    // The qualified name picks the simulation's function out from this one, which has the same
    // name.
    if (const auto entity = ResolveFor(side, unit, "CancelAbilities"))
        Simulation::CancelAbilities(side.Sim, *entity, false);
}

// Serves both AddUnitAbility and RemoveUnitAbility. Change points to a member of AbilitySystem,
// and `Abilities` is itself a pointer, hence the dereference before `.*`. The change is made by
// the ids of a unit type and an ability, with no single unit involved.
template <auto Change>
void ChangeUnitType(ScriptingApi& side, std::string_view unitType, std::string_view abilityName)
{
    const int typeId = side.UnitTypeNamed(unitType).Id;
    (*side.Sim.Abilities.*Change)(typeId, side.AbilityNamed(abilityName).Id);
}

// The last step of both casts. Either branch enqueues: `immediate` enqueues the start itself,
// otherwise a command to start is enqueued. A caster that does not resolve ends the call with no
// message from here.
void Cast(ScriptingApi& side, const AbilityInfo& ability, const Unit& caster, const Target& target, bool immediate)
{
    const auto entity = Resolve(side, caster);
    if (entity && immediate)
        EnqueueStartAbility(side.Sim, ability.Id, *entity, target);
    else if (entity)
        EnqueueStartAbilityCmd(side.Sim, ability.Id, *entity, target, false);
}

// Both units have to resolve before the ability's name is looked up, so with either one gone the
// call does nothing, whatever the name. The check is also what lets the target's `UnsafeEntity` be
// used; `Cast` resolves the caster once more for itself.
void CastAbilityAtUnit(ScriptingApi& side, std::string_view abilityName, const Unit& caster, const Unit& target,
                       bool immediate)
{
    if (Resolve(side, caster) && Resolve(side, target))
        Cast(side, side.AbilityNamed(abilityName), caster, Target::FromEntity(target.UnsafeEntity), immediate);
}

// The name is looked up before `Cast` checks the caster, the reverse of `CastAbilityAtUnit`.
// `Ground` makes the location from x and z, so scripts give no height.
void CastAbilityAtPosition(ScriptingApi& side, std::string_view abilityName, const Unit& caster, FP x, FP z,
                           bool immediate)
{
    Cast(side, side.AbilityNamed(abilityName), caster, Target::FromLocation(Ground(x, z)), immediate);
}

// Applies the effect directly instead of enqueueing a start, and makes no check of readiness or
// cost here. Caster and target must both resolve.
void CastAbilityEffect(ScriptingApi& side, std::string_view abilityName, const Unit& caster, const Unit& target)
{
    if (Resolve(side, caster) && Resolve(side, target))
        ApplyAbilityEffect(side.Sim, side.AbilityNamed(abilityName), caster.UnsafeEntity,
                           Target::FromEntity(target.UnsafeEntity));
}

// There is no target unit to check, so the caster alone decides whether the effect is applied. The
// name is looked up even if the caster is gone.
void CastAbilityEffectAtPosition(ScriptingApi& side, std::string_view abilityName, const Unit& caster, FP x, FP z)
{
    const AbilityInfo& ability = side.AbilityNamed(abilityName);
    if (const auto entity = Resolve(side, caster))
        ApplyAbilityEffect(side.Sim, ability, *entity, Target::FromLocation(Ground(x, z)));
}

// Refusals come in a fixed order and the first one ends the call: readiness, then cost. If the
// ability is not ready and the mana is also too low, the player is told just that it is not ready.
void EnterTargetingMode(ScriptingApi& side, const Unit& unit, std::string_view abilityName)
{
    const AbilityInfo& ability = side.AbilityNamed(abilityName);
    const auto entity = ResolveOrReport(side, unit, "EnterTargetingMode error: non-existing unit {0}");
    if (!entity)
        return;
    ScriptHud& hud = HudOf(side);
    if (!AbilityIsReady(side.Sim, ability.Id, *entity))
        return hud.ShowNotification(hud.Translate("ui/ingame/spell_is_not_ready"));

    using Simulation::CheckAbilityResult;
    // Mana and gold have texts of their own. Other failures end in the default, so a result added
    // later still refuses and does not go on to the activation below.
    switch (CheckAbilityCost(side.Sim, ability.Id, *entity)) {
    case CheckAbilityResult::Success:
        break;
    case CheckAbilityResult::NotEnoughMana:
        return hud.ShowNotification(hud.Translate("ui/ingame/not_enough_mana"));
    case CheckAbilityResult::NotEnoughGold:
        return hud.ShowNotification(hud.Translate("ui/ingame/need_gear"));
    default:
        return hud.ShowNotification("Not enough cost");
    }
    // An ability of another type passes the checks and then ends here, with no mode entered and no
    // notification.
    if (ability.Type == Views::Ability::Types::AbilityType::Target)
        hud.ActivateAbilityForUnit(*entity, ability.Id);
}

} // namespace

void DeclareAbilities(Api api)
{
    // Declared ahead of `GetAbilityCost`, which returns it.
    api.AddType<AbilityCost>({.NeedCheck = true});

    api.Add("GetUnitAbilityList", GetUnitAbilityList, {"unit"}).Doc("Unit");
    // Sentences here count the arguments from the first, with none left out: %1 is the unit and %2
    // the ability, in whatever order the text uses them.
    api.Add("IsUnitAbilityEnabled", IsUnitAbilityEnabled, {"unit", Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Ability", "Is Unit Ability Enabled", "Is unit %1 ability %2 enabled");
    api.Add("GetUnitAbilityCooldown", GetUnitAbilityCooldown, {"unit", Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Ability", "Get Unit Ability Cooldown", "Ability %2 cooldown of %1");
    api.Add("GetAbilityCost", GetAbilityCost, {Arg("abilityName", TriggerDataType::Ability)}).Doc("Ability");
    api.Add("UnitHasAbility", UnitHasAbility, {"unit", Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Ability", "Unit Has Ability", "%1 has ability %2");
    api.Add("UnitTypeHasAbility", UnitTypeHasAbility,
            {Arg("unitType", TriggerDataType::Unit), Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Ability", "Unit Type Has Ability", "Unit %1 has ability %2");
    api.Add("GetUnitAbilityCurrentCharge", GetUnitAbilityCurrentCharge,
            {"unit", Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Ability", "Get Unit Current Ability Charge", "Ability %2 charge of %1");

    api.Add("SetUnitAbilityCooldown", SetUnitAbilityCooldown,
            {"unit", Arg("abilityName", TriggerDataType::Ability), "seconds"})
        .Editor("Ability", "Set Unit Ability Cooldown", "Set %1 ability %2 to %3");
    api.Add("SetUnitAbilityMaxCooldown", SetUnitAbilityMaxCooldown,
            {"unit", Arg("abilityName", TriggerDataType::Ability), "seconds"})
        .Editor("Ability", "Set Unit Ability Max Cooldown", "Set %1 ability %2 max cooldown to %3");
    api.Add("SetAbilityCurrentCharge", SetAbilityCurrentCharge,
            {"unit", Arg("abilityName", TriggerDataType::Ability), "chargeCount", "clampChargeCount"})
        .Editor("Ability", "Cast Ability Charge Count", "Set %1 ability %2 charage count to %3 (clamp = %4)");
    api.Add("CancelAbilities", CancelAbilities, {"unit"})
        .Editor("Ability", "Cancel All Casting Abilities", "Cancel all abilities of %1");
    // The first argument is the name of a unit type, where the functions above that start with
    // `unit` take a unit itself. Both entries bind the same template.
    api.Add("AddUnitAbility", ChangeUnitType<&Simulation::AbilitySystem::AddUnitAbility>,
            {Arg("unitType", TriggerDataType::Unit), Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Ability", "Add Ability to Unit", "Add ability %2 to unit %1");
    api.Add("RemoveUnitAbility", ChangeUnitType<&Simulation::AbilitySystem::RemoveUnitAbility>,
            {Arg("unitType", TriggerDataType::Unit), Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Ability", "Remove Ability from Unit", "Remove ability %2 from unit %1");

    // Without the last argument `immediate` is false, so the cast is enqueued as a command.
    api.Add("CastAbilityAtUnit", CastAbilityAtUnit,
            {Arg("abilityName", TriggerDataType::Ability), "caster", "target", Arg("immediate") = false})
        .Editor("Ability", "Cast Ability", "%2 cast ability %1 on %3 (immediate = %4)");
    api.Add("CastAbilityAtPosition", CastAbilityAtPosition,
            {Arg("abilityName", TriggerDataType::Ability), "caster", "x", "z", Arg("immediate") = false})
        .Editor("Ability", "Cast Ability At Position", "%2 cast abiilty %1 at (%3, %4) (immediate = %5)");
    // There is no `immediate` argument here, since the effect is applied without enqueueing.
    api.Add("CastAbilityEffect", CastAbilityEffect, {Arg("abilityName", TriggerDataType::Ability), "caster", "target"})
        .Editor("Ability", "Cast Ability Effect", "%2 cast ability effect %1 on %3");
    api.Add("CastAbilityEffectAtPosition", CastAbilityEffectAtPosition,
            {Arg("abilityName", TriggerDataType::Ability), "caster", "x", "z"})
        .Editor("Ability", "Cast Ability Effect At Position", "%2 cast abiilty effect %1 at (%3, %4)");
    api.Add("EnterTargetingMode", EnterTargetingMode, {"unit", Arg("abilityName", TriggerDataType::Ability)})
        .Editor("Ability", "Activate Ability", "Activate targeting ability %2 of %1")
        .Unrecorded();
    // Needs neither unit nor ability: the HUD is told to leave the mode, whichever ability started
    // it.
    api.Add("ExitTargetingMode", [](ScriptingApi& side) { HudOf(side).ExitTargetingMode(); })
        .Editor("Ability", "Deactivate Ability", "Deactivate targeting ability")
        .Unrecorded();
}

} // namespace ZEVO::Engine::Scripting
