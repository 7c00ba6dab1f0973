// Script functions that make, kill and remove units; the simulation's `RequireRoomForUnit`
// (Engine/Simulation/Units/UnitCreation.cpp) holds the unit limit.
#include "Engine/Simulation/Units/UnitCreation.h"

#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Effects/Death.h"

namespace ZEVO::Engine::Scripting {
namespace {

/// A quaternion.
struct Rotation {
    FP x, y, z, w;

    // These are the type name and the field names that the Lua side knows, so renaming one changes
    // what scripts must write.
    void Describe(Lua::Fields& fields) { fields.Of("FQuaternion")("x", x)("y", y)("z", z)("w", w); }
};

// Scripts give the team before the player, while the simulation takes the player first. Both are
// plain integers, so the compiler would not notice a swap here.
Unit CreateUnit(ScriptingApi& side, int teamId, int playerId, std::string_view unitType, FP x, FP z, FP dx, FP dz)
{
    return {Simulation::CreateUnit(side.Sim, side.UnitTypeNamed(unitType).Name, playerId, teamId, Ground(x, z),
                                   Facing(dx, dz))};
}

// The spawn is queued as an action, where `CreateUnit` calls the simulation's creation directly.
// The rotation goes on as the script gave it, with no normalizing here.
Unit CreateUnitWithRotation(ScriptingApi& side, int teamId, int playerId, std::string_view unitType, FP x, FP z,
                            Rotation rotation)
{
    const UnitComponent identity = UnitIdentity(side.Sim, side.UnitTypeNamed(unitType).Id, playerId, teamId);
    return {EnqueueSpawnUnitAction(side.Sim, identity, {x, z}, {rotation.x, rotation.y, rotation.z, rotation.w})};
}

// Turns the direction (dx, dz) into a quaternion and shares the queued path of
// `CreateUnitWithRotation`. An empty type name is refused first, with a message that names this
// function.
Unit CreateUnitAsync(ScriptingApi& side, int teamId, int playerId, std::string_view unitType, FP x, FP z, FP dx, FP dz)
{
    if (unitType.empty())
        throw std::invalid_argument("Script: CreateUnitAsync called with invalid unit name.");
    const FQuaternion facing = Facing(dx, dz);
    return CreateUnitWithRotation(side, teamId, playerId, unitType, x, z, {facing.x, facing.y, facing.z, facing.w});
}

std::optional<Entity> ResolveParent(ScriptingApi& side, const Unit& parent)
{
    return ResolveOrReport(side, parent, "Script: Invalid parent <{0}>.");
}

// The type is looked up before the parent. A parent that does not resolve is reported and gives an
// empty `Unit`, so the script goes on instead of stopping at an exception.
Unit CreateChildUnit(ScriptingApi& side, const Unit& parent, std::string_view unitType, FP x, FP z, FP dx, FP dz)
{
    const UnitInfo& type = side.UnitTypeNamed(unitType);
    const auto entity = ResolveParent(side, parent);
    return entity ? Unit{Simulation::CreateChildUnit(side.Sim, *entity, type.Name, Ground(x, z), Facing(dx, dz))}
                  : Unit();
}

Unit CreateChildUnitAsync(ScriptingApi& side, const Unit& parent, std::string_view unitType, FP x, FP z)
{
    const UnitInfo& type = side.UnitTypeNamed(unitType);
    const auto entity = ResolveParent(side, parent);
    if (!entity)
        return {};
    // The child takes its owner from the parent as it is at this call: a parent of player 3 in
    // team 1 queues a child for player 3 in team 1. The read needs the check above, since it uses
    // the resolved entity.
    const auto owner = Read<UnitComponent>(side, entity);
    return {EnqueueSpawnChildUnitAction(side.Sim, *entity,
                                        UnitIdentity(side.Sim, type.Id, owner.PlayerId, owner.TeamId), {x, z})};
}

// The unit stands as caster, source and target of its own death, so no other unit is named as the
// killer. A unit that does not resolve is passed over.
void KillUnit(ScriptingApi& side, const Unit& unit)
{
    if (const auto entity = Resolve(side, unit)) {
        const EffectCaster caster = EffectCaster::OtherCaster(*entity, side.Sim.World);
        ApplyDeath(side.Sim, caster, EffectSource::UnitEffectSource(*entity, side.Sim.World),
                   Target::FromEntity(*entity));
    }
}

// Goes straight to `ApplyRemove`, without the caster and source that `KillUnit` hands to
// `ApplyDeath`.
void RemoveUnit(ScriptingApi& side, const Unit& unit)
{
    if (const auto entity = Resolve(side, unit))
        ApplyRemove(side.Sim, *entity, false);
}

} // namespace

void DeclareUnitCreation(Api api)
{
    // Makes nothing in the world: it wraps the filter in a `Unit` whose other fields keep their
    // defaults, so that a filter can be passed where a function takes a unit.
    api.Add("CreateUnitFilter", [](const UnitFilter& filter) { return Unit{.filter = filter}; }, {"filter"})
        .Editor("Unit", "Create Unit Filter", "Create unit filter of %1");
    // With dx and dz left out the unit faces (0, 1), along positive z.
    api.Add("CreateUnit", CreateUnit,
            {"teamId", "playerId", Arg("unitType", TriggerDataType::Unit), "x", "z", Arg("dx") = 0, Arg("dz") = 1})
        .Editor("Unit", "Create Unit", "Create unit %3 for team %1 player %2 at (%4, %5) facing (%6, %7)");
    api.Add("CreateUnitAsync", CreateUnitAsync,
            {"teamId", "playerId", Arg("unitType", TriggerDataType::Unit), "x", "z", Arg("dx") = 0, Arg("dz") = 1})
        .Editor("Unit", "Create Unit Async", "Create unit %3 for team %1 player %2 at (%4, %5) facing (%6, %7)")
        .HideInWiki();
    api.Add("CreateUnitWithRotation", CreateUnitWithRotation,
            {"teamId", "playerId", Arg("unitType", TriggerDataType::Unit), "x", "z", "rotation"});
    api.Add("CreateChildUnit", CreateChildUnit,
            {"parent", Arg("unitType", TriggerDataType::Unit), "x", "z", Arg("dx") = 0, Arg("dz") = 1})
        .Editor("Unit", "Create Child Unit", "Create child unit %2 for parent %1 at (%3, %4) facing (%5, %6)")
        .HideInWiki();
    // Takes no facing, unlike `CreateChildUnit`, so the editor text ends at %4.
    api.Add("CreateChildUnitAsync", CreateChildUnitAsync, {"parent", Arg("unitType", TriggerDataType::Unit), "x", "z"})
        .Editor("Unit", "Create Child Unit Async", "Create child unit %2 for parent %1 at (%3, %4)")
        .HideInWiki();
    api.Add("KillUnit", KillUnit, {"unit"}).Editor("Unit", "Kill Unit", "Kill %1");
    api.Add("RemoveUnit", RemoveUnit, {"unit"}).Editor("Unit", "Remove Unit", "Remove %1");
}

} // namespace ZEVO::Engine::Scripting
