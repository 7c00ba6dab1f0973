// Decides the lines of the overlay's "Lua" page: the scripts' registrations and each Lua state's memory; see
// LuaOverlayPage.h.
#include "Game/Shell/Level/LuaOverlayPage.h"

#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Platform/Lua/State.h"

#include <fmt/core.h>
#include <imgui.h>

namespace ZEVO::Tolvane::LuaOverlayPage {

std::vector<std::string> Lines(const Engine::Player::ZEVOPlayer* player,
                               std::span<const Platform::Lua::State* const> states)
{
    // Either step may give null, for no player or for scripts that are not running; the three
    // counts then read 0, so the page keeps its shape.
    const Engine::Scripting::ScriptingSystem* scripts = player ? player->ScriptingSystem() : nullptr;
    std::vector<std::string> lines{
        fmt::format("TriggerEntities: {}", scripts ? scripts->Triggers.RegisteredEntities() : 0),
        fmt::format("SimpleTriggers: {}", scripts ? scripts->Triggers.SimpleTriggers() : 0),
        fmt::format("UiCallbacks: {}", scripts ? scripts->Ui.Count() : 0),
    };
    // The number shown is the place in `states`, so the caller's order decides which state is
    // lua[0]. The pointers are used unchecked and must not be null.
    for (std::size_t i = 0; i < states.size(); ++i) {
        lines.push_back(fmt::format("lua[{0}] Memory   : {1}", i, states[i]->MemoryKilobytes()));
        lines.push_back(fmt::format("lua[{0}] Objects  : {1}", i, states[i]->HostObjectCount()));
        lines.push_back(fmt::format("lua[{0}] Refs     : {1}", i, states[i]->ReferenceCount()));
    }
    return lines;
}

void Draw(bool& shown, const std::vector<std::string>& lines)
{
    // The checkbox writes straight into `shown`, so a click already counts for the test below in
    // the same draw.
    ImGui::Checkbox("Lua", &shown);
    if (!shown)
        return;
    for (const std::string& line : lines)
        ImGui::TextUnformatted(line.c_str());
}

} // namespace ZEVO::Tolvane::LuaOverlayPage
