// Decides which overload a script's call takes, fills in the defaults, refuses wrong types and checks the side's limits
// after each host call; see Dispatcher.h.
#include "Engine/Scripting/Runtime/Dispatcher.h"

#include "Engine/Scripting/Runtime/DebugApi.h"
#include "Engine/Scripting/Runtime/ScriptContext.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Platform/Lua/State.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZEVO::Engine::Scripting {
namespace {

using Kind = DefaultValue::Kind;
using Overloads = std::vector<const FunctionInfo*>;

/// How badly the arguments suit an overload; 0 is a perfect fit.
int Misfit(const FunctionInfo& function, Lua::Stack stack)
{
    constexpr int Inexact = 1, Missing = 100, Dropped = 10'000, WrongType = 1'000'000;
    const int count = static_cast<int>(function.Parameters.size());
    int misfit = std::clamp(stack.Size() - count, 0, Lua::Stack::MaxArguments) * Dropped;
    for (int index = 1; index <= count; ++index) {
        const ParameterInfo& parameter = function.Parameters[index - 1];
        if (index > stack.Size())
            misfit += parameter.Default.Is == Kind::None ? Missing : Inexact;
        else if (stack.Holds(index, *parameter.Type))
            continue;
        else if (stack.IsNil(index))
            misfit += Inexact;
        else if (parameter.Type->Is == Lua::TypeInfo::Kind::Int32 && stack.TypeAt(index) == Lua::Type::Number)
            misfit += Inexact;
        else
            misfit += WrongType;
    }
    return misfit;
}

void PushDefault(Lua::Stack stack, const DefaultValue& value)
{
    if (value.Is == Kind::Bool)
        stack.PushBool(value.Number != 0);
    else if (value.Is == Kind::Integer)
        stack.PushInteger(static_cast<std::int64_t>(value.Number));
    else if (value.Is == Kind::Number)
        stack.PushNumber(value.Number);
    else
        stack.PushText(value.Text);
}

bool HasValue(const DefaultValue& value)
{
    return value.Is != Kind::None && value.Is != Kind::Nil;
}

/// Leaves exactly one value on the stack for each parameter.
void CompleteArguments(const FunctionInfo& function, Lua::Stack stack)
{
    stack.Resize(static_cast<int>(function.Parameters.size()));
    int index = 0;
    for (const ParameterInfo& parameter : function.Parameters) {
        if (++index; HasValue(parameter.Default) && stack.IsNil(index)) {
            PushDefault(stack, parameter.Default);
            stack.Replace(index);
        }
    }
}

/// One name as scripts call it. What a call has to do is decided when the function is made, so that the call of a
/// plain function, the most common, goes straight to it.
class Dispatcher final : public Lua::HostFunction {
public:
    /// `subApi` is the table of a sub-API that holds the function, which a call as a method passes first; nil for the
    /// API's own functions. The function keeps it, so that no other table can take its place.
    Dispatcher(Overloads overloads, ScriptContext& context, std::shared_ptr<DebugApi> recorder, Lua::Value subApi)
        : HostFunction(&Call), m_overloads(std::move(overloads)), m_context(context), m_recorder(std::move(recorder)),
          m_subApi(std::move(subApi))
    {
        const FunctionInfo& first = *m_overloads.front();
        const bool hasDefaults = std::ranges::any_of(first.Parameters, HasValue, &ParameterInfo::Default);
        if (m_overloads.size() == 1 && !hasDefaults && !first.Deprecated && !(m_recorder && first.Recorded)) {
            m_plain = &first;
            if (!m_subApi.IsTable())
                SetRun(&CallPlain);
        }
    }

private:
    static int CallPlain(const HostFunction& function, Lua::Stack stack)
    {
        const auto& dispatcher = static_cast<const Dispatcher&>(function);
        return dispatcher.Invoke(*dispatcher.m_plain, stack);
    }

    static int Call(const HostFunction& function, Lua::Stack stack)
    {
        const auto& dispatcher = static_cast<const Dispatcher&>(function);
        // Scripts may treat a sub-API as an object: `ZEVO.Save():Get(key)` is the same as `ZEVO.Save.Get(key)`. The
        // table is skipped here rather than by a wrapper in Lua, so that an error names the script's line.
        if (dispatcher.m_subApi.IsTable())
            dispatcher.SkipSubApi(stack);
        return dispatcher.m_plain ? dispatcher.Invoke(*dispatcher.m_plain, stack) : dispatcher.Dispatch(stack);
    }

    void SkipSubApi(Lua::Stack stack) const
    {
        if (stack.TypeAt(1) == Lua::Type::Table && stack.ToValue(1) == m_subApi)
            stack.Remove(1);
    }

    int Dispatch(Lua::Stack stack) const
    {
        // Of two that fit equally well, the first declared wins.
        const FunctionInfo& function = **std::ranges::min_element(
            m_overloads, {}, [stack](const FunctionInfo* overload) { return Misfit(*overload, stack); });
        if (function.Deprecated)
            m_context.LogDeprecation(function.Name, function.Deprecated.StartTime, function.Deprecated.Message);
        CompleteArguments(function, stack);

        const int resultCount = Invoke(function, stack);
        if (m_recorder && function.Recorded)
            m_context.RecordOrCheckTriggerFunctionCall(function.Name, m_recorder->DescribeCall(function, stack));
        return resultCount;
    }

    [[gnu::always_inline]] int Invoke(const FunctionInfo& function, Lua::Stack stack) const
    {
        try {
            const int resultCount = function.Invoke(function.Function, m_context, stack);
            if (m_context.CountsLimits())
                m_context.RequireWithinLimits();
            return resultCount;
        } catch (...) {
            Rethrow(function);
        }
    }

    /// Turns the exception being handled into what the script is told. Out of line, so that a call that fails nothing
    /// pays nothing for it.
    [[noreturn, gnu::noinline, gnu::cold]] static void Rethrow(const FunctionInfo& function)
    {
        try {
            throw;
        } catch (const Lua::ConversionError& error) {
            throw Lua::Error(fmt::format("bad argument #{} '{}' to '{}' ({})", error.Index,
                                         function.Parameters.at(error.Index - 1).Name, function.Name, error.what()));
        } catch (const Simulation::LevelLimitError& error) {
            // Ends the script's call, which then fails the level.
            throw Lua::LimitError(error.what());
        }
    }

    Overloads m_overloads;
    /// Set when there is nothing to do but the call, as for most functions.
    const FunctionInfo* m_plain = nullptr;
    ScriptContext& m_context;
    std::shared_ptr<DebugApi> m_recorder;
    Lua::Value m_subApi;
};

void CheckContext(const BoundFunction& bound, const char* name, ScriptContext& context)
{
    if (!bound.AcceptsContext(&context))
        throw std::logic_error(fmt::format("{} needs a context of another class.", name));
}

/// A sub-API is called as well to give itself, so that `ZEVO.Save():Get(key)` reads as a method call.
constexpr std::string_view MakeSubApi = R"(
    local self = ...
    setmetatable(self, {__call = function() return self end}))";

/// Fields change with every event, so they are read on demand; and a script must not hide one by assigning to it.
void BindFields(const Lua::State& state, const Lua::Value& table, const ApiRegistry& registry, ScriptContext& context)
{
    const auto bind = [&context](const BoundFunction& access) {
        return Lua::RawFunction(
            [&access, &context](Lua::Stack stack) { return access.Invoke(access.Function, context, stack); });
    };
    const Lua::Value getters = state.NewTable();
    const Lua::Value setters = state.NewTable();
    for (const FieldInfo& field : registry.Fields) {
        CheckContext(field, field.Name, context);
        getters.Set(field.Name, bind(field));
        if (field.Setter.Function)
            setters.Set(field.Name, bind(field.Setter));
    }
    constexpr std::string_view Chunk = R"(
        local api, getters, setters = ...
        setmetatable(api, {
            __index = function(_, name)
                local get = getters[name]
                return get and get()
            end,
            __newindex = function(_, name, value)
                if setters[name] then return setters[name](value) end
                if getters[name] then error("ZEVO." .. name .. " is read-only.", 2) end
                rawset(api, name, value)
            end}))";
    state.Load(Chunk, "binding").Call({table, getters, setters});
}

} // namespace

Lua::Value BindApi(const Lua::State& state, const ApiRegistry& registry, ScriptContext& context, bool recordCalls)
{
    for (const FunctionInfo& function : registry.Functions)
        CheckContext(function, function.Name, context);

    const auto recorder = recordCalls ? std::make_shared<DebugApi>() : nullptr;
    Lua::Value api = state.NewTable();
    const std::vector<ApiName>& names = registry.Names();
    for (auto name = names.begin(); name != names.end();) {
        const std::string_view subApi = name->SubApi;
        const Lua::Value table = subApi.empty() ? api : state.NewTable();
        for (; name != names.end() && name->SubApi == subApi; ++name) {
            Overloads overloads;
            for (const std::size_t place : name->Overloads)
                overloads.push_back(&registry.Functions[place]);
            table.Set(std::string(name->Name),
                      Lua::FunctionValue(std::make_shared<Dispatcher>(std::move(overloads), context, recorder,
                                                                      subApi.empty() ? Lua::Value() : table)));
        }
        if (!subApi.empty()) {
            state.Load(MakeSubApi, "binding").Call({table});
            api.Set(std::string(subApi), table);
        }
    }
    BindFields(state, api, registry, context);
    return api;
}

} // namespace ZEVO::Engine::Scripting
