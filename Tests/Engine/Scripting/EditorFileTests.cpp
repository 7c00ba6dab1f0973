/*
 * Generates the editor's definition texts from a registry of script functions and compares them
 * with exact fragments. One test fills a small registry by hand through Api and checks how its
 * entries turn up in several generators; the other runs the generators on the real
 * ScriptFunctions(). Api writes into the registry it was given, so the generators, which take only
 * the registry, see whatever was added before the call. The expected fragments include indentation
 * and commas, so a change of layout in a generator shows up here.
 */
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Compiler/TriggerTables.h"
#include "Engine/Scripting/Editor/EditorFiles.h"
#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Scripting {
namespace {

using testing::HasSubstr;

TEST(EditorFiles, DescribeFunctionsEventsAndTypes)
{
    ApiRegistry registry;
    const Api api(registry);
    api.AddType<Unit>();
    api.AddType<UnitFilter>();
    // The C++ signature supplies the types: a returned std::vector<Unit> is expected below as
    // STRUCT, "Unit" and ARRAY. Deprecated wins over the Editor label, so the entry is labelled
    // "Deprecated" and not "Unit".
    api.Add("Old", [](std::string) { return std::vector<Unit>(); }, {{"type", TriggerDataType::UnitActor}})
        .Editor("Unit", "Find", "All %1")
        .Deprecated("2023-01-12", "0.1", "Gone.");
    // The globals are added as z, then a, but the event table is expected to list a first, so the
    // output doesn't follow the order of these calls.
    api.Add("On", [](Unit, Lua::Value) {}, {"unit", "callback"})
        .Event("Unit", "Hit", "When %1")
        .Global<Unit>("z", "ZEVO.Z")
        .Global<int>("a", "ZEVO.A")
        .Passes<float>("amount")
        .Summary("Hits.", {"Who"});
    api.In("Save").Add("Hidden", [] {});

    // The fragment runs from the opening of the list to the Wait entry, so it also proves that Old
    // comes first and that the event On isn't listed between them. The test itself adds no Wait.
    EXPECT_THAT(GenerateTriggerFunctionDefinitions(registry), HasSubstr(R"(const functions = [
    {
        name: "Old",
        label: "Deprecated",
        displayName: "Find",
        message: "All %1",
        returnValueType: ValueType.STRUCT,
        returnTypeName: "Unit",
        returnVariableType: VariableType.ARRAY,
        parameters: [
            { name: "type", valueType: ValueType.STRING, typeName: "", variableType: VariableType.PRIMITIVE, associatedTriggerDataType: TypeDeclaration.TriggerDataType.UNIT_ACTOR },
        ],
    },
    {
        name: "Wait",)"));
    // The dots in the pattern match the punctuation between the values.
    EXPECT_THAT(GenerateTriggerEventDefinitions(registry).Table,
                testing::ContainsRegex(R"("On", ..*"a", "ZEVO.A".*"z", "ZEVO.Z".., 1, .*"amount")"));
    // Summary's list of comments goes by position: its one entry, "Who", lands on the first
    // parameter, unit.
    EXPECT_THAT(GenerateTriggerDocumentation(registry),
                HasSubstr("            { name: \"unit\", type: \"Unit\", comment: \"Who\"  },\n"));
    EXPECT_THAT(GenerateCodeSnippet(registry),
                testing::StartsWith("{\n    \"On-2\": {\n        \"prefix\": \"On\",\n        \"body\": [\n            "
                                    "\"ZEVO.On(${1:unit}, ${2:callback})\"\n        ],\n"));
    // This compares the whole text, so it also shows that the deprecated Old and Hidden, which
    // sits in the Save table, are left out.
    EXPECT_EQ(GenerateTriggerApiReferencesForVsCodExtension(registry),
              "const supportedApis : any = {\n    \"On\": {},\n}\nexport default supportedApis;");
    EXPECT_THAT(GenerateDeprecatedTriggerAPIs(registry),
                HasSubstr("        reason: \"Gone.\",\n        replace: \"\",\n    },\n];"));

    Testing::LogCapture log;
    // Unit is written as opaque with an empty member list.
    EXPECT_THAT(GenerateTriggerInternalCompositeTypes(registry, false),
                HasSubstr("    \"Unit\": {\n        displayName: \"Unit\",\n        opaque: true,\n        members: "
                          "{\n        },\n    },\n"));
    EXPECT_TRUE(log.Contains("Skipped field because the type is not supported: team@UnitFilter with type "));

    // Add accepts this second Old without complaint; the failure comes only when the definitions
    // are generated. It stands last because the registry can't give function definitions from here
    // on.
    api.Add("Old", [] {}).Editor("Unit", "Find", "All");
    EXPECT_THAT([&] { GenerateTriggerFunctionDefinitions(registry); },
                testing::ThrowsMessage<std::runtime_error>("Failed to generate definition for Old"));
}

TEST(EditorFiles, CoverTheRealFunctionsAndAgreeWithTheCompiler)
{
    Testing::LogCapture log;
    Testing::TempDirectory folder;
    // Nothing here creates the out folder, so WriteEditorFiles has to do it.
    WriteEditorFiles(ScriptFunctions(), folder / "out", false);
    EXPECT_EQ(Platform::ListFiles(folder / "out").size(), 8u);

    for (const FunctionInfo& function : ScriptFunctions().Functions) {
        const auto event = std::ranges::find(TriggerEvents(), function.Name, &TriggerEvent::Name);
        if (event != TriggerEvents().end()) {
            // The compiler's table is joined to the registry by name. A callback is taken as a
            // plain Lua value, hence kind Any; a position beyond the parameters makes at() throw,
            // which fails the test too.
            EXPECT_EQ(function.Parameters.at(event->CallbackPosition).Type->Is, Lua::TypeInfo::Kind::Any)
                << function.Name;
        }
    }
    const std::string events = GenerateTriggerEventDefinitions(ScriptFunctions()).Module;
    EXPECT_THAT(events, HasSubstr("        name: \"TriggerOnFocusChange\",\n        label: \"General\",\n"));
    EXPECT_THAT(events, HasSubstr("        name: \"TriggerAddOnUnitIdleEvent\",\n        label: \"Unit\",\n"
                                  "        displayName: \"\",\n"));
    // The editor offers the level's sounds and music for the names that these functions take.
    const std::string functions = GenerateTriggerFunctionDefinitions(ScriptFunctions());
    // Doubled braces are fmt's way to write a single one, so the result is a complete parameter
    // entry.
    const auto takesNameOf = [](const char* parameter, const char* kind) {
        return HasSubstr(
            fmt::format("{{ name: \"{}\", valueType: ValueType.STRING, typeName: \"\", variableType: "
                        "VariableType.PRIMITIVE, associatedTriggerDataType: TypeDeclaration.TriggerDataType.{} }},",
                        parameter, kind));
    };
    EXPECT_THAT(functions, takesNameOf("nameOrPath", "SOUND"));
    EXPECT_THAT(functions, takesNameOf("name", "MUSIC"));
    // The editor's help for the pointer events says which button is which.
    const std::string documentation = GenerateTriggerDocumentation(ScriptFunctions());
    // A short form lists only its own parameters.
    EXPECT_THAT(documentation,
                HasSubstr("name: \"SetCameraVisibleAreaWidth\",\n        label: \"Camera\",\n        summary: "
                          "null,\n        returnType: \"void\",\n        parameters: [\n            { name: "
                          "\"width\", type: \"float\", comment: null  },\n        ],\n"));
    const std::size_t mouseDown = documentation.find("name: \"TriggerAddMouseDownEvent\"");
    // Without this stop, substr would throw on npos. The 400 characters keep the match close to
    // this event, so that a similar text much further on can't satisfy it.
    ASSERT_NE(mouseDown, std::string::npos);
    EXPECT_THAT(documentation.substr(mouseDown, 400),
                HasSubstr("        summary: \"Add a trigger event to override existing mouse down event (select)\",\n"
                          "        returnType: \"void\",\n        parameters: [\n"
                          "            { name: \"mouseButtonId\", type: \"int\", comment: \"0 - left button; 1 - "
                          "right button\"  },\n"));
}

} // namespace
} // namespace ZEVO::Engine::Scripting
