#pragma once

// The "Lua" page of the developer's performance overlay (`Lines`, `Draw`).

#include <span>
#include <string>
#include <vector>

namespace ZEVO::Platform::Lua {
class State;
}
namespace ZEVO::Engine::Player {
class ZEVOPlayer;
}

/// The Lua page of the developer's performance overlay: what the level's scripts have registered, and what each Lua
/// state of the process holds.
namespace ZEVO::Tolvane::LuaOverlayPage {

/// The lines below the "Lua" toggle. The counts are 0 without a player or before its scripts run; `states` come in
/// the order in which they are numbered.
std::vector<std::string> Lines(const Engine::Player::ZEVOPlayer* player,
                               std::span<const Platform::Lua::State* const> states);

/// Draws the toggle, and the lines while it is on. Only within the overlay's drawing.
void Draw(bool& shown, const std::vector<std::string>& lines);

} // namespace ZEVO::Tolvane::LuaOverlayPage
