// Writes what the trigger editor and the code editor's extension know of the script functions; see EditorFiles.h.
#include "Engine/Scripting/Editor/EditorFiles.h"

#include "Engine/Scripting/Compiler/CodeWriter.h"
#include "Engine/Scripting/Editor/EditorTypes.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

#include <algorithm>
#include <set>

namespace ZEVO::Engine::Scripting {
namespace {

/// A file whose entries stand one level deep, between a head and a tail.
class Listing {
public:
    // The head stays outside the writer, so the indentation of the entries does not touch it.
    explicit Listing(std::string_view head) : m_head(head) {}

    template <typename... Args>
    void Write(fmt::format_string<Args...> format, Args&&... arguments)
    {
        // Held in a named local so that it lives until the write below is done.
        const auto indent = m_writer.Indent();
        m_writer.Write(fmt::format(format, std::forward<Args>(arguments)...));
    }

    // The extra text lands just before the closing brace, so it has to bring its own leading
    // comma, as the one from WriteFunction does.
    void WriteTyped(std::string_view name, const TypeDeclaration& type, std::string_view more = "")
    {
        Write("        {{ name: \"{}\", {}{} }},\n", name, Describe(type), more);
    }

    // Leaves out the surrounding braces, because WriteTyped puts a name in front while the
    // composite types put it into an object of its own.
    static std::string Describe(const TypeDeclaration& type)
    {
        return fmt::format("valueType: ValueType.{}, typeName: \"{}\", variableType: VariableType.{}",
                           ToJsonString(type.ValueType), type.TypeName, ToJsonString(type.VariableType));
    }

    // Adds the tail to the returned text and leaves the listing as it was.
    std::string Finish(std::string_view tail) const { return m_head + m_writer.ToString() + std::string(tail); }

private:
    std::string m_head;
    CodeWriter m_writer{"    "};
};

// Fits only a head that declares an array called functions, as those of the function,
// documentation and deprecation modules do.
constexpr std::string_view FunctionsTail = "];\nexport default functions;\n";

// Marks may hold null for a text that was not given, and a string_view must not be built from
// null.
std::string_view Text(const char* text)
{
    return text ? text : "";
}

// Keeps a missing text apart from an empty one: the first becomes a bare null, the second a pair
// of quotes.
std::string QuotedOrNull(const char* text)
{
    return text ? fmt::format("\"{}\"", text) : "null";
}

// Turns a type that has no form in the trigger language into an exception, so no half-described
// entry gets out. The message is formatted only on failure.
template <typename... Args>
TypeDeclaration Require(std::optional<TypeDeclaration> type, fmt::format_string<Args...> error, Args&&... arguments)
{
    if (!type)
        throw std::runtime_error(fmt::format(error, std::forward<Args>(arguments)...));
    return *type;
}

// Visits the functions in registry order and leaves out those marked SubApi. The first failure
// ends the run; it is rethrown with the function's name, and the cause stays nested inside it.
void ForEachFunction(const ApiRegistry& api, const std::function<void(const FunctionInfo&)>& write)
{
    for (const FunctionInfo& function : api.Functions) {
        try {
            if (!function.SubApi)
                write(function);
        } catch (const std::exception&) {
            std::throw_with_nested(
                std::runtime_error(fmt::format("Failed to generate definition for {}", function.Name)));
        }
    }
}

// Opens an entry and leaves it open; the caller has to close the brace.
void WriteHead(Listing& file, std::string_view name, std::string_view label, std::string_view displayName)
{
    file.Write("{{\n    name: \"{}\",\n    label: \"{}\",\n    displayName: \"{}\",\n", name, label, displayName);
}

// Also opens the parameter list, so the caller must follow with the parameters and then close both
// list and entry.
void WriteReturnType(Listing& file, const TypeDeclaration& type)
{
    file.Write("    returnValueType: ValueType.{},\n    returnTypeName: \"{}\",\n", ToJsonString(type.ValueType),
               type.TypeName);
    file.Write("    returnVariableType: VariableType.{},\n    parameters: [\n", ToJsonString(type.VariableType));
}

// Writes the entry from top to bottom, with the return type before the parameters because
// WriteReturnType opens their list. A type that cannot be declared throws halfway, and the text so
// far is lost with the listing.
void WriteFunction(Listing& file, const ApiRegistry& api, const FunctionInfo& function)
{
    const EditorMark& mark = function.TriggerFunction;
    // A deprecated function is listed under the label "Deprecated" in place of its own.
    WriteHead(file, function.Name, function.Deprecated ? "Deprecated" : mark.Label, Text(mark.Name));
    file.Write("    message: \"{}\",\n", Text(mark.Message));
    WriteReturnType(file, Require(DeclarationOf(api, *function.ReturnType), "Cannot handle return type {0}: {1}",
                                  function.ReturnType->Name, function.Name));
    for (const ParameterInfo& parameter : function.Parameters) {
        const TypeDeclaration type = Require(DeclarationOf(api, parameter), "Cannot handle parameter type: {}, {}, {}",
                                             function.Name, parameter.Name, parameter.Type->Name);
        // Without a data type the field is a bare null; otherwise it is an expression that the
        // module evaluates through its TypeDeclaration import.
        const std::string dataType = parameter.DataType == TriggerDataType::None
                                         ? "null"
                                         : "TypeDeclaration.TriggerDataType." + ToJsonString(parameter.DataType);
        file.WriteTyped(parameter.Name, type, ", associatedTriggerDataType: " + dataType);
    }
    file.Write("    ],\n}},\n");
}

/// Returns the callback's position, or -1.
int WriteInputParameters(Listing& file, const ApiRegistry& api, const FunctionInfo& event)
{
    // Doubles as the sign that no callback was seen. The exchange below stores the index and gives
    // back the old value, so a second callback finds something other than -1 and throws.
    int callback = -1;
    for (int index = 0; index < std::ssize(event.Parameters); ++index) {
        const ParameterInfo& parameter = event.Parameters[index];
        // A parameter of kind Any is taken for the callback unless it has an editor type. Since
        // index counts the other parameters too, a callback after one unit argument gives 1, which
        // is the meaning of CallbackPosition.
        if (parameter.EditorType || parameter.Type->Is != Lua::TypeInfo::Kind::Any)
            file.WriteTyped(parameter.Name,
                            Require(DeclarationOf(api, parameter), "Unsupported parameter type {} in {}",
                                    parameter.Type->Name, event.Name));
        else if (std::exchange(callback, index) != -1)
            throw std::runtime_error(fmt::format("Multiple callbacks in {}", event.Name));
    }
    return callback;
}

// Fills the editor's entry and the compiler's table row from the same sorted lists, so the two
// agree on names, order and callback position.
void WriteEvent(Listing& file, Listing& table, const ApiRegistry& api, const FunctionInfo& event)
{
    // Copies, because the registry is const and the lists are about to be sorted.
    auto globals = event.GlobalParameters;
    auto passed = event.CallbackParameters;
    // Sorting by name makes the output independent of the order in which the globals were
    // declared.
    std::ranges::stable_sort(globals, {}, [](const EventGlobalParameter& global) { return Text(global.Name); });
    // Here the order carries meaning: the names must stand as the callback receives its arguments.
    std::ranges::stable_sort(passed, {}, &EventCallbackParameter::Position);

    WriteHead(file, event.Name, event.TriggerEvent.Label, Text(event.TriggerEvent.Name));
    file.Write("    message: \"{}\",\n    simulatedParameters: [\n", Text(event.TriggerEvent.Message));
    // Generic because the two kinds of mark are different types that share Name and Type.
    const auto writeSimulated = [&](const auto& mark) {
        file.WriteTyped(mark.Name, Require(DeclarationOf(api, *mark.Type), "Invalid type for parameter {} of method {}",
                                           mark.Name, event.Name));
    };
    std::vector<std::string> context, parameters;
    for (const EventGlobalParameter& global : globals) {
        writeSimulated(global);
        // Gives, for example, {"triggering_unit", "ZEVO.TriggeringUnit"}, the form of a
        // ContextParameter.
        context.push_back(fmt::format("{{\"{}\", \"{}\"}}", global.Name, global.ValueExpression));
    }
    for (const EventCallbackParameter& parameter : passed) {
        writeSimulated(parameter);
        // The type goes into a comment, since a TriggerEvent row has no place for it.
        parameters.push_back(fmt::format("/* {} */ \"{}\"", parameter.Type->Name, parameter.Name));
    }
    file.Write("    ],\n    inputParameters: [\n");
    // Must run between the opening and the closing of inputParameters, as it writes that list
    // while it looks for the callback.
    const int callback = WriteInputParameters(file, api, event);
    file.Write("    ],\n}},\n");
    // The column order is that of TriggerEvent. An event without context or callback parameters
    // gets empty braces there.
    table.Write("{{\"{}\", {{{}}}, {}, {{{}}}}},\n", event.Name, Platform::Join(context, ", "), callback,
                Platform::Join(parameters, ", "));
}

} // namespace

std::string GenerateTriggerFunctionDefinitions(const ApiRegistry& api)
{
    Listing file(
        "import { ValueType, VariableType, TypeDeclaration } from '../Proto/zevo_engine_trigger_proto';\n/**\n"
        " * @type {Array<import('../../Trigger/TriggerClass').BuiltInFunctionDefinition>}\n */\nconst functions = [\n");
    // Holds views into the registry and the static table, both of which outlive the set.
    std::set<std::string_view> written;
    ForEachFunction(api, [&](const FunctionInfo& function) {
        if (!function.TriggerFunction)
            return;
        WriteFunction(file, api, function);
        // The entry is already in the listing at this point, but the exception discards the whole
        // text.
        if (!written.insert(function.Name).second)
            throw std::runtime_error(fmt::format(
                "Trigger function: {} is used! Function overloading is not supported in trigger GUI.", function.Name));
    });
    // Shares the set with the script functions, so a built-in cannot take a name that one of them
    // has. These entries carry no message and no associatedTriggerDataType.
    for (const InternalFunction& function : InternalFunctions()) {
        if (!written.insert(function.Name).second)
            throw std::runtime_error(fmt::format("Internal function: {} is used!", function.Name));
        WriteHead(file, function.Name, function.Label, function.DisplayName);
        WriteReturnType(file, function.ReturnType);
        for (const auto& [name, type] : function.Parameters)
            file.WriteTyped(name, type);
        file.Write("    ],\n}},\n");
    }
    return file.Finish(FunctionsTail);
}

EventDefinitions GenerateTriggerEventDefinitions(const ApiRegistry& api)
{
    Listing file(
        "import { ValueType, VariableType } from '../Proto/zevo_engine_trigger_proto';\n/**\n"
        " * @type {Array<import('../../Trigger/TriggerClass').EventDefinition>}\n */\nconst triggerEvents = [\n");
    // Collects rows alongside the module, so both results come from one walk over the registry.
    Listing table("static const TriggerEvent TriggerEvents[] = {\n");
    ForEachFunction(api, [&](const FunctionInfo& function) {
        if (function.TriggerEvent)
            WriteEvent(file, table, api, function);
    });
    return {file.Finish("];\nexport default triggerEvents;\n"), table.Finish("};\n")};
}

std::string GenerateTriggerInternalCompositeTypes(const ApiRegistry& api, bool silent)
{
    Listing file("import { ValueType, VariableType } from '../Proto/zevo_engine_trigger_proto';\n/**\n"
                 " * @type {{[key: string]: import('../../Trigger/TriggerClass').BuiltInCompositeTypeDefinition>}}\n "
                 "*/\nconst builtInCompositeTypes = {\n");
    // Opaque is formatted as true or false, which is valid JavaScript as it stands. Members are
    // keyed by name, so each description gets braces of its own.
    for (const auto& [name, type] : CollectTriggerInternalCompositeTypes(api, silent)) {
        file.Write("\"{}\": {{\n    displayName: \"{}\",\n    opaque: {},\n    members: {{\n", name, type.DisplayName,
                   type.Opaque);
        for (const auto& [member, declaration] : type.Members)
            file.Write("        \"{}\": {{ {} }},\n", member, Listing::Describe(declaration));
        file.Write("    }},\n}},\n");
    }
    return file.Finish("};\nexport default builtInCompositeTypes;\n");
}

std::string GenerateTriggerDocumentation(const ApiRegistry& api)
{
    // Indexed by the numeric value of DocType, so the order must follow that enum, and a value
    // added there needs a text here.
    constexpr std::string_view DocTypes[] = {"None", "Function", "Event", "Field", "Type"};
    Listing file(
        "/**\n * @type {Array<import('../../Trigger/TriggerClass').TriggerDocumentation>}\n */\nconst functions = [\n");
    ForEachFunction(api, [&](const FunctionInfo& function) {
        // Depends on the documentation mark alone: a function without a trigger mark is still
        // documented.
        const DocMark& doc = function.Doc;
        if (!doc)
            return;
        file.Write("{{\n    docType: \"{}\",\n    name: \"{}\",\n    label: \"{}\",\n",
                   DocTypes[static_cast<int>(doc.DocType)], function.Name, doc.Label);
        file.Write("    summary: {},\n    returnType: \"{}\",\n    parameters: [\n", QuotedOrNull(doc.Summary),
                   function.ReturnType->Name);
        // Comments are matched to parameters by position. The list of comments may be shorter, and
        // parameters beyond its end get null.
        for (std::size_t index = 0; index < function.Parameters.size(); ++index) {
            const ParameterInfo& parameter = function.Parameters[index];
            file.Write("        {{ name: \"{}\", type: \"{}\", comment: {}  }},\n", parameter.Name,
                       parameter.Type->Name,
                       QuotedOrNull(index < doc.Parameters.size() ? doc.Parameters[index] : nullptr));
        }
        file.Write("    ],\n}},\n");
    });
    return file.Finish(FunctionsTail);
}

std::string GenerateCodeSnippet(const ApiRegistry& api)
{
    Listing file("{\n");
    ForEachFunction(api, [&](const FunctionInfo& function) {
        // Deprecated functions are not offered as snippets, though they still appear in the
        // function definitions if marked for triggers.
        if (function.Deprecated)
            return;
        std::vector<std::string> placeholders, typed;
        for (const ParameterInfo& parameter : function.Parameters) {
            // Makes a numbered tab stop. The size is read before the push, so the first parameter,
            // say seconds, becomes ${1:seconds}.
            placeholders.push_back(fmt::format("${{{0}:{1}}}", placeholders.size() + 1, parameter.Name));
            typed.push_back(parameter.Type->Name + " " + parameter.Name);
        }
        // The parameter count in the key tells overloads of different length apart, while the
        // prefix that the user types is the same for them.
        file.Write("\"{0}-{1}\": {{\n    \"prefix\": \"{0}\",\n", function.Name, typed.size());
        file.Write("    \"body\": [\n        \"ZEVO.{}({})\"\n    ],\n", function.Name,
                   Platform::Join(placeholders, ", "));
        file.Write("    \"description\": \"ZEVO.{}({})\"\n}},\n", function.Name, Platform::Join(typed, ", "));
    });
    return file.Finish("}\n");
}

std::string GenerateTriggerApiReferencesForVsCodExtension(const ApiRegistry& api)
{
    Listing file("const supportedApis : any = {\n");
    std::set<std::string_view> written;
    ForEachFunction(api, [&](const FunctionInfo& function) {
        // The deprecation test comes first, so a deprecated overload does not enter the set, and a
        // current one of the same name is still listed. Further overloads add no second key.
        if (!function.Deprecated && written.insert(function.Name).second)
            file.Write("\"{}\": {{}},\n", function.Name);
    });
    return file.Finish("}\nexport default supportedApis;");
}

std::string GenerateDeprecatedTriggerAPIs(const ApiRegistry& api)
{
    Listing file(
        "/**\n * @type {{name: string, date: string, version: string, reason: string}[]}\n */\nconst functions = [\n");
    ForEachFunction(api, [&](const FunctionInfo& function) {
        // Overloads are not merged here: each deprecated one gets its entry.
        if (const DeprecatedMark& mark = function.Deprecated) {
            file.Write("{{\n    name: \"{}\",\n    date: \"{}\",\n    version: \"{}\",\n", function.Name,
                       mark.StartTime, Text(mark.StartVersion));
            file.Write("    reason: \"{}\",\n    replace: \"{}\",\n}},\n", Text(mark.Message), Text(mark.Replace));
        }
    });
    return file.Finish(FunctionsTail);
}

// Each text is generated in full before its file is written. If a generator throws, its file and
// the later ones keep their old content, while the earlier ones are already replaced.
void WriteEditorFiles(const ApiRegistry& api, const Platform::Path& folder, bool silent)
{
    const auto writeModule = [&](const char* name, const std::string& text) {
        Platform::WriteTextFile(folder / name, text);
        Platform::Log::Info("Finished written to {}", (folder / name).string());
    };
    writeModule("TriggerFunctions.js", GenerateTriggerFunctionDefinitions(api));
    const EventDefinitions events = GenerateTriggerEventDefinitions(api);
    writeModule("TriggerEvents.js", events.Module);
    // In silent mode the table is still generated, with its checks, but not written.
    if (!silent)
        Platform::WriteTextFile(folder / "TriggerDataEvents.inc", events.Table);
    writeModule("TriggerCompositeTypes.js", GenerateTriggerInternalCompositeTypes(api, silent));
    writeModule("TriggerDocumentation.js", GenerateTriggerDocumentation(api));
    writeModule("DeprecatedFunctions.js", GenerateDeprecatedTriggerAPIs(api));
    Platform::WriteTextFile(folder / "Snippets.json", GenerateCodeSnippet(api));
    Platform::WriteTextFile(folder / "SupportedApis.ts", GenerateTriggerApiReferencesForVsCodExtension(api));
}

} // namespace ZEVO::Engine::Scripting
