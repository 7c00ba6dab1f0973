// Decides the keys of the variable inspector (F2, N, shift N) and draws its rows; see LuaVariableInspectorPanel.h.
#include "Game/Shell/Lua/LuaVariableInspectorPanel.h"

#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Platform/Scene/Scene.h"

#include <imgui.h>

#include <array>
#include <cstring>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

/// An input field over a text; gives the text when Enter finishes an edit.
std::optional<std::string> EditField(const char* id, const std::string& text, bool editable, float width)
{
    std::array<char, 256> buffer{};
    // At most 255 bytes are copied, so the last zero of the buffer always ends the text. Refilling
    // on each draw does not disturb typing, as ImGui keeps its own copy while a field is active.
    std::strncpy(buffer.data(), text.c_str(), buffer.size() - 1);
    ImGui::SetNextItemWidth(width);
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue;
    if (!editable)
        flags |= ImGuiInputTextFlags_ReadOnly;
    if (ImGui::InputText(id, buffer.data(), buffer.size(), flags))
        return std::string(buffer.data());
    return std::nullopt;
}

} // namespace

Engine::Scripting::ScriptingEngineProvider* LuaVariableInspectorPanel::Provider() const
{
    const auto* player = GetScene().FindFirst<Engine::Player::ZEVOPlayer>(Search::All);
    // Null without a player. ToggleActive then builds nothing, and EnginesLive reports built rows
    // as dead.
    return player ? player->ScriptingEngineProvider.get() : nullptr;
}

void LuaVariableInspectorPanel::OnUpdate()
{
    const InputState& input = GetScene().Input();
    if (input.WasPressed(ToggleKey))
        m_inspector.ToggleActive(Provider());
    if (!m_inspector.IsActive())
        return;
    // Runs before any refresh and also right after a toggle, so rows reopened over other engines
    // are dropped before they read from a VM that is gone.
    if (!m_inspector.EnginesLive(Provider())) {
        m_inspector.Disable();
        return;
    }
    const bool shift = input.IsDown(Key::LeftShift) || input.IsDown(Key::RightShift);
    if (shift ? input.IsDown(RefreshKey) : input.WasPressed(RefreshKey))
        m_inspector.ClickRefresh();
}

void LuaVariableInspectorPanel::OnDrawWindows()
{
    if (!m_inspector.IsActive())
        return;
    if (ImGui::Begin("Lua variables", nullptr)) {
        if (ImGui::Button("Refresh"))
            m_inspector.ClickRefresh();
        ImGui::SameLine();
        if (ImGui::Button("Add simulation variable"))
            m_inspector.ClickAddSimulationRootEntry();
        ImGui::SameLine();
        if (ImGui::Button("Add presentation variable"))
            m_inspector.ClickAddPresentationRootEntry();
        DrawSide("Simulation", m_inspector.SimulationRows());
        DrawSide("Presentation", m_inspector.PresentationRows());
    }
    // ImGui requires End after Begin even when Begin returned false, so it stands outside the
    // block.
    ImGui::End();
}

void LuaVariableInspectorPanel::DrawSide(const char* title,
                                         const std::vector<std::unique_ptr<LuaVariableInspectorEntry>>& rows)
{
    if (!ImGui::CollapsingHeader(title, ImGuiTreeNodeFlags_DefaultOpen))
        return;
    ImGui::PushID(title);
    for (const auto& row : rows) {
        // Rows deleted by an edit stay in the list until the next refresh, so they are skipped
        // here.
        if (!row->IsDeleted)
            DrawRow(*row);
    }
    ImGui::PopID();
}

void LuaVariableInspectorPanel::DrawRow(LuaVariableInspectorEntry& row)
{
    // The field labels are the same in each row, so the row's address tells them apart. A refresh
    // moves pointers, not rows, and so a field keeps its identity.
    ImGui::PushID(&row);
    // Deeper rows are darker and indented, as the rows lay themselves out.
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float height = ImGui::GetFrameHeight();
    // Drawn before the widgets so that it lies behind them.
    ImGui::GetWindowDrawList()->AddRectFilled(start,
                                              ImVec2(start.x + ImGui::GetContentRegionAvail().x, start.y + height),
                                              ImGui::GetColorU32(ImVec4(0, 0, 0, row.BackgroundOpacity())));
    // NameX starts at 30, so a root row is not indented. At depth 2 the indent is 30 and NameWidth
    // 120, against 0 and 150 at the root, which keeps the type column aligned.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + row.NameX() - 30);
    if (row.IsTable) {
        if (ImGui::ArrowButton("Expand", row.IsExpanded ? ImGuiDir_Down : ImGuiDir_Right))
            row.ClickExpand();
    } else {
        // Takes the space of the arrow button, so names line up with those of tables.
        ImGui::Dummy(ImVec2(height, height));
    }
    ImGui::SameLine();
    if (row.NameIsRed)
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0.3f, 0.3f, 1));
    const std::optional<std::string> name = EditField("##Name", row.NameText, row.Depth() == 0, row.NameWidth());
    if (row.NameIsRed)
        ImGui::PopStyleColor();
    ImGui::SameLine();
    EditField("##Type", row.TypeText, false, 80);
    ImGui::SameLine();
    const std::optional<std::string> value = EditField("##Value", row.ValueText, row.ValueEditable, -1);
    // Edits are applied after the fields are drawn: SetKey can change NameIsRed, and between push
    // and pop that would unbalance the style stack.
    if (name)
        row.SetKey(*name);
    else if (value)
        row.SetValue(*value);
    if (!row.IsDeleted && row.IsExpanded) {
        for (const auto& child : row.Children()) {
            if (!child->IsDeleted)
                DrawRow(*child);
        }
    }
    ImGui::PopID();
}

} // namespace ZEVO::Tolvane
