/*
 * Runs the same expressions and validators through two evaluators, ManagedEvaluator and
 * ValidateValidatorJob, and pins down where they agree and where they differ. The Evaluation
 * fixture loads JSON definitions, fills a small world with a knight and two bats, and puts caster,
 * source and target into one context. Surroundings answers the questions about terrain, waves and
 * upgrades that the world itself does not hold. Load must come first in a test, because it creates
 * the data and units that evaluators and context refer to. Loading again replaces all of them, so
 * views taken earlier must not be kept.
 */
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Expressions/Evaluator.h"
#include "Engine/Data/Expressions/ExpressionData.h"
#include "Engine/Data/Expressions/UniversalFieldExpression.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Engine/Definitions/effect.view.h"
#include "Platform/Core/Files.h"
#include "Platform/Entities/World.h"
#include "Tests/Engine/Data/Support/TestLevel.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

namespace ZEVO::Engine::Data {
namespace {

using namespace testing;

/// Land lies where x is below 5, with a cliff where z is above 5.
struct Surroundings : WorldQueries {
    explicit Surroundings(const World& world) : Units(world) {}

    // Measures from position to position and ignores the distance mode. A unit exactly on the rim
    // is included.
    void GetUnitsInCircle(const FVector& centre, FP radius, Views::DistanceCheckModes,
                          std::vector<Entity>& found) const override
    {
        Units.Each([&](Entity unit, const PositionComponent& position) {
            if (FVector::Distance(position.Value, centre) <= radius)
                found.push_back(unit);
        });
    }

    std::optional<FVector> NearestWalkablePoint(const FVector& point) const override
    {
        // A point on land comes back unchanged, which is how a position is recognised as walkable:
        // x = 1 stays 1, while the target's x = 7 is pulled to 5.
        return FVector(FMath::Min(point.x, 5), 0, point.z);
    }

    float TerrainHeight(float, float z) const override { return z > 5 ? 1 : 0; }
    // Returned by value, so an evaluator that stores it does not see later changes to Progress.
    WaveProgress Waves() const override { return Progress; }
    // The same level for any upgrade, so the level 4 expected for Steel comes from here and not
    // from the definitions.
    int UpgradeLevel(int) const override { return 4; }

    const World& Units;
    WaveProgress Progress;
};

/// A full-health knight at (1, 1) casts on a wounded enemy bat at (7, 9), whose troop is a second bat at (7, 10).
class Evaluation : public Test {
protected:
    // Rebuilds everything for one set of definitions, given as the inside of a JSON object without
    // its outer braces. Later modules are applied over these definitions in order to test
    // inheritance.
    void Load(const std::string& definitions, std::vector<std::string> laterModules = {})
    {
        data = Testing::LoadSharedData(Testing::TestLevel{
            .Definitions = R"({"units": {"Knight": {"level": 3, "references": {"tagList": [{"name": "Burn"}]}},
                                         "Bat": {}},
                               "behaviors": {"Haste": {}}, "abilities": {"Fireball": {"effect": "Hit"}},
                               "effects": {"Hit": {"damage": {}}}, "upgrades": {"Steel": {}},
                               "dataUpgrades": {"Rank": {"level": 2}}, )" +
                           definitions + "}",
            .Overrides = std::move(laterModules),
            .Waypoints = R"({"Road": {"Route": [[[0,0,0], [4,0,0]], [[0,0,10], [4,0,10]]]}})"});
        // Several tests load once per case. Units left from the last case would otherwise be
        // counted by range searches and would carry type ids of the replaced data. They are
        // collected first, so none is destroyed while the world is being searched.
        world.Find(Query(), old);
        for (const Entity entity : old)
            world.Destroy(entity);

        // Knight and target bat are 6 apart in x and 8 in z, which gives the distance of 10 that
        // the unitsDistance case expects.
        const Entity knight = Spawn("Knight", 1, {1, 0, 1}, 100);
        const Entity bat = Spawn("Bat", -1, {7, 0, 9}, 25);
        world.Buffer<ChildrenEntityBufferElement>(bat).push_back({Spawn("Bat", -1, {7, 0, 10}, 100)});
        // Only this bat flies. That lets a validator pick one of the two enemies, which the
        // unitWithinRange cases depend on.
        world.Get<UnitStatsComponent>(bat).UnitState.Set(UnitStateFlags::Air, true);
        world.Get<MovementComponent>(bat).AnimationState = MoveAnimationState::Walk;
        world.Get<TdBehaviorComponent>(bat).EngageStatus = EngageStatus::Engaged;
        world.Get<TdBehaviorComponent>(bat).TdBehaviorType = BehaviorType::TdCreep;
        world.Buffer<PassiveBehaviorBufferElement>(knight).push_back(
            {.BehaviorId = data->BehaviorData.IdOf("Haste"), .StackCount = 2});
        // Cooldown and period differ, so a test can tell which was read: 3 is what remains and 5
        // is the full period.
        AbilityBufferElement fireball;
        fireball.Id = data->AbilityData.IdOf("Fireball");
        fireball.PeriodBase = 5;
        fireball.Cooldown = 3;
        world.Buffer<AbilityBufferElement>(knight).push_back(fireball);
        // The caster's effect tree counts with the tags outside any tree, and no other tree does.
        const int burn = data->TagDic.IdOf("Burn");
        // 2 outside any tree plus 3 in the caster's tree make the expected 5; the 7 belongs to the
        // neighbouring tree and would show up as 12.
        for (const auto& [tree, count] : {std::pair{GlobalEffectTreeId, 2}, {CasterTree, 3}, {CasterTree + 1, 7}})
            world.Buffer<UnitTagBufferElement>(knight).push_back(
                {.EffectTreeId = tree, .TagNameId = burn, .Count = count});
        // The source is the second bat, so each of the three roles is a different unit and a
        // mixed-up role changes the result. The damage amount of 30 is what the damageAmount
        // expression reads.
        context = {EffectCaster::InTree(knight, EffectDamageSource::Other, 0, CasterTree, world),
                   EffectSource::UnitEffectSource(world.Buffer<ChildrenEntityBufferElement>(bat)[0].ChildUnit, world),
                   Target::FromEntity(bat),
                   {.DamageAmount = 30}};
    }

    // Looks the type up in the loaded data, so it must run after data is set. Maximum health is
    // always 100, which makes the health given here also a percentage.
    Entity Spawn(const char* type, int team, FVector position, FP health)
    {
        const Entity unit = CreateUnitEntity(world);
        world.Get<UnitComponent>(unit) = {team, team, {.TypeId = data->UnitTypeData.IdOf(type)}};
        world.Get<UnitStatsComponent>(unit).EntityState = EntityState::Normal;
        world.Get<PositionComponent>(unit).Value = position;
        world.Get<UnitHealthComponent>(unit) = {health, 100};
        return unit;
    }

    // Both helpers build a new evaluator on each call. What an evaluator takes in when it is
    // built, such as the job's wave progress or its random seed, therefore dates from that call.
    ManagedEvaluator Managed() { return {{world, *data, surroundings}, random}; }
    ValidateValidatorJob Job() { return {{world, *data, surroundings}, random}; }
    // The view points into the loaded data and is valid until the next Load.
    ExpressionView Expression(const char* name) const { return data->ExpressionData.Get(name)->Proto; }

    static constexpr int CasterTree = 5;

    Testing::LogCapture log;
    World world;
    // Keeps a reference to world, which therefore has to be declared before it.
    Surroundings surroundings{world};
    // A fixed seed keeps the random cases repeatable.
    FRandom random{1};
    std::unique_ptr<SharedData> data;
    ExpressionContext context;
    std::vector<Entity> old;
};

// Puts type and value into one text, so that a comparison also fails on the right number of the
// wrong type: true gives "bool 1" and the integer 1 gives "int 1". The type's number indexes the
// array, whose order must match the enumeration.
std::string Describe(ExpressionValue value)
{
    return std::array{"bool ", "int ", "fp "}[static_cast<int>(value.Type())] + value.AsFP().ToString();
}

// The C++ type of the argument picks the field, and so the type of the constant: 2 becomes an
// int32Value and 2.0 a doubleValue.
std::string Constant(auto value)
{
    return fmt::format(R"({{"constant": {{"{}Value": {}}}}})", std::is_integral_v<decltype(value)> ? "int32" : "double",
                       value);
}

// Divide and modulo take plain values as their sides, while subtract and compare take expressions,
// so for the latter the callers wrap each constant in Leaf.
std::string Binary(const char* kind, const std::string& left, const std::string& right)
{
    return fmt::format(R"({{"{}": {{"left": {}, "right": {}}}}})", kind, left, right);
}

std::string Leaf(const std::string& value)
{
    return R"({"value": )" + value + "}";
}

TEST_F(Evaluation, ExpressionsAgreeExceptWhereThePoliciesDiffer)
{
    struct Case {
        // Job starts as a copy of Managed, so a case that gives one result expects it of both
        // evaluators. Managed has to stay declared before Job for this.
        std::string Expression, Managed, Job = Managed;
    };
    // Booleans add up as numbers, so two empty expressions make 2. Integer division cuts towards
    // zero: -7 / 2 is -3 with remainder -1. Integer subtraction wraps, which turns the smallest
    // minus the largest int into 1. Division by zero is where the two differ: the managed
    // evaluator gives the largest value of the type, even for a negative dividend, while the job
    // gives 0 or -1 and its modulo returns the dividend.
    for (const Case& c : std::vector<Case>{
             {"{}", "bool 1"},
             {R"({"multiply": {}})", "int 1"},
             {R"({"logicOr": {}})", "bool 0"},
             {R"({"add": {"expressions": [{}, {}]}})", "int 2"},
             {R"({"logicNot": {"expression": {"value": {}}}})", "bool 1"},
             {Binary("divide", Constant(-7), Constant(2)), "int -3"},
             {Binary("divide", Constant(7), Constant(2.0)), "fp 3.5"},
             {Binary("modulo", Constant(-7), Constant(2)), "int -1"},
             {Binary("subtract", Leaf(Constant(INT32_MIN)), Leaf(Constant(INT32_MAX))), "int 1"},
             {Binary("compare", Leaf(Constant(2)), Leaf(Constant(2.0))), "bool 1"},
             {Binary("divide", Constant(5), Constant(0)), Describe(INT32_MAX), "int 0"},
             {Binary("modulo", Constant(5), Constant(0)), Describe(INT32_MAX), "int 5"},
             {Binary("divide", Constant(-3.0), Constant(0)), Describe(FP::MaxValue), "fp -1"},
             {Binary("modulo", Constant(-5.5), Constant(0)), Describe(FP::MaxValue), "fp -5.5"},
             {R"({"exponent": {"base": {"constant": {"int32Value": 2}}, "power": {"constant": {"int32Value": 3}}}})",
              "fp 8"},
             {R"({"if": {"values": {"expressions": [{}]}}})", "int 0", "bool 1"},
             {Leaf(R"({"random": {"int32Value": {"min": 4, "max": 4}}})"), "int 4"},
             {Leaf(R"({"damageAmount": {"multiplier": 0.5}})"), "fp 15"},
             {Leaf(R"({"healthFraction": {"unit": "TARGET_UNIT"}})"), "fp 0.25"},
             {Leaf(R"({"unitLevel": {}})"), "int 3"},
             {Leaf(R"({"unitsDistance": {"toUnit": "TARGET_UNIT"}})"), "fp 10"},
             {Leaf(R"({"behaviorStackCount": {"behavior": "Haste"}})"), "int 2"},
             {Leaf(R"({"behaviorDuration": {"behavior": "Haste", "unit": "TARGET_UNIT"}})"), "int 0"},
             {Leaf(R"({"tagCount": {"tagName": "Burn"}})"), "int 5"},
             {Leaf(R"({"unitAbilityCooldown": {"ability": "Fireball"}})"), "fp 3"},
             {Leaf(R"({"unitAbilityCooldown": {"ability": "Fireball", "useCooldownPeriod": true}})"), "fp 5"},
             {Leaf(R"({"genericUpgradeLevel": {"upgrade": "Steel"}})"), "int 4"},
             {Leaf(R"({"upgradeLevel": {"dataUpgrade": "Rank"}})"), "fp 2", "int 2"},
         }) {
        Load(R"("expressions": {"E": )" + c.Expression + "}");
        EXPECT_EQ(Describe(Job().Evaluate(Expression("E"), context)), c.Job) << c.Expression;
        EXPECT_EQ(Describe(Managed().Evaluate(Expression("E"), context)), c.Managed) << c.Expression;
    }
}

TEST_F(Evaluation, AJobCostsOneDrawAndTheManagedEvaluatorOneForEachValue)
{
    Load(R"("expressions": {"Die": {"value": {"random": {"int32Value": {"min": 1, "max": 6}}}}})");
    const std::array dice{Expression("Die"), Expression("Die"), Expression("Die")};
    // A copy in the same state, which replays the draws that the evaluators should make.
    FRandom twin = random;

    // An empty list passes and must not draw. A draw here would put random one step ahead of twin
    // and fail the comparisons below.
    EXPECT_TRUE(ValidateAll(Managed().View(), random, std::vector<int>(), context));
    // A job takes one draw from the shared generator as the seed of its own stream and rolls all
    // three dice from that. Seeding from twin costs twin the same single draw.
    XorShift own = XorShift::SeededFrom(twin);
    EXPECT_EQ(Job().Accumulate(dice, context), own.NextBetween(1, 6) + own.NextBetween(1, 6) + own.NextBetween(1, 6));
    EXPECT_EQ(Managed().Accumulate(dice, context), twin.Next(1, 6) + twin.Next(1, 6) + twin.Next(1, 6));
    // Equal next values show that both generators have advanced equally, so neither evaluator made
    // a draw beyond those replayed.
    EXPECT_EQ(random.Next(), twin.Next());
}

TEST_F(Evaluation, ACheckWithAJobOfItsOwnIsTraced)
{
    Load(R"("validators": {"Crit": {"effectCriticalHit": {}}})");
    Testing::TempDirectory folder;
    Perfetto::StartTracing(64);
    // The check fails because the context is not a critical hit. The outcome matters less than the
    // job it runs, whose phases must appear in the trace, so the call has to lie between start and
    // stop.
    EXPECT_FALSE(Validate(Job().View(), random, 1, context));
    ASSERT_TRUE(Perfetto::StopTracing(folder / "trace"));
    EXPECT_THAT(Platform::ReadTextFile(folder / "trace"),
                AllOf(HasSubstr("Blob ValidateInternal"), HasSubstr("Allocate Job"), HasSubstr("Job Run")));
}

TEST_F(Evaluation, AnExpressionThatNamesItselfStopsAtDepthTen)
{
    Load(R"("expressions": {"Loop": {"add": {"expressions": [{}, {"namedExpression": {"name": "Loop"}}]}}})");
    // Drops whatever loading logged, so that the list below holds just the message from the
    // evaluation.
    log.Clear();
    // Each visit adds 1 for the empty expression. Depths 0 to 10 make eleven visits; the next one
    // is refused, adds 0 and logs a single error.
    EXPECT_EQ(Job().Evaluate(Expression("Loop"), context).AsInt(), 11);
    EXPECT_THAT(log.Errors, ElementsAre(StartsWith("Named expression Loop is evaluated at the depth of more than 10")));
}

/// Gives the view's oneof a case that none of its members has, as damaged or newer data can.
void SetUnknownCase(Native::MessageView view, std::int32_t kind)
{
    // Writes straight into the record behind the view, so the change is seen through other views
    // of the same message. The first field is taken to belong to the oneof, because its descriptor
    // supplies the offset of the case number.
    const Native::UntypedRecord record = view.SharedState()->Record;
    std::memcpy(&record.Value() + view.ViewType().Fields[0].CaseOffset, &kind, sizeof kind);
}

TEST_F(Evaluation, AKindWithoutAMemberEndsTheEvaluationAndIsNamed)
{
    using Nodes = Views::ValidatorExpressions::Types;
    struct Case {
        std::string Expression;
        std::function<void(Nodes::Expression)> Damage;
        std::string Failure;
    };
    Load(R"("validators": {})");
    Native::NativeArena arena;
    // Each failure names the number that was not understood. The op case needs no damage, since
    // JSON can already carry an operator number that has no name.
    for (const Case& c : std::vector<Case>{
             {"{}", [](auto node) { SetUnknownCase(node, 10); }, "Unhandled validator expression type 10"},
             {Leaf("{}"), [](auto node) { SetUnknownCase(node.Value(), 20); }, "Unhandled value type 20"},
             {Leaf(R"({"constant": {}})"), [](auto node) { SetUnknownCase(node.Value().Constant(), 4); },
              "Unhandled value type: 4"},
             {R"({"compare": {"op": 9}})", [](auto) {}, "Unknown op 9"},
             {R"({"compare": {"left": {}}})", [](auto node) { SetUnknownCase(node.Compare().Left(), 6); },
              "Unknown expression type 6"},
             {R"({"subtract": {"right": {}}})", [](auto node) { SetUnknownCase(node.Subtract().Right(), 4); },
              "Unknown expression type 4"},
         }) {
        // A new message for each case, so damage done for one does not reach the next.
        const auto node = Testing::MakeView<Nodes::Expression>(arena, c.Expression);
        c.Damage(node);
        for (Evaluator evaluator : {Evaluator(Managed()), Evaluator(Job())})
            EXPECT_THAT([&] { evaluator.Evaluate(node, context); }, ThrowsMessage<std::runtime_error>(c.Failure));
    }

    // Kept apart from the cases above because an unknown kind of random value throws another type
    // of exception. This local hides the fixture's generator, but Managed and Job still use the
    // member.
    const auto random = Testing::MakeView<Nodes::Expression>(arena, Leaf(R"({"random": {}})"));
    SetUnknownCase(random.Value().Random(), 3);
    for (Evaluator evaluator : {Evaluator(Managed()), Evaluator(Job())})
        EXPECT_THROW(evaluator.Evaluate(random, context), std::out_of_range);
}

TEST_F(Evaluation, EveryConditionCanPassAndFail)
{
    struct Case {
        std::string Kind, Passing, Failing;
    };
    const std::string one = R"({"min": 1, "max": 1})";
    // Both bats are enemies within 20, so a count of exactly 1 fails until the Flies validator
    // narrows the search to the one in the air.
    const std::string enemies = R"("range": 20, "searchFilter": {"enemy": "REQUIRED"}, "unitCountRange": )" + one;
    // Within 2 of the target stand both bats, with health 25 and 100. A health limit of 25 leaves
    // one match, as the check asks.
    const std::string wounded = R"("range": 2, "unitCountRange": {"max": 9}, "checkHealthUnitRange": )" + one;
    // An empty text uses the condition's defaults, which mostly read the target. The health cases
    // sit right at the edge: 25 of 100 passes a limit of 0.25 and misses an absolute limit of 24.
    // A combine skips the name it cannot find, and an OR without a list fails.
    for (const Case& c : std::vector<Case>{
             {"unitWithinRange", enemies + R"(, "targetValidators": ["Flies"])", enemies},
             {"nearbyUnitHealth", wounded + R"(, "healthValueRange": {"max": 25})", wounded},
             {"healthValue", R"("valueType": "PERCENTAGE", "healthValueRange": {"max": 0.25})",
              R"("valueType": "ABSOLUTE", "healthValueRange": {"max": 24})"},
             {"troopAmount", R"("amountRange": )" + one, R"("unitTypeName": "Ghost", "amountRange": )" + one},
             {"isChild", R"("childUnit": "SOURCE_UNIT", "parentUnit": "TARGET_UNIT")", ""},
             {"unitFilter", "", R"("validateUnitFilter": "STRUCTURE")"},
             {"unitType", R"("unitTypeName": "Bat")", R"("unitTypeName": "Knight")"},
             {"combine", R"("validatorList": ["Flies", "Unknown"])", R"("operation": "OR")"},
             {"unitEngaged", "", R"("whichUnit": "CASTER_UNIT")"},
             {"locationIsLane", R"("target": "CASTER_LOCATION")", ""},
             {"unitAiBehavior", R"("behaviorType": "TD_CREEP")", ""},
             {"unitStats", R"("air": "REQUIRED")", R"("air": "EXCLUDED")"},
             {"pointOnNavmesh", R"("target": "CASTER_UNIT")", R"("target": "TARGET_UNIT")"},
             {"pointOnCliff", R"("location": "TARGET_UNIT")", R"("location": "CASTER_UNIT")"},
             {"unitIsMoving", "", R"("whichUnit": "SOURCE_UNIT")"},
             {"expression", R"("value": {"health": {}})", R"("value": {"mana": {}})"},
         }) {
        // A, B and C take the ids 1, 2 and 3 in the order written. C is the failing condition with
        // negate set, so it has to pass.
        Load(fmt::format(R"("validators": {{"A": {{"{0}": {{{1}}}}}, "B": {{"{0}": {{{2}}}}},
                            "C": {{"negate": true, "{0}": {{{2}}}}}, "Flies": {{"unitStats": {{"air": "REQUIRED"}}}}}})",
                         c.Kind, c.Passing, c.Failing));
        for (Evaluator evaluator : {Evaluator(Managed()), Evaluator(Job())}) {
            EXPECT_TRUE(evaluator.Validate(1, context)) << c.Kind;
            EXPECT_FALSE(evaluator.Validate(2, context)) << c.Kind;
            EXPECT_TRUE(evaluator.Validate(3, context)) << c.Kind;
        }
    }
}

TEST_F(Evaluation, ALaterModuleInheritsTheConditionWithItsNames)
{
    struct Case {
        std::string Earlier, Later;
        bool Holds;
    };
    const std::string fliers = R"("unitCountRange": {"min": 1, "max": 1}, "targetValidators": ["Flies"])";
    // In the first case Crit is false, which the earlier module negates to true; the later one
    // lifts the negation and nothing else, so the result is false. In the second the inherited
    // limit of 30 meets the target's health of 25. In the third only the range is widened, and the
    // count and the Flies filter must survive for exactly one bat to match.
    for (const Case& c : std::vector<Case>{
             // The inherited combine must resolve its names into the later view, or it would pass with no list.
             {R"("negate": true, "combine": {"validatorList": ["Crit"]})", R"("negate": false)", false},
             {R"("healthValue": {"valueType": "ABSOLUTE", "healthValueRange": {"max": 30}})",
              R"("healthValue": {"whichUnit": "TARGET_UNIT"})", true},
             {R"("unitWithinRange": {"range": 5, )" + fliers + "}", R"("unitWithinRange": {"range": 20})", true},
         }) {
        Load(R"("validators": {"Crit": {"effectCriticalHit": {}}, "Flies": {"unitStats": {"air": "REQUIRED"}},
                               "V": {)" +
                 c.Earlier + "}}",
             {R"({"validators": {"V": {)" + c.Later + "}}}"});
        for (Evaluator evaluator : {Evaluator(Managed()), Evaluator(Job())})
            EXPECT_EQ(evaluator.ValidateAll(std::array{"V"}, context), c.Holds) << c.Earlier << " under " << c.Later;
    }
}

TEST_F(Evaluation, OnlyTheManagedEvaluatorReadsAnExplicitNoneAsTheDefault)
{
    struct Case {
        std::string Condition;
        bool Managed, Job;
    };
    for (const Case& c : std::vector<Case>{
             {R"("nearbyUnitHealth": {"range": 9, "valueType": "NONE", "unitCountRange": {"max": 9},
                 "checkHealthUnitRange": {"min": 1, "max": 9}, "healthValueRange": {"max": 100}})",
              true, false},
             {R"("isChild": {"childUnit": "NONE", "parentUnit": "NONE"})", true, false},
             {R"("unitStats": {"whichUnit": "NONE"})", true, false},
             {R"("unitFilter": {"whichUnit": "NONE"})", true, false},
             // A job selects only units with behaviour, but reads the target first without a role.
             {R"("healthValue": {"whichUnit": "TARGET_UNIT"})", true, false},
             {R"("healthValue": {"whichUnit": "NONE"})", true, true},
         }) {
        Load(R"("validators": {"V": {)" + c.Condition + "}}");
        // Makes the target a child of the caster, the pair that isChild compares by default.
        // Without this the managed evaluator would fail that case too.
        world.Buffer<ChildrenEntityBufferElement>(context.EffectCaster.Entity).push_back({context.EffectTarget.Entity});
        // Leaves the target without behaviour, so a job that is asked for the target by role finds
        // no unit. Both changes come after Load, which sets up new units for the next case.
        world.Remove<TdBehaviorComponent>(context.EffectTarget.Entity);
        EXPECT_EQ(Managed().Validate(1, context), c.Managed) << c.Condition;
        EXPECT_EQ(Job().Validate(1, context), c.Job) << c.Condition;
    }
}

TEST_F(Evaluation, AJobKeepsTheWavesItSawAndAMissingUnitFails)
{
    Load(R"("validators": {"Crit": {"effectCriticalHit": {}}, "Near": {"nearbyUnitHealth": {}},
                           "Started": {"waveStarted": {}}})");
    // Built before the wave number changes. It goes on using the progress it took then, so Started
    // fails here, and Crit fails as well without a critical hit.
    ValidateValidatorJob early = Job();
    surroundings.Progress.CurrentWaveId = 2;
    EXPECT_FALSE(early.ValidateAny(std::array{"Started", "Crit"}, context));
    context.EffectCaster.IsCriticalHit = true;
    // A new job sees wave 2 and the critical hit, so both conditions hold.
    EXPECT_TRUE(Job().ValidateAll(std::array{"Started", "Crit"}, context));

    // A location has no entity behind it. A condition that needs the target unit then fails
    // instead of passing on its defaults.
    context.EffectTarget = Target::FromLocation({});
    EXPECT_FALSE(Job().ValidateAll(std::array{"Near"}, context));
}

TEST_F(Evaluation, FaultyValidatorsAreReportedAndACycleFailsEvenWhenNegated)
{
    // a and B name each other, and each lists the other twice. Blank has no condition and is left
    // out at loading, so Fine moves up to id 3.
    Load(R"("validators": {"a": {"negate": true, "combine": {"validatorList": ["B", "B"]}}, "Blank": {},
                           "B": {"combine": {"operation": "OR", "validatorList": ["a", "a"]}},
                           "Fine": {"expression": {}}})");
    EXPECT_TRUE(log.Contains("Validator Load Error: Invalid type <None> of <Blank>"));
    EXPECT_TRUE(log.Contains("Combine Validator <a> has circular dependencies. a->B->a"));
    EXPECT_THAT(data->ValidatorData.Names(), ElementsAre("a", "B", "Fine"));

    log.Clear();
    ValidateValidatorJob job = Job();
    // The cycle makes the whole check false, and the negate on a does not turn that into a pass.
    // One error is logged although the lists offer several ways into the loop.
    EXPECT_FALSE(job.Validate(1, context));
    EXPECT_EQ(log.Errors.size(), 1u);
    // The failure belongs to that one call; the same job still evaluates other validators
    // normally.
    EXPECT_TRUE(job.Validate(3, context));

    // Only an id that is not its place fails the check; the faults above are logged and pass.
    EXPECT_TRUE(data->ValidatorData.Validate(*data));
    // Fine sits at position 2 counted from zero but has the id 3, since ids start at 1. The
    // message below counts from 1 as well.
    data->ValidatorData.Items()[2]->Id = 7;
    log.Clear();
    EXPECT_FALSE(data->ValidatorData.Validate(*data));
    EXPECT_TRUE(
        log.Contains("Validator data validation failed. Validator <Fine> Id <7> does not match list index <3>."));
}

TEST_F(Evaluation, AFieldExpressionWritesNumbersAndRefusesTexts)
{
    Load(R"("validators": {})");
    Native::NativeArena arena;
    const auto build = [&](const std::string& path) {
        return UniversalFieldExpression::Build(
            Views::Effect::Descriptor,
            Testing::MakeView<Views::UniversalFieldExpression>(
                arena, R"({"expression": {"value": {"health": {}}}, "fieldPath": )" + path + "}"));
    };
    const auto effect = Testing::MakeView<Views::Effect>(arena, R"({"damage": {"damageAmount": 1}})");
    ManagedEvaluator evaluator = Managed();
    build(R"(["damage", "damage_amount"])").Apply(effect, evaluator, context);
    // The health expression reads the caster, whose 100 replaces the damage of 1. The target would
    // have given 25.
    EXPECT_EQ(EffectContextOf(effect).DamageAmount, 100);
    // The field's type is checked while the expression is built, so a text field is refused before
    // there is any effect to write to.
    EXPECT_THAT([&] { build(R"(["parent"])"); },
                ThrowsMessage<std::runtime_error>("Universal field expression doesn't support field type: String"));
}

} // namespace
} // namespace ZEVO::Engine::Data
