/*
 * Pins the value that actor expressions give, including empty operand lists, division by zero and
 * unit queries with no unit to ask. Evaluate wraps an expression in a setVariable action, compiles
 * it, runs it on a node and reads the variable back, so the expression takes the same path as one
 * inside a real action. The second test also calls GetValue directly, on a node whose scope is a
 * place.
 */
#include "Tests/Engine/Presentation/Actors/ActorStage.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

// Cow is a unit actor, so spawning the unit brings its node; Spark is a model actor that a test
// can put on a place. The only weapon is Horn, so the query for Claw below names one that the cow
// lacks.
constexpr std::string_view Pasture = R"({
    "units": {"Cow": {"references": {"weaponList": ["Horn"]}}}, "weapons": {"Horn": {}},
    "actors": {"Cow": {"unitActor": {"resource": {"type": "None"}}},
               "Spark": {"modelActor": {"resource": {"type": "None"}}}}})";

/// Evaluates an expression on the cow's body, through the set-variable action.
double Evaluate(ActorStage& stage, ActorNode& node, std::string_view expression)
{
    // Set on every call, so expressions can count on 7 here, while the name "none" is left unset
    // and reads as 0.
    node.Variables["seven"] = FP(7);
    stage.RunOn(node, fmt::format(R"({{"setVariable": {{"name": "v", "valueExpression": {}}}}})", expression));
    return node.Variables.at("v").AsDouble();
}

TEST(ActorExpressions, EachKindHasItsRule)
{
    struct Case {
        std::string_view Expression;
        double Value;
    };
    // Empty lists give the neutral value: 1 for multiply and logicAnd, 0 for logicOr. Dividing by
    // zero gives -1, and randomInt with its bounds reversed gives the minimum, 7. A constant
    // without a value counts as 0, so the LESS_OR_EQUAL case asks whether 2 <= 0 and gives 0. The
    // actions run with a default event, which is not a critical hit, so the negated query gives 1.
    const Case cases[] = {
        {R"({"constant": {"value": 2.5}})", 2.5},
        {R"({"variable": {"name": "seven"}})", 7},
        {R"({"variable": {"name": "none"}})", 0},
        {R"({"add": {"expressions": [{"constant": {"value": 1}}, {"variable": {"name": "seven"}}]}})", 8},
        {R"({"multiply": {"expressions": [{"constant": {"value": 3}}, {"constant": {"value": 0.5}}]}})", 1.5},
        {R"({"multiply": {}})", 1},
        {R"({"divide": {"left": {"constant": {"value": 3}}, "right": {"constant": {"value": 2}}}})", 1.5},
        {R"({"divide": {"left": {"constant": {"value": 3}}, "right": {"variable": {"name": "none"}}}})", -1},
        {R"({"subtract": {"left": {"value": {"variable": {"name": "seven"}}}, "right": {"value": {"constant":
            {"value": 2}}}}})",
         5},
        {R"({"randomInt": {"minValue": 5, "maxValue": 5}})", 5},
        {R"({"randomInt": {"minValue": 7, "maxValue": 3}})", 7},
        {R"({"compare": {"left": {"constant": {"value": 2}}, "op": "GREATER_THAN", "right": {"constant": {}}}})", 1},
        {R"({"compare": {"left": {"constant": {"value": 2}}, "op": "LESS_OR_EQUAL", "right": {"constant": {}}}})", 0},
        {R"({"if": {"condition": {"variable": {"name": "seven"}}, "values": {"expressions": [{"constant": {"value":
            4}}]}}})",
         4},
        {R"({"if": {"condition": {}, "values": {"expressions": [{"constant": {"value": 4}}]}}})", 0},
        {R"({"logicNot": {"expression": {"value": {"constant": {"value": 0}}}}})", 1},
        {R"({"logicNot": {}})", 1},
        {R"({"logicAnd": {}})", 1},
        {R"({"logicOr": {}})", 0},
        {R"({"logicAnd": {"expressions": [{"constant": {"value": 1}}, {"constant": {}}]}})", 0},
        {R"({"logicOr": {"expressions": [{"constant": {}}, {"variable": {"name": "seven"}}]}})", 1},
        {R"({"isCriticalHit": {"negate": true}})", 1},
        {R"({"isCriticalHit": {}})", 0},
        {R"({"unitTeamId": {}})", 1},
        {R"({"viewerHasPlayerId": {"playerId": 1}})", 1},
        {R"({"viewerHasAllianceType": {"allianceType": "PLAYER"}})", 1},
        {R"({"viewerHasAllianceType": {"allianceType": "ENEMY"}})", 0},
        {R"({"unitWeaponRange": {"weapon": "Claw"}})", 0},
        {"{}", 0},
    };
    ActorStage stage(Pasture);
    const Entity cow = stage.Spawn("Cow");
    // Hands the spawn event to the actor system and draws; the cow's scope and root node,
    // dereferenced next, come from this.
    stage.Play(1);
    ActorNode& body = *stage.ScopeOf(cow)->Root;
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(stage, body, c.Expression), c.Value) << c.Expression;
    // Kept out of the table because the expected radius is read from the spawned unit's stats.
    EXPECT_EQ(Evaluate(stage, body, R"({"unitRadius": {}})"), stage.Get<UnitStatsComponent>(cow).Radius().AsDouble());
}

TEST(ActorExpressions, UnitQueriesOnAPlaceOrAGoneUnitGiveZero)
{
    ActorStage stage(Pasture);
    const Entity cow = stage.Spawn("Cow");
    stage.Play(1);
    ActorScope place(ActorScopeSource::FromLocation({}));
    // Built by hand with an empty entity and no parent, and not stored in the scope. Both are
    // locals, and the scope is declared first so that it outlives the node that refers to it.
    ActorNode spark(stage.Actors().FindControllerByName("Spark"), {}, nullptr, "Spark", place);
    // The setVariable action is only a carrier for compiling: its value expression is taken out
    // and evaluated, and the action itself does not run.
    for (const std::string_view expression : {R"({"unitTeamId": {}})", R"({"unitRadius": {}})",
                                              R"({"unitWeaponRange": {}})", R"({"viewerHasPlayerId": {}})"})
        EXPECT_EQ(spark.GetValue(stage.Actors()
                                     .GetCompiledActorAction(stage.Compile(fmt::format(
                                         R"({{"setVariable": {{"name": "v", "valueExpression": {}}}}})", expression)))
                                     .SetVariable()
                                     .ValueExpression(),
                                 {}),
                  FP(0))
            << expression;

    // Weapons that are all switched off have no range.
    for (WeaponBufferElement& weapon : stage.Buffer<WeaponBufferElement>(cow))
        weapon.Enabled = false;
    // The cow still exists and still has its weapon here, so the 0 comes from the weapon being
    // disabled and not from a missing unit.
    EXPECT_EQ(Evaluate(stage, *stage.ScopeOf(cow)->Root, R"({"unitWeaponRange": {}})"), 0);
}

} // namespace
} // namespace ZEVO::Testing
