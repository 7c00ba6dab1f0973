/*
 * Runs Lua scripts through a ScriptingEngine and checks its triggers, module loading, custom data,
 * host callbacks and UI bindings. A test describes a level as LevelScripts, starts it, and then
 * either evaluates expressions in its Lua state or calls the engine from C++. A trigger call that
 * waits hands back a continuation, which the test passes to Call again to go on. Failures inside
 * scripts mostly end up in the captured log, while wrong use from C++ throws.
 */
#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Platform/Core/Text.h"
#include "Tests/Engine/Scripting/Support/TestScript.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::Scripting {
namespace {

using Testing::LogCapture;
using Testing::TestScript;

TEST(Triggers, WaitAndResume)
{
    TestScript script;
    script.Start();
    // Call runs the function up to its first wait and returns that wait. The arguments give seen =
    // 2 + 0.5 = 2.5, and the wait must get through the pcall around it instead of being caught as
    // an error.
    const auto first = script.Scripts.Call(ValidateCallback(script.Get(R"(function(amount, point)
            seen = amount + point.y
            pcall(ZEVO.Wait, 1.5, true)
            ZEVO.Wait(0)
            seen = 'end'
        end)")),
                                           {2, Float2{0, 0.5f}});
    // Fatal, because the following lines read through first.
    ASSERT_TRUE(first && first->Seconds == 1.5f && first->UseRealTime);
    script.Expect({{"seen", "2.5"}});
    // Resuming goes on after the first wait and stops at Wait(0): a wait of zero seconds still
    // suspends the trigger.
    const auto second = script.Scripts.Call(first->Continuation);
    ASSERT_TRUE(second && second->Seconds == 0 && !second->UseRealTime);
    // An empty result means that the function has run to its end.
    EXPECT_FALSE(script.Scripts.Call(second->Continuation));
    script.Expect({{"seen", "end"}});
    EXPECT_THROW(ValidateCallback(script.Get("{}")), std::invalid_argument);
}

TEST(Triggers, FailuresAreLoggedWithScriptAndLine)
{
    TestScript script;
    script.Throwing = true;
    // RunNow calls a script function directly, outside any coroutine of its own, to reach the case
    // where a wait is not possible.
    Api(script.Registry)
        .Add("RunNow", [](TestScript& side, Lua::Value f) { side.Scripts.CallDirect({f}); }, {"callback"});
    script.Start({.Scripts = {{"Map", "function fail()\nZEVO.Wait(1)\nZEVO.ReportError('No.')\nend"}}});
    ScriptingEngine& engine = script.Scripts;

    LogCapture log;
    EXPECT_FALSE(engine.Call(engine.Call({script.Get("fail")}).value().Continuation));
    EXPECT_TRUE(log.Errors.at(0).starts_with("No.\n") && log.Contains("Map/Trigger.lua.txt:3:"));
    EXPECT_FALSE(engine.Call({script.Get("function() ZEVO.RunNow(fail) end")}));
    EXPECT_TRUE(log.Errors.at(1).starts_with("Map/Trigger.lua.txt:2: ZEVO.Wait can only be used"));
    // Neither a value that is no function nor an empty callback throws here; each is logged as
    // value@type, and the empty one leaves both sides blank.
    engine.Call({5});
    engine.CallDirect({});
    EXPECT_EQ(log.Errors.at(2), "Don't know how to call 5@number");
    EXPECT_EQ(log.Errors.at(3), "Expect a function but got: @");
}

TEST(Triggers, WhatAScriptLogsCannotForgeALineNorReachTheTerminal)
{
    TestScript script;
    script.Start({.Scripts = {{"Map", "function fail(text) error(text) end"}}});
    ScriptingEngine& engine = script.Scripts;
    // A line break, a carriage return, an escape sequence, a null, an 8-bit CSI on its own and as a character.
    using namespace std::string_literals;
    // The s suffix keeps the null character at the end, where a plain C string would stop.
    const std::string forged = "a\nerror: injected\r\x1B[2J\x9B\xC2\x9B\0"s;
    const std::string escaped = "a\\nerror: injected\\r\\x1B[2J\\x9B\\u{9B}\\x00";
    // Set as a global from C++, so that the text reaches Lua unchanged and needs no quoting in the
    // script.
    script.Scripts.GetLuaEnv().Globals().Set("forged", forged);

    LogCapture log;
    script.Get("ZEVO.LogMessage(forged), ZEVO.LogWarning(forged), ZEVO.LogError(forged), ZEVO.ReportError(forged), "
               "ZEVO.LogDeprecation(forged, '2999-01-01', forged)");
    // In a trigger's coroutine, and called directly.
    EXPECT_FALSE(engine.Call({script.Get("function() fail(forged) end")}));
    engine.CallDirect({script.Get("function() fail(forged) end")});

    // The whole list is compared, so a forged line that slipped through as an entry of its own
    // would fail the test too.
    EXPECT_EQ(log.Infos, std::vector<std::string>{"[1.5000] Script: " + escaped});
    EXPECT_EQ(log.Warnings,
              (std::vector<std::string>{"[1.5000] Script: " + escaped,
                                        "[DEPRECATED-2999-01-01] " + escaped + " is deprecated. " + escaped}));
    ASSERT_EQ(log.Errors.size(), 4U);
    EXPECT_EQ(log.Errors[0], "[1.5000] Script: " + escaped);
    EXPECT_EQ(log.Errors[1],
              escaped + "\nEnable ThrowTriggerErrorAsException flag in play settings to see full stack trace.");
    // An error keeps its traceback's lines, each frame on its own. Its message ends at a null character.
    const std::string message = "Map/Trigger.lua.txt:1: " + escaped.substr(0, escaped.size() - 4);
    // Entry 2 comes from the coroutine and entry 3 from the direct call; both have to read the
    // same at their start.
    for (const std::string& error : {log.Errors[2], log.Errors[3]}) {
        EXPECT_TRUE(error.starts_with(message + "\nstack traceback:\n\t")) << error;
        // Line breaks between frames are allowed, so each line is checked by itself: none may
        // begin like an error of its own or hold a raw control byte.
        for (const std::string_view line : Platform::Split(error, '\n'))
            EXPECT_FALSE(line.starts_with("error:") || line.find_first_of("\r\x1B\x9B") != line.npos) << error;
    }
}

TEST(Triggers, ANameInTheCallStackCannotForgeAFrame)
{
    // Two paths to the same failure on the same lines, one through a field whose name holds a traceback's header.
    TestScript script;
    script.Start({.Scripts = {{"Map", "local t = {}\n"
                                      "local function make() return function() error('boom') end end\n"
                                      "t['\\nstack traceback:\\n\\t'] = make() t.Plain = make()\n"
                                      "function hostile() t['\\nstack traceback:\\n\\t']() end "
                                      "function plain() t.Plain() end"}}});
    ScriptingEngine& engine = script.Scripts;

    LogCapture log;
    // In a trigger's coroutine, and called directly.
    for (const char* function : {"plain", "hostile"}) {
        EXPECT_FALSE(engine.Call({script.Get(function)}));
        engine.CallDirect({script.Get(function)});
    }
    // The order is plain in a coroutine, plain directly, then hostile in the same two ways, so
    // entry i + 2 is the counterpart of entry i.
    ASSERT_EQ(log.Errors.size(), 4U);
    for (const std::size_t i : {0U, 1U}) {
        const std::string& plain = log.Errors[i];
        EXPECT_TRUE(plain.starts_with("Map/Trigger.lua.txt:2: boom\nstack traceback:\n\t[C]: in function 'error'\n"
                                      "\tMap/Trigger.lua.txt:2: in field 'Plain'\n"
                                      "\tMap/Trigger.lua.txt:4: in function 'plain'"))
            << plain;
        // The expected hostile trace is the plain one with its two names replaced, which proves
        // that the field's name adds no line. The quotes and the case keep 'Plain' and 'plain'
        // apart in the replacements.
        EXPECT_EQ(log.Errors[i + 2],
                  Platform::ReplaceAll(Platform::ReplaceAll(plain, "'Plain'", "'\\nstack traceback:\\n\\t'"), "'plain'",
                                       "'hostile'"));
    }
}

// A level in which the same module name means different things. Util exists under both Base and
// Map and must resolve to the one of the script that asks, and Base exists in the pack and outside
// it. The entry map leads 'pack' to the pack's Main. Base asks for Map before Map has run, Broken
// fails as it runs, and Bad does not compile.
LevelScripts ModularLevel()
{
    return {.Scripts = {{"pack://Base", "return 'pack base'"},
                        {"pack://Main", "return 'main+' .. require 'Base'"},
                        {"Base", "early = select(2, pcall(require, 'Map')); util = require 'Util'; return 'base'"},
                        {"Broken", "error('boom')"},
                        {"Map", "got = {require 'Base', require 'pack', require 'Util', require 'Util'}"}},
            .AdditionalScriptData = {{"Base", {{"Util", "return 'base util'"}}},
                                     {"Map",
                                      {{"Util", "runs = (runs or 0) + 1; return 'map util'"},
                                       {"Presentation", "shown = require 'Util'"}}}},
            .RegistryModuleEntryMap = {{"pack", "Main"}},
            .GeneratedScripts = {{"Bad", "x ="}, {"Good", "generated = GameModules.Base"}},
            .GeneratedUserData = ScriptList{{"Data", "customData = {Hero = {default = 1, instance = {Ada = 2}}}"}}};
}

TEST(Modules, RequireFindsEarlierModulesWhileLoading)
{
    LogCapture log;
    TestScript script;
    script.Start(ModularLevel());
    // got shows each lookup: the plain Base, the pack's Main joined to the pack's own Base, and
    // Map's Util twice. runs is 1 because the second require reuses the first result. After
    // loading, require refuses even a loaded module such as Base, yet json is still available.
    script.Expect({{"table.unpack(got)", "base,main+pack base,map util,map util"},
                   {"util, runs, generated, shown, io", "base util,1,base,nil,nil"},
                   {"early", "Cannot resolve Lua require for \"Map\"."},
                   {"require 'Base'", "error: require can only be used when Lua scripts are being initially loaded."},
                   {"require('json').encode(JsonToLuaTable('{\"a\":[1]}'))", "{\"a\":[1]}"},
                   {"LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS.ZEVO, LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS.got",
                    "true,nil"}});
    // One error is from Broken and one from Bad; neither keeps the scripts after it from running.
    EXPECT_EQ(log.Errors.size(), 2u);
    EXPECT_TRUE(log.Contains("Broken/Trigger.lua.txt:1: boom"));
}

TEST(Modules, PresentationSideRunsOnlyPresentationScripts)
{
    TestScript script({.RecordTriggerFunctionCalls = true, .PresentationScripting = true});
    script.Start(ModularLevel());
    // Only Presentation has run: it sets shown through Map's Util, while got and generated, set by
    // the other scripts, stay nil.
    script.Expect({{"shown, got, generated, ZEVO.GetGameTime()", "map util,nil,nil,1.5"}});
    // Recording is asked for, yet the presentation side records nothing.
    EXPECT_TRUE(script.Calls.empty());
    EXPECT_TRUE(script.Scripts.GetAllCustomData().IsNil());
    // On this side asking for a type throws, whereas the simulation side answers nil for a type it
    // does not know.
    EXPECT_THROW(script.Scripts.GetCustomDataByType("Hero"), std::runtime_error);
}

TEST(Modules, OnlyTrueCyclesAreCrossReferences)
{
    LogCapture log;
    TestScript script;
    // A and B require each other, which is a true cycle. Silent returns nothing, so its second
    // require gives nil again; that must be taken neither for a cycle nor for a reason to run it
    // anew, hence runs is 1.
    script.Start({.Scripts = {{"M", "a = require 'A'; require 'Silent'; silent = require 'Silent'; done = true"}},
                  .AdditionalScriptData = {{"M",
                                            {{"A", "return tostring(require 'B')"},
                                             {"B", "return require 'A'"},
                                             {"Silent", "runs = (runs or 0) + 1"}}}}});
    script.Expect({{"a, silent, runs, done", "nil,nil,1,true"}});
    // The cycle is told once and does not stop M, which goes on to set done.
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_TRUE(log.Errors[0].starts_with("Detect cross reference: M/Assets/Scripts/A"));

    TestScript twice;
    // Two modules of one name under the same script are refused at Start.
    EXPECT_THROW(twice.Start({.Scripts = {{"M", ""}}, .AdditionalScriptData = {{"M", {{"A", ""}, {"A", ""}}}}}),
                 std::invalid_argument);
}

TEST(Modules, CustomLoaderReplacesResolution)
{
    // The loader returns Lua source, so 'x' becomes the chunk return 'x!'. An empty result means
    // that there is no such module, and this holds for json too, which is otherwise found without
    // a loader.
    TestScript script({.CustomLuaLoader = [](const std::string& name) {
        return name == "json" ? std::nullopt : std::optional("return '" + name + "!'");
    }});
    script.Start();
    // With a custom loader, require also works after loading has ended.
    script.Expect({{"(require 'x')", "x!"}, {"(pcall(require, 'json'))", "false"}, {"package.loaded.x", "x!"}});
    // Clearing drops what the loader brought in but must keep the standard libraries, or
    // package.loaded.math would no longer be math.
    script.Scripts.ClearLuaPackageCache();
    script.Expect({{"package.loaded.x, package.loaded.math == math", "nil,true"}});
}

TEST(ScriptingEngine, SeedsMathAndHidesCustomData)
{
    LogCapture log;
    TestScript a, b, c;
    a.Start({.RandomSeed = 7});
    b.Start({.RandomSeed = 7});
    c.Start(ModularLevel());
    // math.random(0) gives an integer with all its bits random, so an equal draw from another seed
    // is practically ruled out. Both a and b are asked for their first draw, since each further
    // one would differ.
    const Lua::Value draw = a.Get("math.random(0)");
    EXPECT_TRUE(draw == b.Get("math.random(0)") && draw != c.Get("math.random(0)"));

    // The scripts cannot see the customData global, but the engine still reads it: Hero has the
    // default 1 and the instance Ada has 2. An unknown type gives nil when asked for by type and
    // throws when asked for by instance.
    EXPECT_TRUE(c.Get("customData").IsNil() && c.Scripts.GetCustomDataByType("Nope").IsNil());
    EXPECT_EQ(c.Scripts.GetDefaultCustomDataByType("Hero"), Lua::Value(1));
    EXPECT_EQ(c.Scripts.GetCustomDataByInstance("Hero", "Ada"), Lua::Value(2));
    EXPECT_THROW(c.Scripts.GetCustomDataByInstance("Nope", "Ada"), std::invalid_argument);
}

// Writes each call it gets into one string, so that a single comparison checks both the calls and
// their order.
struct RecordingHost : ScriptHost {
    void LogEvent(std::string_view, const std::optional<EventParameters>& parameters) override
    {
        // Missing parameters are told apart from an empty set, which would be written as 0.
        Heard += parameters ? std::to_string(parameters->size()) : "none";
    }
    void SetUserPropertyLong(std::string_view, std::int64_t) override { Heard += " long"; }
    void SetUserProperty(std::string_view, double) override { Heard += " double"; }
    std::string Instrument(std::string_view name, std::string_view text) override
    {
        Heard += " " + std::string(name);
        // The text returned is the script source to run, so it is handed back unchanged.
        return std::string(text);
    }

    std::string Heard;
};

TEST(ScriptingEngine, SpeaksToItsHost)
{
    RecordingHost host;
    // The host is declared before the script that holds a pointer to it, so it is destroyed after
    // it.
    TestScript script({.EnableTriggerProfiling = true}, &host);
    script.Scripts.LogEvent("key", nullptr);
    // Of {1, a = 2} only the named entry becomes a parameter, so the host hears a size of 1.
    script.Scripts.LogEvent("key", script.Get("{1, a = 2}"));
    // The whole number 3 goes to the long overload and 3.5 to the double one.
    script.Scripts.SetUserProperty("key", 3);
    script.Scripts.SetUserProperty("key", 3.5);
    // With profiling on, the level's own script is passed to Instrument and the generated one is
    // not.
    script.Start({.Scripts = {{"M", ""}}, .GeneratedScripts = {{"Generated", ""}}});
    EXPECT_EQ(host.Heard, "none1 long double M/Trigger.lua.txt");
    EXPECT_THROW(script.Scripts.LogEvent("key", "text"), std::invalid_argument);
    EXPECT_THROW(script.Scripts.SetUserProperty("key", true), std::invalid_argument);
    // A negative level is raised to 0.
    host.SetResolutionLevel(-1);
    EXPECT_EQ(host.GetResolutionLevel(), 0);
}

TEST(ScriptUi, BindsPathsOfTables)
{
    TestScript script;
    script.Start({.Scripts = {{"M", "hero = {name = 'Ada', items = {{count = 2}}}"}}});
    ScriptUi& ui = script.Scripts.Ui();
    ui.RegisterDataBindingVariable("hero", script.Get("hero"));
    // Only a table can be bound as a variable.
    EXPECT_THROW(ui.RegisterDataBindingVariable("x", 1), std::invalid_argument);
    // A numeric part such as 1 indexes an array. A path that leads nowhere is accepted and gives
    // an empty value.
    for (const char* path : {"hero.name", "hero.items.1.count", "hero.no.such"})
        ui.RegisterDataBindingPath(path);

    using Values = std::map<std::string, ScriptValue>;
    EXPECT_EQ(ui.GetDataBindingValues(),
              (Values{{"hero.name", "Ada"}, {"hero.items.1.count", 2.0}, {"hero.no.such", {}}}));
    // Values are read from the table at each request, so the change shows without registering the
    // path again. Lua's integer 7 arrives as the double 7.0.
    script.Get("hero").Set("name", 7);
    ui.RemoveDataBindingPath("hero.items.1.count");
    EXPECT_EQ(ui.GetDataBindingValues(), (Values{{"hero.name", 7.0}, {"hero.no.such", {}}}));
}

TEST(ScriptUi, StatesAndControllers)
{
    TestScript script;
    script.Start(
        {.Scripts = {{"M", ""}},
         .AdditionalScriptData = {{"M", {{"Panel", "return {OnEnable = function(self) on = self.frame end}"}}}}});
    ScriptUi& ui = script.Scripts.Ui();
    const Region frame{{4, 1}};
    const Lua::Value state = ui.NewState(frame);
    ui.SetStateValue(state, "count", 2);
    // Inside the expression count is the state's own variable, while math still comes from the
    // globals. With count at 2 the result is max(2, 1) + 1 = 3.
    ui.RunStateStatements(ui.CreateStateExpression(state, "count = math.max(count, 1) + 1"));
    EXPECT_EQ(ui.EvaluateStateExpressionNumberValue(ui.CreateStateExpression(state, "return count")), 3);
    // Asking for the modified states also clears the list.
    EXPECT_EQ(ui.GetModifiedStates(), std::vector{script.Scripts.GetLuaEnv().ToLua(frame)});
    // count is 3 already, and setting an equal value does not mark the state as modified.
    ui.SetStateValue(state, "count", 3);
    EXPECT_TRUE(ui.GetModifiedStates().empty());
    EXPECT_FALSE(ui.EvaluateStateExpressionStringValue({}));

    const LuaController controller = ui.CreateLuaController(frame, "M", "Panel");
    controller.OnEnable();
    // Panel defines no OnPreview; calling it must do nothing.
    controller.OnPreview();
    EXPECT_THROW(ui.CreateLuaController(frame, "M", "Missing"), Lua::Error);
    // self.frame is the region that the controller was made for. count is nil here because a
    // state's variables do not leak into the globals. The engine could load Panel for the
    // controller after loading, though a script's own require cannot.
    script.Expect({{"on, count", "Entity(4:1),nil"}, {"require 'Panel'", "error: require can only"}});
}

TEST(ScriptUi, ViewsShareATableWithTheOtherSide)
{
    TestScript simulation;
    simulation.Start();
    // A second engine from the same provider, with a Lua state of its own, so the view has to
    // carry values from one state to the other.
    Lua::State& presentation = simulation.Provider.New({.PresentationScripting = true}).GetLuaEnv();
    presentation.Globals().Set("view", CreateReadOnlyView(simulation.Get("{7, a = {b = 1}, unit = ZEVO.UnitAny}")));
    // Making the view of a function's table succeeds; the error comes only when the field is read.
    presentation.Globals().Set("bad", CreateReadOnlyView(simulation.Get("{f = print}")));
    // Walks the view with pairs, which has to work as on a real table. The nested table arrives as
    // a view of its own.
    presentation.Run("seen = ''; for key, value in pairs(view) do seen = seen .. key .. tostring(value) end");
    Testing::ExpectLua(presentation, {{"view.a.b, #view, seen", "1,1,17aLuaTableViewunitEntity.Null"},
                                      {"load('view.a.b = 2')()", "error: Cannot modify a read-only view."},
                                      {"bad.f", "error: Unsupported type: function."}});

    // Closing the simulation leaves the view without its source, so a read must raise a Lua error
    // and not reach into the closed state.
    simulation.Provider.Dispose(simulation.Scripts);
    EXPECT_TRUE(simulation.Provider.GetScriptingEngineList().front()->IsPresentation());
    Testing::ExpectLua(presentation, {{"view.a", "error: The Lua state is closed."}});
}

} // namespace
} // namespace ZEVO::Engine::Scripting
