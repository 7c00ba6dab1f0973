/*
 * Compiles trigger and custom data written as JSON into Lua source, then compares the text or runs
 * it and compares what it noted. Small helpers build the JSON: Expand fills in shorthand for
 * literals and variables, and OnStart, Note and Instance wrap their pieces in the surrounding
 * structure. NotesOf runs a result against a stub ZEVO table, so behaviour can be tested where the
 * exact text does not matter. Faulty input is checked through the captured log, because most
 * faults are reported there while the rest still compiles.
 */
#include "Engine/Data/Shared/Declarations.h"
#include "Engine/Scripting/Compiler/TriggerCompiler.h"
#include "Engine/Scripting/Compiler/UserDataCompiler.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Engine/Scripting/Support/TestScript.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;
using testing::ElementsAre;

/// Expands #5 to a number literal, $a to a variable's value and @a to a reference to it.
std::string Expand(std::string_view json)
{
    // For example, @g1 becomes {"variableId": "g1"}, and $g1 puts that same object under
    // "variableRef". The marks are replaced wherever they stand, inside JSON strings too, so test
    // data cannot use these three characters for anything else.
    std::string text;
    for (std::size_t at = 0; at < json.size(); ++at) {
        const char mark = json[at];
        if (mark != '#' && mark != '$' && mark != '@') {
            text += mark;
            continue;
        }
        // The word runs up to the next comma or closing bracket and may hold spaces, which lets a
        // test write the malformed number "1 2" as #1 2. If no such character follows, substr
        // takes the rest of the text.
        const std::string word(json.substr(at + 1, json.find_first_of(",}]", at) - at - 1));
        const std::string reference = R"({"variableId": ")" + word + "\"}";
        text += mark == '#'   ? R"({"literal": {"type": "NUMBER", "stringValue": ")" + word + "\"}}"
                : mark == '$' ? R"({"variableRef": )" + reference + "}"
                              : reference;
        // This lands on the word's last character; the loop's own step then reaches the character
        // that ended it, which is copied as usual.
        at += word.size();
    }
    return text;
}

// Shorthand is expanded here, so callers pass the raw form and must not expand it first.
std::string Compile(const std::string& json)
{
    return GenerateLuaFromTrigger(*MakeDataFile({Expand(json)}));
}

std::string OnStart(const std::string& statements, const std::string& locals = "")
{
    return R"({"event": {"eventName": "OnMapStart"}, "localVariables": [)" + locals + R"(], "statements": [)" +
           statements + "]}";
}

std::string Note(const std::string& expression)
{
    return R"({"functionCall": {"functionName": "Note", "parameters": [)" + expression + "]}}";
}

/// Runs each start trigger at once, and gives what they noted.
std::string NotesOf(const std::string& chunk)
{
    // The stub knows only OnMapStart, which calls its function immediately, and Note. Calling any
    // other ZEVO function would be a call of nil and raise an error. The chunk runs in a function
    // of its own, so its locals end there and the notes can be returned after it.
    TestScript script;
    script.Start();
    return script.Scripts.GetLuaEnv()
        .Run("notes = {} ZEVO = {OnMapStart = function(f) f() end, Note = function(v) notes[#notes + 1] = tostring(v) "
             "end};"
             "(function() " +
             chunk + " end)() return table.concat(notes, ' ')")
        .AsString();
}

// Variables are named by the hex bytes of their id, so g1 becomes var_6731, while functions and
// callbacks use their name without spaces and signs. The global and the function are declared
// before either is given a value, as a Lua function can only see locals declared above it. The
// asynchronous call turns into a timer event with its delay of 3 as the last argument.
TEST(TriggerCompiler, WritesVariablesFunctionsAndTriggers)
{
    EXPECT_EQ(Compile("{}"), "");
    EXPECT_EQ(Compile(R"({
        "triggerGlobalVariables": {"g": {"instanceId": "g1", "initialExpression": #5}},
        "triggerCustomFunctions": {"f": {"instanceId": "f1", "name": "Add One", "parameters": [{"instanceId": "p"}],
            "statements": [{"returnStatement": {"returnValue": {"arithmeticExpression": {"operatorType": "ADD", "leftOperand": $p, "rightOperand": #1}}}}]}},
        "triggers": {"On Start!": {"event": {"eventName": "TriggerAddTimerEventElapsed"}, "parameters": [{"value": #2}],
            "conditions": [{"logicalExpression": {"comparisonExpression": {"operatorType": "GREATER_THAN", "leftOperand": $g1, "rightOperand": #0}}}],
            "statements": [
                {"assignmentStatement": {"leftOperand": @g1, "rightOperad": {"functionCall": {"functionName": "f1", "parameters": [$g1]}}}},
                {"functionCall": {"functionName": "Wait", "parameters": [#1]}},
                {"functionCall": {"functionName": "LogMessage", "async": true, "delay": #3,
                                  "parameters": [{"literal": {"type": "STRING", "stringValue": "done"}}]}}]}}})"),
              R"(local var_6731
local func_AddOne
func_AddOne = function(var_70)
  return (var_70) + (1)
end
var_6731 = 5
local function TriggerCallback_OnStart()
  if not ((var_6731) > (0)) then
    return
  end
  var_6731 = func_AddOne(var_6731)
  ZEVO.Wait(1)
  ZEVO.TriggerAddTimerEventElapsed(function()
    ZEVO.LogMessage("done")
  end, 3)
end
ZEVO.TriggerAddTimerEventElapsed(TriggerCallback_OnStart, 2)
)");
}

// Triggers A, B and C are dropped for want of a usable event, each with one error, and "2nd" still
// compiles, its name losing the leading digit. Within it, the unknown statement leaves an empty
// loop body and the malformed number becomes nil. Control characters in names appear escaped in
// the log, so a name cannot start a line of its own.
TEST(TriggerCompiler, LogsFaultsAndKeepsTheRest)
{
    LogCapture log;
    EXPECT_EQ(Compile(R"({"triggers": {"A": {}, "B": {"event": {"eventName": "onMapStart"}},
        "C\nerror: forged": {"event": {"eventName": "on\u001B[2J"}},
        "2nd": {"event": {"eventName": "TriggerAddUnitDiedEvent"}, "parameters": [{}, {"value": #1 2}],
            "localVariables": [{"instanceId": "a", "variableType": "ARRAY"}],
            "statements": [{"arrayStatement": {"forEach": {"array": $a, "index": @i, "element": @e, "body": [{"continueStatement": {}}]}}}]}}})"),
              R"(local function TriggerCallback_nd()
  local var_74726967676572696E675F756E6974 = ZEVO.TriggeringUnit
  local var_61 = {}
  for var_69, var_65 in ipairs(var_61)  do
  end
end
ZEVO.TriggerAddUnitDiedEvent(nil, TriggerCallback_nd, nil)
)");
    EXPECT_THAT(log.Errors,
                ElementsAre("Trigger \"A\" doesn't have a valid event.",
                            "Trigger event \"onMapStart\" used in trigger \"B\" is not defined.",
                            R"(Trigger event "on\x1B[2J" used in trigger "C\nerror: forged" is not defined.)",
                            "Unhandled statement type ContinueStatement", "Malformed number literal: 1 2"));
    // A Wait without its parameters is not merely logged: the whole compilation ends with an
    // exception.
    EXPECT_ANY_THROW(
        Compile(R"({"triggers": {"T": )" + OnStart(R"({"functionCall": {"functionName": "Wait"}})") + "}}"));
}

TEST(TriggerCompiler, AwkwardTriggersStillRun)
{
    // "end" is a reserved word in Lua and "a b" has a space, so neither can be written as a bare
    // table key.
    const std::string table =
        R"({"instanceId": "t", "initialExpression": {"createTableExpression": {"table": {"end": #1, "a b": {"createArrayExpression": {}}}}}})";
    const std::string inner =
        R"({"accessCompositeTypeInstanceExpression": {"target": $t, "accessPath": [{"literal": {"type": "STRING", "stringValue": "a b"}}]}})";
    // The hexadecimal literal -0x10 is noted as -16. AnyUnit is absent from the stub, so its
    // statement must run without calling it. Lua allows a return only at the end of a block, so
    // the one in the middle needs special treatment, and the Note of 9 after it must never run.
    const std::string statements = Note("#-0x10") + R"(, {"arrayStatement": {"set": {"array": )" + inner +
                                   R"(, "index": #1, "element": #7}}},
        {"functionCall": {"functionName": "AnyUnit"}}, {"functionCall": {"functionName": "f1"}}, {"functionCall": {"functionName": "f2"}},)" +
                                   Note(R"({"arrayExpression": {"getLength": {"array": )" + inner + "}}}") +
                                   R"(, {"returnStatement": {}},)" + Note("#9");
    // "Go!" and "Go?" come down to the same Lua name, so the later definition wins and both calls
    // note 4. The closing 1 is the length of the inner array after its one element was set.
    EXPECT_EQ(NotesOf(Compile(R"({"triggerCustomFunctions": {
        "1": {"instanceId": "f1", "name": "Go!", "statements": [)" +
                              Note("#3") + R"(]},
        "2": {"instanceId": "f2", "name": "Go?", "statements": [)" +
                              Note("#4") + R"(]}},
        "triggers": {"T": )" + OnStart(statements, table) +
                              "}}")),
              "-16 4 4 1");
}

TEST(TriggerCompiler, TakesMoreVariablesThanLuaHasLocals)
{
    // Lua allows 200 local variables in a function. The 300 globals, the 300 locals of the last
    // trigger and the 301 triggers each go past that, so the compiler cannot turn every one of
    // them into a plain local.
    std::string globals, locals, triggers;
    for (int index = 0; index < 300; ++index) {
        globals +=
            fmt::format(R"({0}"{1}": {{"instanceId": "g{1}", "initialExpression": #{1}}})", index ? "," : "", index);
        locals += fmt::format(R"({0}{{"instanceId": "l{1}", "initialExpression": $g{1}}})", index ? "," : "", index);
        triggers += fmt::format(R"("T{}": {},)", index, OnStart(""));
    }
    // l2 holds 2, so the loop notes 1 and 2 through l299. The Note after the loop gives 299, the
    // value l299 started with: the loop's variable hides the local and does not overwrite it.
    const std::string loop =
        R"({"forEachStatement": {"targetVariableRef": @l299, "from": #1, "to": $l2, "increment": #1, "body": [)" +
        Note("$l299") + "]}}";
    EXPECT_EQ(NotesOf(Compile(R"({"triggerGlobalVariables": {)" + globals + R"(}, "triggers": {)" + triggers +
                              R"("Last": )" + OnStart(loop + "," + Note("$l299"), locals) + "}}")),
              "1 2 299");
}

TEST(TriggerCompiler, DeclarationsAreFoundByTheirStoredNames)
{
    Data::LevelFiles files;
    files.GeneratedScriptData = {
        {TriggersChunkName, Compile(R"({"triggers": {"T": )" + OnStart(R"({"functionCall": {"functionName": "Unit",
        "parameters": [{"literal": {"type": "STRING", "stringValue": "Épée's \"Guard\""}}]}})") +
                                    "}}")}};
    // The generated text holds the accented letters as \x escapes and also escapes both kinds of
    // quote. The scan reads that text and must undo the escapes to find the unit under its stored
    // name, so the writer and the scan have to agree on them.
    EXPECT_THAT(files.GeneratedScriptData[0].Text,
                testing::HasSubstr(R"(ZEVO.Unit("\xC3\x89p\xC3\xA9e\'s \"Guard\""))"));
    EXPECT_TRUE(Data::ScanUsedResourcesInScriptAndUiXML(files).Units.Find("Épée's \"Guard\""));
}

std::string Instance(const std::string& properties)
{
    return R"({"object": {"userDataType": "T", "value": {"properties": [)" + properties + "]}}}";
}

std::string CompileUserData(const std::string& instances)
{
    return GenerateUserDataScript(*MakeDataFile({R"({"userDataValues": {"T": {"instances": {)" + instances + "}}}}"}));
}

TEST(UserDataCompiler, WritesInstancesAfterThoseTheyReferTo)
{
    LogCapture log;
    EXPECT_EQ(GenerateUserDataScript(*MakeDataFile({"{}"})), "customData = {}");
    // B comes first in the input but is written last, since its items read from "default" and X.
    // Its reference "default" means the same property and position in the default instance,
    // ["x"][1], which is 1.5. The empty item is written as nil.
    const std::string script = CompileUserData(
        R"("B": )" +
        Instance(
            R"({"name": "x", "value": {"listOfNumbers": {"items": [{"referencingUserDataValue": "default"}, {"referencingUserDataValue": "T.instance.X.n"}, {}]}}})") +
        R"(, "X": )" +
        Instance(
            R"({"name": "n", "value": {"number": {"value": 1e20}}}, {"name": "a\"", "value": {"listOfStrings": {"items": [{"value": "é\\\n"}]}}})") +
        R"(, "default": )" +
        Instance(R"({"name": "x", "value": {"listOfNumbers": {"items": [{"value": 1.5}, {"value": 2}]}}})") +
        R"(, "Bad": {"number": {}})");
    // Unlike the trigger compiler, this one keeps é as it is and escapes only the backslash, line
    // break and quote.
    EXPECT_EQ(script, R"(customData = {}
customData["T"]={}
customData["T"]["instance"]={}
customData["T"]["instance"]["X"]={["n"]=1E+20,["a\""]={"é\\\n"}}
customData["T"]["default"]={["x"]={1.5,2}}
customData["T"]["instance"]["B"]={["x"]={customData["T"]["default"]["x"][1],customData["T"]["instance"]["X"]["n"],nil}})");
    EXPECT_EQ(NotesOf(script + " ZEVO.Note(customData.T.instance.B.x[1])"), "1.5");
    // One error is for the empty item in B, the other for Bad, which has no object and is left
    // out.
    EXPECT_EQ(log.Errors.size(), 2u);
    EXPECT_TRUE(log.Warnings.empty());
}

TEST(UserDataCompiler, ANameWithALineBreakReachesTheLogAsOneLine)
{
    LogCapture log;
    CompileUserData(R"("A\nerror: x": {"number": {}}, "B\tx": )" + Instance(R"({"name": "n", "value": {}})"));
    // The JSON escapes become a real line break and tab in the names, and the log shows them as \n
    // and \t again. The first instance is dropped, while the second is kept and its property reads
    // as nil.
    EXPECT_THAT(log.Errors, ElementsAre("Custom data T.A\\nerror: x holds no object of a known type and is left out.",
                                        "Custom data T.B\\tx has a value that is not set; it reads as nil."));
}

TEST(UserDataCompiler, ACircleOfReferencesStillLoads)
{
    LogCapture log;
    const auto referring = [](const std::string& other) {
        return Instance(
            R"({"name": "n", "value": {"number": {"value": 3}}}, {"name": "r", "value": {"referencingUserDataValue": "T.instance.)" +
            other + R"(.n"}})");
    };
    // Neither instance can come after the other, so one reference must be read too early. A is
    // written first and gets nil for B's value; B then finds A's 3. Indexing a B that does not
    // exist yet would be a Lua error, so the script must avoid that to load at all.
    const std::string script = CompileUserData(R"("A": )" + referring("B") + R"(, "B": )" + referring("A"));
    EXPECT_EQ(NotesOf(script + " ZEVO.Note(customData.T.instance.A.r) ZEVO.Note(customData.T.instance.B.r)"), "nil 3");
    EXPECT_THAT(log.Warnings, ElementsAre("Found some invalid data"));
}

} // namespace
} // namespace ZEVO::Engine::Scripting
