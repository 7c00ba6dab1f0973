// Keeps the declarations of script functions, fields and types in the registry, with their editor marks; the dispatcher
// (Dispatcher.cpp) calls them. See Api.h.
#include "Engine/Scripting/Runtime/Api.h"

#include "Platform/Core/OrderedMap.h"

#include <fmt/core.h>

#include <mutex>

namespace ZEVO::Engine::Scripting {

const CompositeTypeInfo* ApiRegistry::FindType(const Lua::TypeInfo& type) const
{
    // Types are compared by address, so a type is found only through the same `TypeInfo` object
    // that was registered. Returns null for an unregistered one.
    for (const CompositeTypeInfo& known : Types) {
        if (known.Type == &type)
            return &known;
    }
    return nullptr;
}

const std::vector<ApiName>& ApiRegistry::Names() const
{
    // Engines may be made on several threads, as two games side by side are.
    static std::mutex mutex;
    // The mutex is shared by all registries and held while the list is built, so a second thread
    // waits and then gets the finished list.
    const std::scoped_lock lock(mutex);
    // Built on the first call and kept. `AddFunction` doesn't renew it, so declare every function
    // before asking for the names.
    if (!m_names) {
        Platform::OrderedMap<std::string, Platform::OrderedMap<std::string, std::vector<std::size_t>>> tables;
        for (std::size_t place = 0; place < Functions.size(); ++place) {
            const FunctionInfo& function = Functions[place];
            // Groups overloads by sub-API and name: if the functions at places 0 and 3 share both,
            // they become one entry with the places 0 and 3. A null sub-API counts as the empty
            // one, as a string can't be made from null.
            tables[function.SubApi ? function.SubApi : ""][function.Name].push_back(place);
        }
        std::vector<ApiName> names;
        for (const auto& [subApi, functions] : tables) {
            for (const auto& [name, overloads] : functions) {
                // A group comes into being only with its first place, so `front()` always has one.
                const FunctionInfo& first = Functions[overloads.front()];
                names.push_back({first.SubApi ? first.SubApi : "", first.Name, overloads});
            }
        }
        m_names = std::make_shared<const std::vector<ApiName>>(std::move(names));
    }
    return *m_names;
}

FunctionMarks& FunctionMarks::Doc(const char* label, DocumentationType type)
{
    m_function.Doc.Label = label;
    m_function.Doc.DocType = type;
    return *this;
}

FunctionMarks& FunctionMarks::Editor(const char* label, const char* name, const char* message)
{
    m_function.TriggerFunction = {label, name, message};
    // This also replaces the label and type that an earlier `Doc` set, so a `Doc` that should
    // differ must come after. The same holds for `Event`.
    return Doc(label);
}

FunctionMarks& FunctionMarks::Event(const char* label, const char* name, const char* message)
{
    m_function.TriggerEvent = {label, name, message};
    return Doc(label, DocumentationType::Event);
}

FunctionMarks& FunctionMarks::Summary(const char* summary, std::initializer_list<const char*> parameterComments)
{
    m_function.Doc.Summary = summary;
    m_function.Doc.Parameters = parameterComments;
    return *this;
}

FunctionMarks& FunctionMarks::Deprecated(const char* startTime, const char* startVersion, const char* message,
                                         const char* replace)
{
    m_function.Deprecated = {startTime, startVersion, message, replace};
    return *this;
}

FunctionMarks& FunctionMarks::HideInWiki()
{
    m_function.HideInWiki = true;
    return *this;
}

FunctionMarks& FunctionMarks::HideInTriggerGUI(const char* reason)
{
    m_function.HideInTriggerGUIReason = reason;
    return *this;
}

FunctionMarks& FunctionMarks::Unrecorded()
{
    m_function.Recorded = false;
    return *this;
}

FunctionMarks& FunctionMarks::AddGlobal(EventGlobalParameter parameter)
{
    m_function.GlobalParameters.push_back(parameter);
    return *this;
}

FunctionMarks& FunctionMarks::AddCallbackParameter(const char* name, const Lua::TypeInfo& type)
{
    // The position is the number of parameters added so far: the first call gives 0, the second 1.
    // The calls must therefore follow the order of the callback's arguments.
    const auto position = static_cast<std::int32_t>(m_function.CallbackParameters.size());
    m_function.CallbackParameters.push_back({position, name, &type});
    return *this;
}

Api Api::In(const char* subApi) const
{
    // The copy keeps the same registry, so what is declared through it lands beside the rest,
    // while this object keeps its own sub-API.
    Api api = *this;
    api.m_subApi = subApi;
    return api;
}

Api Api::Unrecorded() const
{
    Api api = *this;
    api.m_recorded = false;
    return api;
}

FunctionMarks Api::AddFunction(const char* name, const BoundFunction& bound, const TypeGetter* types,
                               std::initializer_list<Arg> parameters) const
{
    // `types` ends with a null getter, which is what stops the count.
    std::size_t count = 0;
    while (types[count])
        ++count;
    // Checked before anything is stored. With 3 types and 2 names the last parameter would be
    // lost; with 4 names the loop below would call the null getter.
    if (count != parameters.size())
        throw std::logic_error(fmt::format("{} has {} parameters but names {}.", name, count, parameters.size()));

    FunctionInfo function{bound, name, m_subApi, {}, m_recorded};
    // Names and types advance in step. The address that each getter's result has is kept, so that
    // object must outlive the registry.
    for (const Arg& arg : parameters)
        function.Parameters.push_back({arg.Name, &(*types++)(), arg.Default, arg.DataType, arg.EditorType});
    // The marks get the stored entry, not the local one that was moved from, so what they set
    // reaches the registry.
    return FunctionMarks(m_registry->Functions.emplace_back(std::move(function)));
}

void Api::AddBoundField(const char* name, const BoundFunction& bound, const char* docLabel) const
{
    m_registry->Fields.push_back({bound, name, {DocumentationType::Field, docLabel}});
}

void Api::AddCompositeType(const Lua::TypeInfo& type, TypeMarks marks) const
{
    // The default borrows the type's own string, so the type must stay alive and keep its name as
    // long as the entry is used.
    if (!marks.DisplayName)
        marks.DisplayName = type.Name.c_str();
    const bool opaque = type.Is == Lua::TypeInfo::Kind::Handle;
    m_registry->Types.push_back({marks, &type, opaque, {DocumentationType::Type, "Type"}});
}

} // namespace ZEVO::Engine::Scripting
