// Compiles each visual trigger into a function of the level's Lua; its statements and expressions are written by
// StatementWriter.cpp and ExpressionWriter.cpp. A level's triggers are compiled at each load, by
// `SharedDataLoader::CollectUsedResources` (Engine/Player/Modules/SharedDataLoader.cpp).
#include "Engine/Scripting/Compiler/TriggerCompiler.h"

#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/trigger.view.h"
#include "Engine/Scripting/Compiler/LuaText.h"
#include "Engine/Scripting/Compiler/StatementWriter.h"
#include "Engine/Scripting/Compiler/TriggerTables.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace TriggerViews;
namespace Log = Platform::Log;

/// What Lua allows one function, and so the chunk as well.
constexpr int MaxLocals = 200;

// References are named from the variable's id by the same function, so a definition and its uses
// meet in one name without any lookup.
std::string NameOf(VariableDefinition variable)
{
    return VariableIdToName(variable.InstanceId().ToString());
}

/// Functions whose names reduce to the same identifier share one Lua name, so the later definition replaces the
/// earlier for every caller.
std::string GetCustomFunctionName(CustomFunctionDefinition function)
{
    // The prefix keeps the name valid when the identifier is empty or a keyword: "end" gives
    // `func_end`.
    return "func_" + ToIdentifier(function.Name().ToString());
}

// Compiles one data file per object. The text piles up in `m_writer`, while `m_expressions`
// carries what rendering depends on: the names of the custom functions for the whole run, and the
// spilled variables of the function being written. Neither the text nor the function names are
// reset, so a second run needs a new object.
class TriggerCompiler {
public:
    // The order of the sections matters. Lua sees a local only after its declaration, so variables
    // and functions are declared before any body that uses them, which also lets functions call
    // each other. Initial values follow the functions because they may call them, and the triggers
    // come last, when everything they use has been set.
    std::string Compile(const Native::NativeDataFile& data)
    {
        const auto globals = data.TriggerGlobalVariables();
        const auto functions = data.TriggerCustomFunctions();
        std::vector<std::string> functionNames;
        // All names are registered before a body is written, since a function may call one that is
        // defined later. `functionNames` keeps the order of `functions`, and the loop that writes
        // the bodies relies on equal indices.
        for (const auto& [key, function] : functions) {
            functionNames.push_back(GetCustomFunctionName(function));
            m_expressions.CustomFunctions[function.InstanceId().ToString()] = functionNames.back();
        }

        // A chunk with too many names keeps its variables and functions as Lua globals, and each trigger in a block.
        const bool fits = globals.Count() + functions.Count() + data.Triggers().Count() <= MaxLocals;
        // Each trigger counts because its callback is a local of the chunk. 100 variables, 60
        // functions and 40 triggers make 200 and still fit; one more of any kind doesn't.
        if (fits) {
            for (const auto& [key, variable] : globals)
                Write("local {}\n", NameOf(variable));
            for (const std::string& name : functionNames)
                Write("local {}\n", name);
        }
        for (int index = 0; index < functions.Count(); ++index)
            WriteCustomFunction(functionNames[index], functions[index].View);
        for (const auto& [key, variable] : globals)
            Write("{} = {}\n", NameOf(variable), InitialValue(variable));
        for (const auto& [name, trigger] : data.Triggers()) {
            // The block ends the scope of the callback's local, so that the triggers don't add up
            // to more than the limit.
            m_writer.Write(fits ? "" : "do\n");
            WriteTrigger(name, trigger);
            m_writer.Write(fits ? "" : "end\n");
        }
        return m_writer.ToString();
    }

private:
    // The format is checked at compile time, so literal braces in it must be doubled. Braces
    // inside the arguments are plain data, and rendered table constructors can be passed as they
    // are.
    template <typename... Args>
    void Write(fmt::format_string<Args...> format, Args&&... arguments)
    {
        m_writer.Write(fmt::format(format, std::forward<Args>(arguments)...));
    }

    std::string InitialValue(VariableDefinition variable) const
    {
        using TriggerNative::VariableType;
        const std::string value = m_expressions.ToString(variable.InitialExpression());
        const bool isContainer =
            variable.VariableType() == VariableType::Array || variable.VariableType() == VariableType::Table;
        // Statements index and insert into such a variable without checking it, which would fail
        // on nil. An initial expression that turned out faulty is also nil and is replaced in the
        // same way.
        return isContainer && value == "nil" ? "{}" : value;
    }

    /// `declared` counts the locals that the function has already.
    template <typename Function>
    void WriteLocals(Function function, std::size_t declared)
    {
        const bool spill =
            declared + function.LocalVariables().Count() + StatementWriter::CountLoopLocals(function.Statements()) >
            MaxLocals;
        if (spill)
            Write("local {} = {{}}\n", ExpressionWriter::SpillTable);
        for (const VariableDefinition variable : function.LocalVariables()) {
            if (spill) {
                Write("{}.{} = {}\n", ExpressionWriter::SpillTable, NameOf(variable), InitialValue(variable));
                // Recorded only after the initial value has been written, so later initial values
                // find the variable in the table, but its own doesn't.
                m_expressions.Spilled.insert(NameOf(variable));
            } else
                Write("local {} = {}\n", NameOf(variable), InitialValue(variable));
        }
    }

    void WriteStatements(StatementWriter::Block statements)
    {
        StatementWriter(m_writer, m_expressions).WriteBlock(statements);
        // The table is local to the function just written. Names left over would make the next
        // function, or the registration of a trigger, look in a table that isn't there.
        m_expressions.Spilled.clear();
    }

    void WriteCustomFunction(const std::string& name, CustomFunctionDefinition function)
    {
        std::vector<std::string> parameters;
        for (const VariableDefinition parameter : function.Parameters())
            parameters.push_back(NameOf(parameter));
        // Assigns to the name that the chunk has declared, or to a Lua global if the chunk has too
        // many names. The parameters stay real locals, so they count as declared.
        Write("{} = function({})\n", name, fmt::join(parameters, ", "));
        {
            const auto indent = m_writer.Indent();
            WriteLocals(function, parameters.size());
            WriteStatements(function.Statements());
        }
        Write("end\n");
    }

    // Writes the callback and then the call that registers it. Both checks come before the first
    // line is written, so a rejected trigger leaves nothing half finished in the chunk. Names that
    // reduce to the same identifier do no harm here, because each callback is registered before
    // the next one hides it.
    void WriteTrigger(const std::string& name, Trigger trigger)
    {
        if (trigger.EventIsDefault())
            return Log::Error("Trigger \"{}\" doesn't have a valid event.", Platform::Escaped(name));
        const std::string eventName = trigger.Event().EventName().ToString();
        const auto event = std::ranges::find(TriggerEvents(), eventName, &TriggerEvent::Name);
        if (event == TriggerEvents().end())
            return Log::Error("Trigger event \"{}\" used in trigger \"{}\" is not defined.",
                              Platform::Escaped(eventName), Platform::Escaped(name));

        const std::string callback = "TriggerCallback_" + ToIdentifier(name);
        Write("local function {}({})\n", callback, fmt::join(event->CallbackParameters, ", "));
        WriteCallbackBody(*event, trigger);
        Write("end\n");

        std::vector<std::string> arguments;
        for (const TriggerParameter parameter : trigger.Parameters())
            arguments.push_back(m_expressions.ToString(parameter.Value()));
        // The callback goes among the trigger's own arguments at the place the event demands, or
        // at the end if there are fewer: position 1 with arguments a and b gives `a, callback, b`,
        // and position 2 with only a gives `a, callback`.
        arguments.insert(arguments.begin() + std::min(event->CallbackPosition, trigger.Parameters().Count()), callback);
        Write("ZEVO.{}({})\n", eventName, fmt::join(arguments, ", "));
    }

    // Context values come first, under the names that variable references with those ids produce.
    // The trigger's own variables come next, so the conditions can use both; their initial values
    // are thus evaluated at every event, even if a condition then fails.
    void WriteCallbackBody(const TriggerEvent& event, Trigger trigger)
    {
        const auto indent = m_writer.Indent();
        for (const auto& [id, value] : event.ContextParameters)
            Write("local {} = {}\n", VariableIdToName(id), value);
        WriteLocals(trigger, event.CallbackParameters.size() + event.ContextParameters.size());
        // Each condition is a separate early return, so the first one that fails ends the
        // callback. A faulty condition renders as nil, which Lua treats as false, so the trigger's
        // statements don't run.
        for (const Expression condition : trigger.Conditions())
            Write("if not ({}) then\n  return\nend\n", m_expressions.ToString(condition));
        WriteStatements(trigger.Statements());
    }

    CodeWriter m_writer{"  "};
    ExpressionWriter m_expressions;
};

} // namespace

std::string GenerateLuaFromTrigger(const Native::NativeDataFile& data)
{
    return TriggerCompiler().Compile(data);
}

} // namespace ZEVO::Engine::Scripting
