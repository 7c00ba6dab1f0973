// Decides how a variable is shown and how an edit converts back to Lua; see LuaVariableInspector.h.
#include "Game/Shell/Lua/LuaVariableInspector.h"

#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Platform/Core/Log.h"
#include "Platform/Lua/State.h"

#include <algorithm>
#include <charconv>

namespace ZEVO::Tolvane {

namespace Lua = Platform::Lua;

namespace {

// Turns the globals of two Lua VMs into trees of rows and writes edited values back into the
// tables they came from. ToggleActive builds the root rows from the provider's engines, and
// RootRows leaves out functions and the names found in the table stored under this key. Each row
// holds its parent table and its key: SetKey and Refresh read the variable there, SetValue writes
// it there, and Show derives the display fields. The rows hold Lua values, so EnginesLive must be
// asked before they are used, and Disable drops them once a VM is gone.
constexpr const char* IgnoredKeys = "LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS";

std::string TypeNameOf(const Lua::Value& value)
{
    switch (value.GetType()) {
    case Lua::Type::Integer:
        return "Int64";
    case Lua::Type::Number:
        return "Double";
    case Lua::Type::Boolean:
        return "Boolean";
    case Lua::Type::String:
        return "String";
    case Lua::Type::Table:
        return "Table";
    default:
        return value.TypeName();
    }
}

// RootRows and Refresh match rows by this text, not by the Lua key itself.
std::string KeyText(const Lua::Value& key)
{
    return key.IsString() ? key.AsString() : key.ToString();
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Gives nothing when the text does not fit the type. Both number types share a branch, so the text
// decides the result: "3" gives an integer even for a Double, and "3.5" a double even for an
// Int64.
std::optional<Lua::Value> Convert(const std::string& text, Lua::Type type)
{
    switch (type) {
    case Lua::Type::Integer:
    case Lua::Type::Number: {
        std::int64_t integer = 0;
        // The whole text must be consumed. For "1e3" the integer parse stops at the e and the
        // second parse gives 1000.0; a whole number beyond the int64 range also ends up as a
        // double, while "3x" fails both.
        if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), integer);
            error == std::errc() && end == text.data() + text.size())
            return Lua::Value(integer);
        double number = 0;
        if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            error == std::errc() && end == text.data() + text.size())
            return Lua::Value(number);
        return std::nullopt;
    }
    case Lua::Type::Boolean:
        if (SameIgnoringCase(text, "true"))
            return Lua::Value(true);
        if (SameIgnoringCase(text, "false"))
            return Lua::Value(false);
        return std::nullopt;
    case Lua::Type::String:
        return Lua::Value(text);
    default:
        return std::nullopt;
    }
}

} // namespace

LuaVariableInspectorEntry::LuaVariableInspectorEntry(Lua::Value parentTable, int depth)
    : m_parentTable(std::move(parentTable)), m_depth(depth)
{}

float LuaVariableInspectorEntry::BackgroundOpacity() const
{
    // Depth 0 gives 0, depth 1 gives 0.25, and from depth 4 on the result stays at 1.
    return std::min(static_cast<float>(m_depth) * 0.25f, 1.0f);
}

void LuaVariableInspectorEntry::SetKey(std::string key)
{
    if (key.empty()) {
        // Only a flag is set, because the row is owned by a list that may be in the middle of
        // being walked; the owner skips or erases it later.
        IsDeleted = true;
        return;
    }
    m_key = std::move(key);
    NameText = m_key;
    Show(m_parentTable.Get(m_key));
}

void LuaVariableInspectorEntry::Show(const Lua::Value& value)
{
    m_value = value;
    // Both flags are cleared first, so that a variable that was a table or a number before does
    // not keep that state as nil or as another type.
    IsTable = false;
    ValueEditable = false;
    if (value.IsNil()) {
        NameIsRed = true;
        TypeText = ValueText = "";
        return;
    }
    NameIsRed = false;
    if (value.IsTable()) {
        TypeText = "Table";
        ValueText = "";
        IsTable = true;
        // Show leaves IsExpanded as it was, so the angle has to be taken from it.
        ExpandRotation = IsExpanded ? -90.0f : 0.0f;
    } else if (value.IsFunction()) {
        // RootRows, ClickExpand and Refresh test this flag right after filling a new row, which is
        // how functions stay out of the lists.
        IsDeleted = true;
    } else {
        TypeText = TypeNameOf(value);
        ValueText = value.ToString();
        const Lua::Type type = value.GetType();
        ValueEditable = type == Lua::Type::Integer || type == Lua::Type::Number || type == Lua::Type::Boolean ||
                        type == Lua::Type::String;
    }
}

void LuaVariableInspectorEntry::SetValue(const std::string& text)
{
    // Unchanged or empty text is not written to Lua; the field gets the current value back.
    // Emptying a String field therefore restores the old text.
    if (text.empty() || text == m_value.ToString()) {
        Show(m_value);
        return;
    }
    const std::optional<Lua::Value> converted = Convert(text, m_value.GetType());
    if (!converted) {
        Platform::Log::Warning("Unable to convert {} to a {} type value.", text, TypeNameOf(m_value));
        Show(m_value);
        return;
    }
    m_parentTable.Set(m_key, *converted);
    // The converted value is shown rather than the typed text, so TypeText follows when an edit
    // turned an integer into a double.
    Show(*converted);
}

std::unique_ptr<LuaVariableInspectorEntry> LuaVariableInspectorEntry::MakeChild(const Lua::Value& key) const
{
    // This row's own table becomes the child's parent, so edits in the child go straight into that
    // table.
    auto child = std::make_unique<LuaVariableInspectorEntry>(m_value, m_depth + 1);
    child->SetKey(KeyText(key));
    return child;
}

void LuaVariableInspectorEntry::ClickExpand()
{
    if (!IsTable)
        return;
    if (IsExpanded) {
        Fold();
    } else {
        // One level is built per click, so a table that contains itself, as _G does, cannot
        // recurse without end.
        for (const auto& [key, value] : m_value.Entries()) {
            std::unique_ptr<LuaVariableInspectorEntry> child = MakeChild(key);
            if (!child->IsDeleted)
                m_children.push_back(std::move(child));
        }
        IsExpanded = true;
    }
    ExpandRotation = IsExpanded ? -90.0f : 0.0f;
}

void LuaVariableInspectorEntry::Fold()
{
    for (const auto& child : m_children)
        child->Fold();
    m_children.clear();
    IsExpanded = false;
}

void LuaVariableInspectorEntry::Refresh()
{
    // A row just added has no key yet and must be left alone, since SetKey with an empty key would
    // mark it deleted.
    if (m_key.empty())
        return;
    const Lua::Value value = m_parentTable.Get(m_key);
    if (value == m_value && value.Identity() == m_value.Identity())
        return;
    // Rows are merged only while an expanded table is still a table. In the other cases the row
    // folds and is read afresh.
    if (!IsTable || !IsExpanded || !value.IsTable()) {
        const bool wasExpanded = IsExpanded;
        if (wasExpanded)
            Fold();
        SetKey(m_key);
        return;
    }
    std::vector<std::unique_ptr<LuaVariableInspectorEntry>> children;
    // Must precede the loop, because MakeChild takes m_value as the new child's parent.
    m_value = value;
    for (const auto& [key, item] : value.Entries()) {
        const std::string name = KeyText(key);
        // Rows already moved out leave null pointers behind, hence the test of child before its
        // key. Reusing a row keeps its nested tables expanded.
        const auto kept = std::find_if(m_children.begin(), m_children.end(),
                                       [&](const auto& child) { return child && child->Key() == name; });
        std::unique_ptr<LuaVariableInspectorEntry> child;
        if (kept != m_children.end()) {
            child = std::move(*kept);
            // The child reads through its parent table, so it needs the new table before it
            // refreshes.
            child->m_parentTable = value;
            child->Refresh();
        } else {
            child = MakeChild(key);
        }
        if (!child->IsDeleted)
            children.push_back(std::move(child));
    }
    for (const auto& gone : m_children) {
        if (gone)
            gone->Fold();
    }
    m_children = std::move(children);
}

std::vector<std::unique_ptr<LuaVariableInspectorEntry>> LuaVariableInspector::RootRows(const Lua::Value& globals)
{
    std::vector<std::unique_ptr<LuaVariableInspectorEntry>> rows;
    const Lua::Value ignored = globals.Get(IgnoredKeys);
    for (const auto& [key, value] : globals.Entries()) {
        const std::string name = KeyText(key);
        // The table of ignored names hides itself too. If it is not a table, only its own name is
        // skipped.
        if (name == IgnoredKeys || (ignored.IsTable() && !ignored.Get(name).IsNil()))
            continue;
        auto row = std::make_unique<LuaVariableInspectorEntry>(globals, 0);
        row->SetKey(name);
        if (!row->IsDeleted)
            rows.push_back(std::move(row));
    }
    return rows;
}

void LuaVariableInspector::ToggleActive(Engine::Scripting::ScriptingEngineProvider* provider)
{
    // Hiding keeps the rows, so the next toggle shows them again without building them.
    if (m_active) {
        m_active = false;
        return;
    }
    if (!m_initialized) {
        if (!provider)
            return;
        // Results are gathered in locals, so when either side is absent no member has changed and
        // a later toggle tries again.
        Lua::Value simulation, presentation;
        const void *simulationState = nullptr, *presentationState = nullptr;
        for (const auto& engine : provider->GetScriptingEngineList()) {
            (engine->IsPresentation() ? presentation : simulation) = engine->GetLuaEnv().Globals();
            (engine->IsPresentation() ? presentationState : simulationState) = &engine->GetLuaEnv();
        }
        if (simulation.IsNil() || presentation.IsNil())
            return;
        m_simulationState = simulationState;
        m_presentationState = presentationState;
        m_simulationGlobals = simulation;
        m_presentationGlobals = presentation;
        m_simulation = RootRows(simulation);
        m_presentation = RootRows(presentation);
        m_initialized = true;
    }
    m_active = true;
}

bool LuaVariableInspector::EnginesLive(Engine::Scripting::ScriptingEngineProvider* provider) const
{
    if (!m_initialized)
        return true;
    if (!provider)
        return false;
    // Only addresses are compared and the stored pointers are not followed. Both sides must be
    // found, in whatever order the engines are listed.
    bool simulation = false, presentation = false;
    for (const auto& engine : provider->GetScriptingEngineList()) {
        simulation |= &engine->GetLuaEnv() == m_simulationState;
        presentation |= &engine->GetLuaEnv() == m_presentationState;
    }
    return simulation && presentation;
}

void LuaVariableInspector::Disable()
{
    m_simulation.clear();
    m_presentation.clear();
    m_simulationGlobals = m_presentationGlobals = {};
    m_simulationState = m_presentationState = nullptr;
    // Clearing m_initialized makes the next toggle build from whatever engines exist then.
    m_active = m_initialized = false;
}

void LuaVariableInspector::ClickRefresh()
{
    for (auto* rows : {&m_simulation, &m_presentation}) {
        for (const auto& row : *rows)
            row->Refresh();
        // Drops rows whose name was emptied or whose variable became a function. A root variable
        // that became nil stays, in red, and new globals are not picked up here.
        std::erase_if(*rows, [](const auto& row) { return row->IsDeleted; });
    }
}

void LuaVariableInspector::ClickAddSimulationRootEntry()
{
    // Before the rows are built there is no globals table for the new row to read from.
    if (m_initialized)
        m_simulation.push_back(std::make_unique<LuaVariableInspectorEntry>(m_simulationGlobals, 0));
}

void LuaVariableInspector::ClickAddPresentationRootEntry()
{
    if (m_initialized)
        m_presentation.push_back(std::make_unique<LuaVariableInspectorEntry>(m_presentationGlobals, 0));
}

} // namespace ZEVO::Tolvane
