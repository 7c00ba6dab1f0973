/*
 * Registers C++ functions, fields and sub-APIs through Api, calls them from Lua and compares the
 * printed results, recorded calls and captured log with fixed text. The Dispatch fixture joins a
 * TestScript, an Api over that script's registry and a log capture. A test adds its functions
 * first and then calls Start, after which Lua expressions reach them through the ZEVO table. The
 * tests outside the fixture build their own script or a bare world, since they need fresh counters
 * for each case or no scripts at all.
 */
#include "Engine/Components/Unit.h"
#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Platform/Entities/World.h"
#include "Tests/Engine/Scripting/Support/TestScript.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZEVO::Engine::Scripting {
namespace {

using Testing::TestScript;
using Lines = std::vector<std::string>;

// The TestScript& is the calling context and takes no Lua argument, so the script's first argument
// is type. The speed is printed as raw bits to show the exact conversion: 0.1 rounded to a 32-bit
// float and scaled by 2^32 is 429496736, or 0x199999a0.
std::string Spawn(TestScript&, std::optional<std::string> type, int count, FP speed, bool flying)
{
    // Only an absent type prints "none". An empty string is a value and prints as nothing, which
    // leaves the line starting with a space.
    return fmt::format("{} {} {:#x} {}", type.value_or("none"), count, speed.RawValue(), flying);
}

class Dispatch : public testing::Test {
protected:
    Dispatch()
    {
        // Four names are given for five C++ parameters, because the context is not named. A
        // parameter without a default, such as speed, becomes zero when it is missing, and a
        // missing optional stays empty.
        api.Add("Spawn", Spawn, {{"type", TriggerDataType::Unit}, Arg("count") = 3, "speed", Arg("flying") = true});
        api.Add("MakeUnit",
                [](int index, UnitFilter filter) {
                    // Index 0 gets version 0 and every other index gets version 1. So MakeUnit(0)
                    // is the same entity as the null unit, while MakeUnit(5) prints as
                    // Entity(5:1).
                    return Unit{{index, index ? 1 : 0}, filter};
                },
                {"index", "filter"});
    }

    TestScript script{{.RecordTriggerFunctionCalls = true}};
    // Members are initialised in the order of their declaration, so script has to stand before
    // api, which is built from its registry.
    Api api = script.Registry;
    Testing::LogCapture log;
};

TEST_F(Dispatch, MissingArgumentsTakeTheirDefaultOrZero)
{
    script.Start();
    // In the second case nil still takes the default 3, false is kept rather than replaced by
    // true, and the extra argument is dropped. In the third, count is argument 2 because the
    // context is not counted, and the error stops at it although speed is a table as well.
    script.Expect(
        {{"ZEVO.Spawn()", "none 3 0x0 true"},
         {"ZEVO.Spawn('', nil, 0.1, false, 'extra')", " 3 0x199999a0 false"},
         {"ZEVO.Spawn('Orc', {}, {})", "error: bad argument #2 'count' to 'Spawn' (number expected, got table)"},
         {"ZEVO.Unit(''), ZEVO.Tag('Any'), ZEVO.Font(), ZEVO.GetGameTime()", ",Any,nil,1.5"}});
    // Spawn takes four script arguments and only one name is given, so the mismatch is refused at
    // registration and not at the first call.
    EXPECT_THROW(api.Add("Unnamed", Spawn, {"type"}), std::logic_error);
}

TEST_F(Dispatch, OverloadsGoByTypeAndThenByCount)
{
    // The three overloads share their first parameter, and their later ones decide. A number in
    // third place rules out the second overload, so F('a', nil, 1) gives 3 with z left at zero.
    // F('a', u, u) gives 2 with source at its default, and F('a') fits all three by type and gives
    // 1, the one with the fewest parameters.
    api.Add("F", [](std::string, Unit) { return 1; }, {"name", "target"});
    api.Add("F", [](std::string, Unit, Unit, Unit) { return 2; },
            {"name", "target", "caster", Arg("source") = nullptr});
    api.Add("F", [](std::string, Unit, float, float) { return 3; }, {"name", "caster", "x", "z"});
    // 1.5 still counts as a number for the int overload, while the text '1' goes to the string
    // overload and is not converted. When no overload fits, the error names the argument but no
    // expected type.
    api.Add("G", [](int) { return "int"; }, {"value"});
    api.Add("G", [](std::string) { return "text"; }, {"value"});
    script.Start();
    script.Scripts.GetLuaEnv().Run("F, G, u = ZEVO.F, ZEVO.G, ZEVO.UnitAny");
    script.Expect(
        {{"F('a', u), F('a'), F('a', u, u), F('a', u, u, u), F('a', u, 1, 2.5), F('a', nil, 1)", "1,1,2,2,3,3"},
         {"G(1), G(1.5), G('1'), G()", "int,int,text,int"},
         {"G({})", "error: bad argument #1 'value' to 'G'"}});
}

TEST_F(Dispatch, UnitsCompareByEntityAndFiltersKeepTheirFilter)
{
    // Returns the filter that came with the handle, which is the one way here to tell apart units
    // that compare equal.
    api.Add("FilterOf", [](Unit unit) { return unit.filter; }, {"unit"});
    script.Start();
    // The table's keys are handles made on the spot, and the lookup uses another new one, so keys
    // must match by entity and not by object. Unit 12 is put in first, yet next has to give unit
    // 5.
    script.Scripts.GetLuaEnv().Run(R"(
        red, orcs = ZEVO.MakeUnit(0, {team = 0}), ZEVO.MakeUnit(0, {name = 'Orc'})
        names = {[ZEVO.MakeUnit(12)] = 'late', [ZEVO.MakeUnit(5)] = 'early'})");
    // red equals UnitNull because both hold entity 0 and the filter takes no part in the
    // comparison. The type does take part: UnitAny and RegionAny differ although neither names an
    // entity.
    script.Expect(
        {{"names[ZEVO.MakeUnit(12)], next(names)", "late,Entity(5:1),early"},
         {"red == ZEVO.UnitNull, ZEVO.UnitAny == ZEVO.UnitNull, ZEVO.UnitAny == ZEVO.RegionAny", "true,true,false"},
         {"ZEVO.FilterOf(red).team, ZEVO.FilterOf(orcs).name, ZEVO.FilterOf(ZEVO.UnitAny).team", "0,Orc,nil"},
         {"ZEVO.FilterOf(ZEVO.RegionAny)", "error: bad argument #1 'unit' to 'FilterOf' (Unit expected, got Region)"}});
}

TEST_F(Dispatch, FieldsSubApisAndValueTypes)
{
    // The getter runs at each read. Between the two reads only GetGameTime is recorded, so the
    // count goes from 0 to 1, which also shows that reading a field is not recorded as a call.
    api.AddField("CallCount", [](TestScript& side) { return int(side.Calls.size()); });
    api.In("Save").Add("Get", [](Lua::Value key) { return key; }, {"key"});
    // A collection counts from 0, so with two values Get(1) is "b" and Get(2) is out of range. The
    // vector returned by Tags becomes a plain Lua table, which counts from 1.
    api.Add("Values", [] { return MakeCollection({"a", "b"}); });
    api.Add("Point", [](Float3 point) { return point; }, {"point"});
    api.Add("Tags", [] { return std::vector<UnitTagStatus>{{{"Shield", 0}}}; });
    script.Start();
    // Expect evaluates expressions, so the assignment to the read-only field is wrapped in load. A
    // Float3 built from a table takes 0 for a missing y.
    script.Expect({{"ZEVO.CallCount, ZEVO.GetGameTime(), ZEVO.CallCount, ZEVO.Unknown", "0,1.5,1,nil"},
                   {"load('ZEVO.CallCount = 5', 'x')()", "error: [string \"x\"]:1: ZEVO.CallCount is read-only."},
                   {"ZEVO.Save.Get('a'), ZEVO.Save(scripting_api):Get('b')", "a,b"},
                   {"ZEVO.Values().Count, ZEVO.Values():Get(1), ZEVO.Tags()[1]", "2,b,(Shield:0)"},
                   {"ZEVO.Values():Get(2)", "error: Index out of range: 2"},
                   {"ZEVO.Point{x = 0.1, z = 3}, ZEVO.Point{x = 1, y = 2, z = 3}.xz", "(0.1,0,3),(1,3)"}});
}

/// A sub-API's function skips its table itself, with no wrapper of Lua's between it and the script, so that an error
/// in it is told at the script's line in either call form.
TEST_F(Dispatch, AnErrorInASubApiFunctionIsToldAtTheCallersLine)
{
    api.In("Save").Add("Fail", [](std::string key) -> int { throw std::runtime_error("no " + key); }, {"key"});
    api.In("Save").Add("Fill", [](TestScript&) { throw Simulation::LevelLimitError("full"); });
    script.Start();
    // The key is argument 1 in both call forms: the table that the colon passes ahead of it must
    // not shift the number.
    const std::string badKey = "bad argument #1 'key' to 'Fail' (string expected, got table)";
    struct Case {
        std::string Call;
        std::string Message;
    };
    for (const Case& c : {
             Case{"ZEVO.Save.Fail('k')", "no k"},
             Case{"ZEVO.Save():Fail('k')", "no k"},
             Case{"local save = ZEVO.Save\nsave.Fail({})", badKey},
             Case{"ZEVO.Save():Fail({})", badKey},
             // One past a limit is told with its place.
             Case{"ZEVO.Save.Fill()", "Level/Trigger.lua.txt:3: full"},
             Case{"ZEVO.Save():Fill()", "Level/Trigger.lua.txt:3: full"},
         }) {
        const std::string code =
            "local n = 0\n" + std::string(c.Call.find('\n') == std::string::npos ? "\n" : "") + c.Call;
        try {
            script.Scripts.GetLuaEnv().Load(code, "Level/Trigger.lua.txt").Call();
            ADD_FAILURE() << c.Call << " did not fail";
        } catch (const Lua::Error& error) {
            const std::string what = error.what();
            // Only the first line is compared. Without a line break find gives npos, and substr
            // then keeps the whole text.
            EXPECT_EQ(what.substr(0, what.find('\n')), c.Message) << c.Call;
            // The failing function is itself a host frame, so the search skips those to reach the
            // first frame that belongs to the script.
            const auto place = std::ranges::find_if(
                error.Frames(), [](const Lua::StackFrame& frame) { return frame.Is != Lua::StackFrame::Kind::Host; });
            // This check must be fatal, because the next lines dereference place.
            ASSERT_NE(place, error.Frames().end()) << c.Call;
            EXPECT_EQ(place->Source, "Level/Trigger.lua.txt") << c.Call;
            EXPECT_EQ(place->Line, 3) << c.Call;
        }
    }
}

TEST_F(Dispatch, RecordsCallsAsTheFunctionSawThem)
{
    api.Add("Keep", [](Lua::Value, Float2) {}, {"value", "point"});
    // Shake is marked as unrecorded, so its call must be missing from the list although recording
    // is on for the whole script.
    api.Unrecorded().Add("Shake", [] {});
    script.Start();
    script.Scripts.GetLuaEnv().Run(R"(
        ZEVO.Spawn(nil, nil, 0.1) ZEVO.Shake() ZEVO.LogMessage('hello') pcall(ZEVO.Spawn, {})
        ZEVO.Keep(1, {x = 2.5}) ZEVO.Keep(ZEVO.UnitAny) ZEVO.Keep({}) ZEVO.Keep({}))");
    // A record holds the name, the result and then the arguments after defaults are filled in: the
    // nil count shows as 3 and the nil flying as True. A function without a result records <null>.
    // The pcall of Spawn with a table fails while its arguments are read and leaves no record.
    EXPECT_EQ(script.Calls, (Lines{"Spawn none 3 0x199999a0 true,<null>,3,0.1,True", "Keep <null>,1,(2.5,0)",
                                   "Keep <null>,Unit,(0,0)", "Keep <null>,table,(0,0)", "Keep <null>,table,(0,0)"}));
    // Two calls pass a table, and the warning is given once.
    EXPECT_EQ(log.Warnings, Lines{"Trigger function call with return value type table is not recorded."});
}

TEST_F(Dispatch, DeprecationIsToldOnceAndHardensAfterSixtyDays)
{
    // The two dates are one day apart, on either side of the limit: the later one gives a warning
    // and the earlier one an error. The error is only logged, so the call to Old does not stop the
    // script.
    api.Add("Young", [] {}).Deprecated("2023-01-12", "0.22.0", "Use New() instead.");
    api.Add("Old", [] {}).Deprecated("2023-01-11", "0.22.0", "Gone.");
    // Deprecations are told even with script logging switched off.
    script.Logging = false;
    script.Start();
    script.Scripts.GetLuaEnv().Run("ZEVO.Young() ZEVO.Young() ZEVO.Old()");
    EXPECT_EQ(log.Warnings, Lines{"[DEPRECATED-2023-01-12] Young is deprecated. Use New() instead."});
    EXPECT_EQ(log.Errors, Lines{"[DEPRECATED-2023-01-11] Old is deprecated. Gone."});
}

TEST_F(Dispatch, LoggingAndReportedErrorsFollowTheirSwitches)
{
    script.Start();
    const Lua::Value report = script.Get("function() ZEVO.LogError('hi') ZEVO.ReportError('Bad.') end");
    // The same function runs with logging on and then off. Both errors must come from the first
    // call alone, and the second adds just one warning.
    report.Call();
    script.Logging = false;
    report.Call();
    EXPECT_EQ(log.Errors,
              (Lines{"[1.5000] Script: hi",
                     "Bad.\nEnable ThrowTriggerErrorAsException flag in play settings to see full stack trace."}));
    EXPECT_EQ(log.Warnings.size(), 1u);

    // When errors are thrown, the message reaches pcall bare, without the hint about the flag.
    script.Throwing = true;
    script.Expect({{"pcall(ZEVO.ReportError, 'Bad.')", "false,Bad."}});
}

/// A repeated error throws as often as it is given, while the log takes only the first ones and a closing line.
TEST(RepeatedErrors, ThrowAsOftenAsGivenAndLogOnlySoMany)
{
    // Three times the limit, so the first round alone goes well past it.
    constexpr int Calls = 3 * ScriptContext::RepeatedReports;
    const std::string closing = fmt::format(
        "The scripts gave more than {} calls of tests; the others are not reported.", ScriptContext::RepeatedReports);
    struct Case {
        bool Throwing;
        bool Logging;
        int Raised;
        std::size_t Logged;
        Lines Warnings;
    };
    // Throwing takes precedence: nothing is logged then, whichever way Logging is set. With both
    // off, the many calls leave a single warning that logging is disabled.
    const Case cases[] = {
        {true, true, Calls, 0, {}},
        {true, false, Calls, 0, {}},
        {false, true, 0, ScriptContext::RepeatedReports, {closing}},
        {false,
         false,
         0,
         0,
         {"Script logging is disabled because of release build configuration. Check Scenes/BuildInfo."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "throwing " << c.Throwing << ", logging " << c.Logging);
        // The log and the script are made anew for each case, so that no count of reports carries
        // over.
        Testing::LogCapture log;
        TestScript script;
        // The Api here is a temporary; what it adds stays in the script's registry.
        Api(script.Registry)
            .Add("Repeat",
                 [](TestScript& side, int i) { side.ReportRepeatedError("calls of tests", fmt::format("Bad {}.", i)); },
                 {"i"});
        script.Throwing = c.Throwing;
        script.Logging = c.Logging;
        script.Start();
        // Twice: the calls after the log's count is spent throw too.
        for (int round = 0; round < 2; ++round) {
            // The Lua function counts the calls that pcall reports as failed, so the result is
            // either all of them or 0.
            EXPECT_EQ(script
                          .Get(fmt::format("(function() local raised = 0 for i = 1, {} do if not "
                                           "pcall(ZEVO.Repeat, i) then raised = raised + 1 end end return raised "
                                           "end)()",
                                           Calls))
                          .AsInteger(),
                      c.Raised);
        }
        EXPECT_EQ(log.Errors.size(), c.Logged);
        // Calling back on an empty vector is undefined, hence the guard. The last error kept is
        // the one numbered RepeatedReports from the first round, since the second round adds
        // nothing.
        if (c.Logged > 0) {
            EXPECT_EQ(log.Errors.back(), fmt::format("Bad {}.\nEnable ThrowTriggerErrorAsException flag in play "
                                                     "settings to see full stack trace.",
                                                     ScriptContext::RepeatedReports));
        }
        EXPECT_EQ(log.Warnings, c.Warnings);
    }
}

TEST_F(Dispatch, TheRegistryKeepsEveryMark)
{
    api.Add("TriggerAddHit", [](Unit, Lua::Value) {}, {"unit", Arg("callback").EditedAs<Float2>()})
        .Event("Unit", "Hit", "When %1 is hit")
        .Global<Unit>("triggering_unit", "ZEVO.TriggeringUnit")
        .Passes<float>("amount")
        .Passes<Unit>("target");

    // A new function goes to the end of the registry, so back is the event just added.
    const FunctionInfo& event = script.Registry.Functions.back();
    EXPECT_TRUE(event.TriggerEvent && !event.TriggerFunction && event.Doc.DocType == DocumentationType::Event);
    // EditedAs changes only the type shown for editing, here of a parameter that still takes any
    // Lua value.
    EXPECT_EQ(event.Parameters[1].EditorType, &Lua::TypeOf<Float2>());
    // Callback positions count from 0: amount is 0 and target is 1.
    EXPECT_EQ(event.CallbackParameters[1].Position, 1);
    EXPECT_TRUE(script.Registry.FindType(*event.GlobalParameters[0].Type)->Opaque);
    EXPECT_STREQ(script.Registry.FindType(Lua::TypeOf<Float3>())->DisplayName, "Float3");
}

TEST_F(Dispatch, RefusesAContextOfTheWrongClass)
{
    // The script is a TestScript but not an Other. Add accepts the function, and the mismatch is
    // found when Start meets the actual context.
    struct Other : TestScript {};
    api.Add("Foreign", [](Other&) {});
    EXPECT_THROW(script.Start(), std::logic_error);
}

TEST(UnitHandle, ResolvesOnlyWhileTheUnitExists)
{
    Platform::World world;
    const Unit unit{world.Create()};
    // The entity is alive but has no UnitComponent yet, so the handle does not resolve. It takes
    // both the entity and the component.
    EXPECT_FALSE(unit.GetEntity(world));
    world.Add(unit.UnsafeEntity, Components::UnitComponent());
    EXPECT_EQ(unit.GetEntity(world), unit.GetEntityOrThrow(world));
    world.Destroy(unit.UnsafeEntity);
    EXPECT_THROW(unit.GetEntityOrThrow(world), std::runtime_error);
}

} // namespace
} // namespace ZEVO::Engine::Scripting
