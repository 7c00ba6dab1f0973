#pragma once

#include "Engine/Scripting/Api/Game/HostAnswers.h"
#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/UI/GameUi/MatchHud.h"

#include <string_view>

// How the script functions of the built-in HUD reach the HUD of the side that calls them.
namespace ZEVO::Engine::Scripting {

/// Calls the HUD of this side; where there is none, nothing happens.
template <auto Command, typename... Values>
void TellHud(ScriptingApi& side, Values... values)
{
    if (UI::MatchHud* hud = MatchHudOf(side))
        (hud->*Command)(values...);
}

/// Fails the level when `call` would show a message of `textBytes` that counts past `MaxHudMessages` on its own. It is
/// checked whether or not this side has a HUD, so that a game and its replay fail alike.
void RequireHudMessageFits(std::string_view call, std::size_t textBytes);

/// A script's offset as right, up and front.
inline UI::Vec3 ToVector(const Offset& offset)
{
    return {offset.right, offset.up, offset.front};
}

} // namespace ZEVO::Engine::Scripting
