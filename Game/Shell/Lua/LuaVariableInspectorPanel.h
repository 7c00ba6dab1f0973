#pragma once

#include "Game/Shell/Lua/LuaVariableInspector.h"
#include "Platform/Graphics/Components/DeveloperOverlay.h"
#include "Platform/Scene/Input.h"

namespace ZEVO::Tolvane {

/// The developer's window onto a level's Lua globals: F2 shows or hides it, N refreshes it once, and N with shift
/// refreshes it every frame. Each side's globals are rows of name, type and value; a root row's name and a number's,
/// boolean's or text's value are edited in place and take effect when Enter is pressed, and a table expands into
/// rows of its own. It is built from the level player's script engines the first time it is shown, and goes back to
/// nothing when the level's engines are gone.
class LuaVariableInspectorPanel final : public Platform::DeveloperOverlay {
public:
    static constexpr Platform::Key ToggleKey = Platform::FunctionKey(2);
    static constexpr Platform::Key RefreshKey = static_cast<Platform::Key>('n');

    const LuaVariableInspector& Inspector() const { return m_inspector; }

protected:
    void OnUpdate() override;
    void OnDrawWindows() override;

private:
    Engine::Scripting::ScriptingEngineProvider* Provider() const;
    void DrawSide(const char* title, const std::vector<std::unique_ptr<LuaVariableInspectorEntry>>& rows);
    void DrawRow(LuaVariableInspectorEntry& row);

    LuaVariableInspector m_inspector;
};

} // namespace ZEVO::Tolvane
