#pragma once

// The names by which templates reach the shell's Lua components (`AddShellLuaTypes`).

namespace ZEVO::Platform {
class AssetCatalogue;
}

namespace ZEVO::Tolvane {

/// Lets templates name the components that tie scene objects to the game's Lua code: "LuaBinder", "UILuaOutlet",
/// "LuaAnimationPlayer", "ViewBinding" and the adapters "TextAdapter", "InputFieldAdapter", "DropdownAdapter",
/// "DropdownOptionsAdapter" and "ButtonAdapter", the entries "ArcadeEntry" and "ArcadeMapEntry"; and those of the
/// homepage.
void AddShellLuaTypes(Platform::AssetCatalogue& assets);

} // namespace ZEVO::Tolvane
