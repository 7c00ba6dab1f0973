// Script functions that read a unit (type, health, name, rally point, facing, whether it lives or moves) and find
// units; which units are found, and in what order, is decided in Engine/Simulation/Units/UnitQueries.cpp.
#include "Engine/Simulation/Units/UnitQueries.h"

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"

namespace ZEVO::Engine::Scripting {
namespace {

// Yields null when the unit resolves to no entity, so a caller has to test the pointer before use.
// The type is looked up by the type id the unit holds at this moment, and nothing is cached
// between calls.
const UnitInfo* TypeOf(ScriptingApi& side, const Unit& unit)
{
    const auto entity = Resolve(side, unit);
    return entity ? side.Sim.Data.UnitTypeData.Get(Read<UnitComponent>(side, entity).TypeId()) : nullptr;
}

// A unit that can't be resolved gives an empty string instead of an error, and GetUnitDisplayName
// relies on this for its last fallback.
std::string GetUnitType(ScriptingApi& side, const Unit& unit)
{
    const UnitInfo* type = TypeOf(side, unit);
    return type ? type->Name : "";
}

// Takes the name of a type, not a unit: the figure comes from the type's own health component, so
// a maximum that was changed on one unit doesn't show here. Use GetMaxHealth for a single unit.
double GetUnitTypeHealth(ScriptingApi& side, std::string_view unitType)
{
    return side.UnitTypeNamed(unitType).GetComponent<UnitHealthComponent>().MaxHealth.AsDouble();
}

std::string GetUnitDisplayName(ScriptingApi& side, const Unit& unit)
{
    const UnitInfo* type = TypeOf(side, unit);
    // The names are tried in order: display name, type name, empty string. A type whose display
    // name is empty therefore answers with its Name, and a missing unit, for which type is null,
    // falls through to GetUnitType and gets the empty string.
    return type && !type->Proto.DisplayName().Empty() ? type->Proto.DisplayName().ToString() : GetUnitType(side, unit);
}

// Returning a view is sound because each result is a string literal, which lives as long as the
// program. A result built at run time would need a std::string return type instead.
std::string_view GetUnitCategory(ScriptingApi& side, const Unit& unit)
{
    const auto entity = Resolve(side, unit);
    if (!entity)
        return "";
    const UnitType category = Read<UnitComponent>(side, entity).UnitType();
    // Whatever is neither a missile nor a structure is called "Unit", so a value added to UnitType
    // lands there until it gets its own branch. A missing unit has already left with the empty
    // string above.
    return category == UnitType::Missile ? "Missile" : category == UnitType::Structure ? "Structure" : "Unit";
}

// The result of ResolveOrReport goes into Read untested, here and in the next two functions, so
// Read has to accept an empty entity. The unit's own text fills the {0} of the message.
FP GetUnitBounty(ScriptingApi& side, const Unit& unit)
{
    return Read<UnitValueComponent>(side, ResolveOrReport(side, unit, "GetUnitBounty called on non-exist unit <{0}>"))
        .Bounty;
}

FP GetUnitTotalDamage(ScriptingApi& side, const Unit& unit)
{
    return Read<DamageStatsComponent>(side,
                                      ResolveOrReport(side, unit, "GetUnitTotalDamage called on non-exist unit <{0}>"))
        .Damage;
}

// The rally point is stored relative to the unit, so the unit's position is added to get a point
// in the world. With the unit at (10, 4) and a stored offset of (2, -1) the script gets (12, 3).
// The height is dropped from both.
Float2 GetUnitRallyPoint(ScriptingApi& side, const Unit& unit)
{
    const auto entity = ResolveOrReport(side, unit, "GetUnitRallyPoint called on non-exist unit <{0}>");
    return Float2::From(Read<RallyPointComponent>(side, entity).RallyPointLocalPosition.xz() +
                        Read<PositionComponent>(side, entity).xz());
}

// Keeps the horizontal part of the orientation and doesn't rescale it, so a script that needs a
// direction of length one has to normalise it. A missing unit is reported and gives a default
// Float2.
Float2 GetUnitFacing2D(ScriptingApi& side, const Unit& unit)
{
    const auto entity = ResolveOrReport(side, unit, "GetUnitFacing2D called on non-exist unit <{0}>");
    return entity ? Float2::From(Read<RotationComponent>(side, entity).GetWorldOrientation().xz()) : Float2();
}

bool UnitExists(ScriptingApi& side, const Unit& unit)
{
    const auto entity = Resolve(side, unit);
    // An entity in the Removing state can still be resolved but no longer counts as existing. The
    // entity is tested first, so its state is read only when there is one.
    return entity && Read<UnitStatsComponent>(side, entity).EntityState != EntityState::Removing;
}

/// A unit that still waits to be initialised counts.
bool UnitIsAlive(ScriptingApi& side, const Unit& unit)
{
    const auto entity = Resolve(side, unit);
    // This read comes before the entity is tested, so it relies on Read accepting an empty entity.
    // The test in the return then makes the answer false whatever was read.
    const auto stats = Read<UnitStatsComponent>(side, entity);
    return entity && (stats.EntityState == EntityState::Uninitialized || stats.Alive());
}

// A missing unit ends the call with an exception here, whereas UnitExists and UnitIsAlive answer
// false. IsUnitMoving thus receives only a resolved entity.
bool UnitIsMoving(ScriptingApi& side, const Unit& unit)
{
    return IsUnitMoving(side.Sim, ResolveOrThrow(side, unit, "UnitIsMoving called on non-exist unit {0}."));
}

// Turns a simulation search that takes one key into a script function. Find is fixed at compile
// time, so each registration gets a plain function of its own; Key has to be spelled out there
// because it can't be deduced when the function is merely named.
template <auto Find, typename Key>
std::vector<Unit> FindAll(ScriptingApi& side, Key key)
{
    return ToUnits(Find(side.Sim, key));
}

Unit FindUnitAtPosition(ScriptingApi& side, std::string_view name, float x, float z)
{
    return {FindUnitAtPositionByName(side.Sim, name, x, z)};
}

// FindAll can't serve here, since this search takes a third argument. The Simulation qualifier is
// needed: the bare name would find this function itself.
std::vector<Unit> FindUnitsByPlayerId(ScriptingApi& side, int playerId)
{
    return ToUnits(Simulation::FindUnitsByPlayerId(side.Sim, playerId, false));
}

} // namespace

void DeclareUnitQueries(Api api)
{
    api.Add("GetUnitType", GetUnitType, {"unit"}).Editor("Unit", "Get Unit Type", "Type of %1");
    api.Add("GetUnitTypeHealth", GetUnitTypeHealth, {Arg("unitType", TriggerDataType::Unit)})
        .Editor("Unit", "Get Unit Health", "Health of unit type %1");
    api.Add("GetUnitDisplayName", GetUnitDisplayName, {"unit"})
        .Editor("Unit", "Get Unit Display Name", "Display name of %1");
    api.Add("GetUnitCategory", GetUnitCategory, {"unit"}).Editor("Unit", "Get Unit Category", "Category of %1");
    // Plain field reads need no function of their own: ReadField is given the component and the
    // member to read.
    api.Add("GetUnitPlayerId", ReadField<UnitComponent, &UnitComponent::PlayerId>, {"unit"})
        .Editor("Player", "Get Unit Player Id", "Player of %1");
    api.Add("GetUnitTeamId", ReadField<UnitComponent, &UnitComponent::TeamId>, {"unit"})
        .Editor("Player", "Get Unit Team Id", "Team id of %1");
    api.Add("GetUnitWaypointNodeIndex", ReadField<WaypointsMoveComponent, &WaypointsMoveComponent::WaypointsNodeIndex>,
            {"unit"})
        .Doc("Unit")
        .HideInWiki();
    api.Add("GetUnitBounty", GetUnitBounty, {"unit"}).Editor("Unit", "Get Unit Bounty", "Bounty of %1");
    api.Add("GetUnitTotalDamage", GetUnitTotalDamage, {"unit"})
        .Editor("Unit", "Get Unit Total Damage", "Total damage of %1");
    api.Add("GetUnitRallyPoint", GetUnitRallyPoint, {"unit"})
        .Editor("Unit", "Get Unit Rally Position", "Rally point of %1")
        .HideInWiki();
    api.Add("GetUnitFacing2D", GetUnitFacing2D, {"unit"}).Editor("Unit", "Get Unit Facing", "Facing of %1");
    api.Add("UnitExists", UnitExists, {"unit"}).Editor("Unit", "Unit Exists", "%1 exists");
    api.Add("UnitIsAlive", UnitIsAlive, {"unit"}).Editor("Unit", "Unit Is Alive", "%1 is alive");
    api.Add("UnitIsMoving", UnitIsMoving, {"unit"}).Editor("Unit", "Unit Is Moving", "%1 is moving");

    // The search yields a single result, which is wrapped as a Unit; FindUnits below takes the
    // same name and returns a list.
    api.Add("FindUnit", [](ScriptingApi& side, std::string_view name) { return Unit{FindUnitByName(side.Sim, name)}; },
            {"name"})
        .Editor("Unit", "Find Unit", "Find unit named %1");
    api.Add("FindUnits", FindAll<Simulation::FindUnitsByName, std::string_view>, {"name"}).Doc("Unit");
    api.Add("FindUnitAtPosition", FindUnitAtPosition, {"name", "x", "z"})
        .Editor("Unit", "Find Unit At Position", "Find unit named %1 at (%2, %3)");
    api.Add("FindUnitsByPlayerId", FindUnitsByPlayerId, {"playerId"}).Doc("Unit");
    api.Add("FindUnitsByTeamId", FindAll<Simulation::FindUnitsByTeamId, int>, {"teamId"}).Doc("Unit");
    api.Add("FindSimpleUnitsByName", FindAll<Simulation::FindSimpleUnitsByName, std::string_view>, {"name"})
        .Doc("Unit");
    api.Add("FindSimpleUnitsByPlayerId", FindAll<Simulation::FindSimpleUnitsByPlayerId, int>, {"playerId"}).Doc("Unit");
}

} // namespace ZEVO::Engine::Scripting
