#pragma once

#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/Scripting/ScriptingApi.h"
#include "Engine/UI/Hud/MatchHud.h"

namespace ZEVO::Engine::UI {
class UiManager;
}

// How the script functions of the built-in HUD reach the HUD of the side that calls them.
namespace ZEVO::Engine::Scripting {

/// Null where this side has no interface, as in a replay checked without a window.
UI::UiManager* UiManagerIn(ScriptingApi& side);
/// Null where this side shows no HUD.
UI::MatchHud* HudIn(ScriptingApi& side);

/// Calls the HUD of this side; where there is none, nothing happens.
template <auto Command, typename... Values>
void TellHud(ScriptingApi& side, Values... values)
{
    if (UI::MatchHud* hud = HudIn(side))
        (hud->*Command)(values...);
}

/// A script's offset as right, up and front.
inline UI::Vec3 ToVector(const Offset& offset)
{
    return {offset.right, offset.up, offset.front};
}

} // namespace ZEVO::Engine::Scripting
