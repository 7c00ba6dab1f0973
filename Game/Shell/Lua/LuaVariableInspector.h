#pragma once

// `LuaVariableInspector` and its rows (`LuaVariableInspectorEntry`): a Lua table's variables as name, type and value.

#include "Platform/Lua/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace ZEVO::Engine::Scripting {
class ScriptingEngineProvider;
}

namespace ZEVO::Tolvane {

/// One row of the developer's variable inspector: a variable of a Lua table as three texts, name, type and value.
/// Numbers, booleans and texts can be edited in place; a table can be expanded into rows of its own.
class LuaVariableInspectorEntry {
public:
    LuaVariableInspectorEntry(Platform::Lua::Value parentTable, int depth);

    /// Shows the variable of that name; an empty name deletes the row, and so does a function.
    void SetKey(std::string key);
    /// Stores the edited text, converted to the type of the value shown; a text that does not convert is logged.
    void SetValue(const std::string& text);
    void ClickExpand();
    /// Reads the variable again; an expanded table gains, refreshes and loses rows to match.
    void Refresh();

    const std::string& Key() const { return m_key; }
    int Depth() const { return m_depth; }
    const std::vector<std::unique_ptr<LuaVariableInspectorEntry>>& Children() const { return m_children; }

    std::string NameText, TypeText, ValueText;
    /// A name without a value shows red, so that a mistyped one stays visible.
    bool NameIsRed = false;
    bool ValueEditable = false;
    bool IsTable = false;
    bool IsExpanded = false;
    bool IsDeleted = false;
    /// Degrees about the view axis: -90 when expanded.
    float ExpandRotation = 0;

    // Layout: deeper rows are darker and indented.
    float BackgroundOpacity() const;
    float NameX() const { return 30.0f + 15.0f * static_cast<float>(m_depth); }
    float NameWidth() const { return 150.0f - 15.0f * static_cast<float>(m_depth); }

private:
    void Show(const Platform::Lua::Value& value);
    void Fold();
    std::unique_ptr<LuaVariableInspectorEntry> MakeChild(const Platform::Lua::Value& key) const;

    Platform::Lua::Value m_parentTable;
    Platform::Lua::Value m_value;
    int m_depth;
    std::string m_key;
    std::vector<std::unique_ptr<LuaVariableInspectorEntry>> m_children;
};

/// The developer panel that lists the globals of a level's two script VMs, apart from those that the bootstrap made.
class LuaVariableInspector {
public:
    /// Shows the panel, building the rows from the level's engines first; without both engines nothing happens.
    void ToggleActive(Engine::Scripting::ScriptingEngineProvider* provider);
    void Disable();
    void ClickRefresh();
    void ClickAddSimulationRootEntry();
    void ClickAddPresentationRootEntry();
    /// Whether both VMs that the rows were built from still run in the level's engines; true before they are built.
    bool EnginesLive(Engine::Scripting::ScriptingEngineProvider* provider) const;

    bool IsActive() const { return m_active; }
    const std::vector<std::unique_ptr<LuaVariableInspectorEntry>>& SimulationRows() const { return m_simulation; }
    const std::vector<std::unique_ptr<LuaVariableInspectorEntry>>& PresentationRows() const { return m_presentation; }

    /// The root rows of one VM's globals.
    static std::vector<std::unique_ptr<LuaVariableInspectorEntry>> RootRows(const Platform::Lua::Value& globals);

private:
    bool m_active = false;
    bool m_initialized = false;
    Platform::Lua::Value m_simulationGlobals, m_presentationGlobals;
    /// The VMs themselves, only compared: their values must not be used once a VM is gone.
    const void* m_simulationState = nullptr;
    const void* m_presentationState = nullptr;
    std::vector<std::unique_ptr<LuaVariableInspectorEntry>> m_simulation, m_presentation;
};

} // namespace ZEVO::Tolvane
