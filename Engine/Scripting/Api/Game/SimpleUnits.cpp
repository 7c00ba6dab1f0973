// Script functions of simple units: making them, their move target, loot, the players' stats and the map bounds.
#include "Engine/Simulation/Crowds/SimpleUnits.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Crowds/SimpleRewards.h"

namespace ZEVO::Engine::Scripting {
namespace {

// Like the five structs after it, this adds only `Describe` to a simulation type. The fields are
// the inherited ones, so a table filled by a script can go straight to the simulation functions as
// their own type. A field added here instead of in the base would not be known to the simulation.
struct SimpleUnitOptions : Simulation::SimpleUnitOptions {
    void Describe(Lua::Fields& fields)
    {
        // Pairs the script's key with the inherited field: a script writes `type_name`, the
        // simulation reads `TypeName`. Changing a string changes what scripts must write.
        fields.Of("SimpleUnitOptions")("type_name", TypeName)("max_health", MaxHealth)("drop_rate", DropRate);
    }
};

// Used in three ways: for a new unit, for the unit that a loot entry describes, and to set the
// collision of an existing unit.
struct CollisionOptions : Simulation::CollisionOptions {
    void Describe(Lua::Fields& fields)
    {
        fields.Of("CollisionOptions")("belongs_to_layer_mask", BelongsToLayerMask);
        fields("collides_with_layer_mask", CollidesWithLayerMask)("radius", Radius);
        fields("use_rvo_agent", UseRvoAgent)("take_damage", TakeDamage);
    }
};

struct HealthOptions : Simulation::SimpleHealthOptions {
    // Scripts know the type as `SimpleHealthOptions`, not by the name of this struct. `max` and
    // `value` are separate keys, so a unit can be given less than its full health.
    void Describe(Lua::Fields& fields) { fields.Of("SimpleHealthOptions")("max", Max)("value", Value); }
};

// Described as `CollisionDamageApplierOptions`, while `DeclareSimpleUnits` passes a further name,
// `CollisionDamageOptions`, when it adds the type. The force and stats options below are set up in
// the same manner.
struct DamageOptions : Simulation::CollisionDamageApplierOptions {
    void Describe(Lua::Fields& fields)
    {
        fields.Of("CollisionDamageApplierOptions")("deal_damage_value", DealDamageValue);
        fields("timing", Timing)("cooldown", Cooldown);
    }
};

struct ForceOptions : Simulation::CollisionForceApplierOptions {
    void Describe(Lua::Fields& fields)
    {
        fields.Of("CollisionForceApplierOptions")("force", Force)("factor", Factor)("duration", Duration);
    }
};

// Says which stat changes and by how much. `stats_id` is the same kind of id that `GetPlayerStats`
// takes to read a player's value.
struct StatsOptions : Simulation::CollisionStatsApplierOptions {
    void Describe(Lua::Fields& fields)
    {
        fields.Of("CollisionStatsApplierOptions")("stats_id", StatsId)("delta_value", DeltaValue);
    }
};

// The six numbers at the end are three pairs on the ground plane: position, direction and
// velocity. They share one type, so the compiler does not notice swapped pairs.
Unit CreateSimpleUnit(ScriptingApi& side, int playerId, const SimpleUnitOptions& unitOptions,
                      const CollisionOptions& collisionOptions, FP x, FP z, FP dx, FP dz, FP vx, FP vz)
{
    // The simulation would only log an unknown name, and make a unit of no type.
    side.UnitTypeNamed(unitOptions.TypeName);
    // Position and velocity both go through `Ground`, while the direction goes through `Facing`,
    // as it has to become a rotation. The new entity is returned as a handle, which the script
    // needs for the setters below.
    return {Simulation::CreateSimpleUnit(side.Sim, playerId, unitOptions, collisionOptions, Ground(x, z),
                                         Facing(dx, dz), Ground(vx, vz))};
}

// The target is resolved here and the moving unit inside `OnUnit`. If the target is gone, the
// second step is skipped and the unit keeps the move target it had.
void SetSimpleUnitMoveTargetUnit(ScriptingApi& side, const Unit& unit, const Unit& targetUnit)
{
    if (const auto target = Resolve(side, targetUnit))
        OnUnit<Simulation::SetSimpleUnitMoveTargetUnit>(side, unit, *target);
}

// Stores a description under a name and creates no unit. The name is what `SetSimpleUnitLootData`
// takes later to tie the loot to a unit, so scripts should register the loot first.
void RegisterSimpleLoot(ScriptingApi& side, const std::string& name, const SimpleUnitOptions& unitOptions,
                        const CollisionOptions& collisionOptions, const StatsOptions& statsOptions)
{
    side.Sim.SimpleLoot->RegisterLoot(name, unitOptions, collisionOptions, statsOptions);
}

// Ties a loot name to one unit, with a drop rate for that pair. This rate is an argument of its
// own, apart from the `drop_rate` in the unit options. An unresolved unit gets no loot data.
void SetSimpleUnitLootData(ScriptingApi& side, const Unit& unit, std::string_view name, FP dropRate)
{
    if (const auto entity = Resolve(side, unit))
        side.Sim.SimpleLoot->AddLootData(*entity, name, dropRate);
}

// The value leaves as a float, whereas most numbers that scripts pass in here arrive as `FP`.
float GetPlayerStats(ScriptingApi& side, int playerId, int statsId)
{
    return side.Sim.SimplePlayerStats->GetPlayerStats(playerId, statsId);
}

void SetSimpleUnitMapBounds(ScriptingApi& side, FP x, FP y, FP width, FP height)
{
    // Replaces the whole rectangle, so to move one edge a script has to give all four numbers
    // again. By the editor text, simple units that reach these bounds are removed.
    side.Sim.Data.PlaygroundBounds = FRect{x, y, width, height};
}

} // namespace

// Most setters here have no function of their own: `OnUnit` and `OnUnitAt` wrap a simulation
// function so that it can be called with a script's unit. The functions above exist where more is
// needed, such as a second unit, default arguments or a lookup by name.
void DeclareSimpleUnits(Api api)
{
    api.AddType<SimpleUnitOptions>({.NeedCheck = true});
    api.AddType<CollisionOptions>();
    api.AddType<DamageOptions>({"CollisionDamageOptions"});
    api.AddType<ForceOptions>({"CollisionForceOptions"});
    api.AddType<StatsOptions>({"CollisionStatsOptions"});
    api.AddType<HealthOptions>();

    // The last four arguments may be left out. With x = 5 and z = 7 alone, the unit stands at (5,
    // 7), faces (0, 1) and has velocity (0, 0). The default direction is not (0, 0), because a
    // zero vector points nowhere.
    api.Add("CreateSimpleUnit", CreateSimpleUnit,
            {"playerId", "unitOptions", "collisionOptions", "x", "z", Arg("dx") = 0, Arg("dz") = 1, Arg("vx") = 0,
             Arg("vz") = 0})
        .Editor("Unit", "Create Simple Unit",
                "Create simple unit for player %1 with unit options %2 collision options %3 at position (%4, %5), with "
                "rotation (%6, %7), velocity (%8, %9)");
    // The second template argument is the type of the script's argument after the unit, here one
    // `FP`. It has to fit both the simulation function and the list of names.
    api.Add("SetUnitMass", OnUnit<Simulation::SetUnitMass, FP>, {"unit", "massValue"})
        .Editor("Unit", "Set Unit Mass for Physics", "Set unit %1 mass value to %2");
    api.Add("SetSimpleHealthData", OnUnit<Simulation::SetSimpleHealthComponentData, HealthOptions>, {"unit", "options"})
        .Editor("Unit", "Set Simple Health Component",
                "Set Simple Health Component for simple and normal unit %1 with options %2");
    api.Add("SetSimpleUnitMoveTargetUnit", SetSimpleUnitMoveTargetUnit, {"unit", "targetUnit"})
        .Editor("Unit", "Set Simple Unit Move Target Unit", "Set simple unit %1 move to unit %2");
    // Declared with `x` and `y`, though the second number is a coordinate on the ground, called
    // `z` in `CreateSimpleUnit`. The direction function below does the same with `dx` and `dy`.
    api.Add("SetSimpleUnitMoveTargetWorldPosition2D", OnUnitAt<Simulation::SetSimpleUnitMoveTargetLocation>,
            {"unit", "x", "y"})
        .Editor("Unit", "Set Simple Unit Move Target Location", "Set simple unit %1 move to location (%2, %3)");
    api.Add("SetSimpleUnitMoveTargetDirection", OnUnitAt<Simulation::SetSimpleUnitMoveTargetDirection>,
            {"unit", "dx", "dy"})
        .Editor("Unit", "Set Simple Unit Move Target Direction", "Set simple unit %1 move along direction (%2, %3)");
    // Damage, force and stats on collision are three separate settings with an options type each,
    // so a script can give a unit one of them without the others.
    api.Add("SetCollisionDamageData", OnUnit<Simulation::SetCollisionDamageApplierComponentData, DamageOptions>,
            {"unit", "options"})
        .Editor("Unit", "Set Collision Damage Data", "Enable ppplying damage on collision for %1, with options %2");
    api.Add("SetCollisionForceData", OnUnit<Simulation::SetCollisionForceApplierComponentData, ForceOptions>,
            {"unit", "options"})
        .Editor("Unit", "Set Collision Force Data", "Enable applying force on collision for %1, with options %2");
    api.Add("SetCollisionStatsData", OnUnit<Simulation::SetCollisionStatsApplierComponentData, StatsOptions>,
            {"unit", "options"})
        .Editor("Unit", "Set Collision Stats Data", "Enable applying stats on collision for unit %1, with options %2");
    // Takes no options, so `OnUnit` gets no second template argument and the script passes just
    // the unit.
    api.Add("SetSimpleUnitToDestroySelfOnCollision", OnUnit<Simulation::SetCollisionDestroySelfComponentData>, {"unit"})
        .Editor("Unit", "Set Simple Unit to Destroy Self on Collision", "Unit %1 would destroy self on collision");
    api.Add("SetCollisionComponentData", OnUnit<Simulation::SetCollisionComponentData, CollisionOptions>,
            {"unit", "options"})
        .Editor("Unit", "Set Collision Component Data", "enable collision for %1, with options %2");
    api.Add("RegisterSimpleLoot", RegisterSimpleLoot, {"name", "unitOptions", "collisionOptions", "statsOptions"})
        .Editor("Unit", "Register Simple Loot",
                "Loot with name %1, simple unit options %2, collision options %3, collision stats options %4");
    api.Add("SetSimpleUnitLootData", SetSimpleUnitLootData, {"unit", "name", "dropRate"})
        .Editor("Unit", "Set Simple Unit Loot", "Set simple unit %1 to have a %3 chance  to drop %2 loot");
    api.Add("GetPlayerStats", GetPlayerStats, {"playerId", "statsId"})
        .Editor("Unit", "Get Player Stats", "Get %1 player %2 stats");
    // Takes no player id: the reset is not limited to one player, whereas `GetPlayerStats` reads a
    // single stat of a single player.
    api.Add("ResetPlayerStats", [](ScriptingApi& side) { side.Sim.SimplePlayerStats->ResetPlayerStats(); })
        .Editor("Unit", "Reset Player Stats", "Reset all players stats");
    api.Add("KillSimpleUnit", OnUnit<Simulation::KillSimpleUnit>, {"unit"})
        .Editor("Unit", "Kill Simple Unit", "Kill %1");
    // Offered next to `KillSimpleUnit` for taking a unit away without the effects of a death, as
    // the editor text says.
    api.Add("RemoveSimpleUnit", OnUnit<Simulation::RemoveSimpleUnit>, {"unit"})
        .Editor("Unit", "Remove Simple Unit Without Death Effects", "Remove %1");
    api.Add("SetSimpleUnitMapBounds", SetSimpleUnitMapBounds, {"x", "y", "width", "height"})
        .Editor("general", "Set Simple Unit Map Bounds",
                "Remove simple units that reached bounds x:%1 y:%2 width:%3 height:%4")
        .Doc("General");
}

} // namespace ZEVO::Engine::Scripting
