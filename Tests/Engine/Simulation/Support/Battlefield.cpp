/*
 * Assembles the JSON text of a level with many unit types, and places units on it. Type writes one
 * unit entry, Td the behavior inside it, and UnitTypes joins the entries; BattleLevel wraps them
 * together with the weapons, abilities and route. The pieces are joined as plain text, so each
 * relies on its neighbours for commas and quotes.
 */
#include "Tests/Engine/Simulation/Support/Battlefield.h"

#include "Engine/Simulation/Movement/Routes.h"
#include "Engine/Simulation/Units/UnitCreation.h"

namespace ZEVO::Testing {
namespace {

// An entry with a parent states only what differs: Mortar adds a minimalRange of 2 to the Bow's
// range of 3, which leaves a band from 2 to 3. The text has no comma at either end, as BattleLevel
// supplies the one before it.
constexpr const char* Arms = R"(
    "effects": {"Ten": {"damage": {"damageAmount": 10}}},
    "weapons": {
        "Sword": {"effect": "Ten", "stats": {"preSwing": 0.25, "backSwing": 0.25, "range": 0.3, "scanRange": 3}},
        "Bow": {"parent": "Sword", "stats": {"range": 3}},
        "Mortar": {"parent": "Bow", "stats": {"minimalRange": 2}},
        "Turret": {"parent": "Bow", "independentTargetAcquisition": true, "independentPreAndBackSwing": true,
                   "canFireWhileMoving": true}},
    "abilities": {
        "Smite": {"effect": "Ten", "abilityType": "TARGET", "stats": {"range": 2, "period": 5}},
        "Chant": {"parent": "Smite", "stats": {"prepTime": 1}},
        "Spark": {"parent": "Smite", "castType": "AUTO", "stats": {"scanRange": 3, "period": 1},
                  "targetFilter": {"enemy": "REQUIRED"}}})";

/// `weapon` and `abilities` are the contents of JSON lists.
std::string Type(const std::string& name, const std::string& behavior, const std::string& weapon,
                 const std::string& abilities = {}, int health = 100)
{
    // The entry ends with a comma, so another must follow it. Empty weapon or ability text gives
    // an empty list.
    return '"' + name + R"(": {"references": {"weaponList": [)" + weapon + R"(], "abilityList": [)" + abilities +
           R"(]}, "components": {"unitStats": {"radius": 0.25}, "movement": {"moveSpeed": 2},
                                 "health": {"maxHealth": )" +
           std::to_string(health) + R"(}, "behavior": {)" + behavior + "}}},";
}

// The resetRadius of 4 lies outside the engageRadius of 3, which leaves a margin of 1 between the
// two.
std::string Td(const std::string& type)
{
    return R"("tdTypes": {"behaviorType": ")" + type +
           R"(", "unitBattleData": {"enemySearchRange": 3, "engageRadius": 3, "resetRadius": 4}})";
}

std::string UnitTypes()
{
    // The quotes belong to the values, because Type pastes them straight into a JSON list; spells
    // therefore holds two list items.
    const std::string sword = R"("Sword")", bow = R"("Bow")", spells = R"("Smite", "Chant")", spark = R"("Spark")";
    const std::string leashed = R"("genericControllableUnit": {"leashRadius": 4, "leashResetRadius": 1})";
    // Post comes last because it is written without the trailing comma that Type adds.
    return Type("Creep", Td("TD_CREEP"), sword) + Type("Raider", Td("TD_CREEP_AGGRESSIVE"), bow) +
           Type("Runner", Td("TD_CREEP_NO_ENGAGE"), sword) + Type("Beast", Td("TD_JUNGLE_CREEP"), sword) +
           Type("Tower", Td("TD_TOWER"), bow, spells) + Type("Mortar", Td("TD_TOWER"), R"("Mortar")") +
           Type("Coil", Td("TD_TOWER"), "", spark) + Type("Barracks", Td("TD_TOWER"), "") +
           Type("Ship", Td("TD_SHIP"), "") + Type("Troop", Td("TD_TOWER_TROOP"), sword) +
           Type("Pet", Td("TD_HERO_PET"), sword) + Type("Hero", Td("TD_HERO"), sword, spells, 300) +
           Type("Golem", Td("TD_SUMMONED_TROOP"), sword) + Type("Guard", Td("GENERIC_CONTROLLABLE_UNIT"), sword) +
           Type("Sheep", Td("WANDER"), "") + Type("Knight", leashed, sword, spells, 300) +
           Type("Witch", leashed, "", spark) + Type("Tank", leashed, R"("Turret")") +
           Type("Veteran", leashed, sword, "", 1000000) +
           Type("Deer", R"("wander": {"changeLocationPeriod": 1, "wanderRadius": 3})", "") +
           R"("Post": {"components": {"health": {"maxHealth": 100}}})";
}

} // namespace

TestLevel BattleLevel(const std::string& tables)
{
    return {.Definitions = "{" + tables + R"("units": {)" + UnitTypes() + "}," + Arms + "}",
            .Waypoints =
                R"({"Road": {"Route": [[[-1,0,-10], [1,0,-10]], [[-1,0,0], [1,0,0]], [[-1,0,10], [1,0,10]]]}})"};
}

Entity Battlefield::March(std::string_view unitType)
{
    // Starts on the middle of the first node, so the unit is already on its route when the first
    // frame is played.
    const Entity unit = Spawn(unitType, 0, -10, -1);
    ApplySetWaypoints(Sim, unit, RouteId("Road"), 0, FP::Half);
    return unit;
}

std::vector<Entity> Battlefield::Recruit(Entity parent, std::string_view unitType, int count)
{
    std::vector<Entity> troops;
    // Lines the troops up along z: for a parent at (0, 0) and a count of 3 they stand at z = 1, 2
    // and 3. Starting at 1 keeps the first off the parent's own spot.
    for (int i = 0; i < count; ++i)
        troops.push_back(
            CreateChildUnit(Sim, parent, unitType, Position(parent) + FVector(0, 0, i + 1), FQuaternion::identity));
    return troops;
}

} // namespace ZEVO::Testing
