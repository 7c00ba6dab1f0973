// Teaches the catalogue the shell's Lua components; see LuaTypes.h.
#include "Game/Shell/Lua/LuaTypes.h"

#include "Game/Shell/Home/HomeScene.h"
#include "Game/Shell/Lua/ArcadeEntries.h"
#include "Game/Shell/Lua/LuaBinder.h"
#include "Game/Shell/Lua/ViewBinding.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"

namespace ZEVO::Tolvane {

// Registers each of the shell's Lua component types with the asset catalogue under a string, then
// hands the same catalogue to AddShellHomeTypes, so one call covers the homepage too. Each string
// here equals its class name, but the two are independent: a class can be renamed freely, while a
// changed string no longer matches templates that use it.
void AddShellLuaTypes(Platform::AssetCatalogue& assets)
{
    assets.AddComponentType<LuaBinder>("LuaBinder");
    assets.AddComponentType<UILuaOutlet>("UILuaOutlet");
    assets.AddComponentType<LuaAnimationPlayer>("LuaAnimationPlayer");
    assets.AddComponentType<ViewBinding>("ViewBinding");
    assets.AddComponentType<TextAdapter>("TextAdapter");
    assets.AddComponentType<InputFieldAdapter>("InputFieldAdapter");
    assets.AddComponentType<DropdownAdapter>("DropdownAdapter");
    assets.AddComponentType<DropdownOptionsAdapter>("DropdownOptionsAdapter");
    assets.AddComponentType<ButtonAdapter>("ButtonAdapter");
    assets.AddComponentType<ArcadeEntry>("ArcadeEntry");
    assets.AddComponentType<ArcadeMapEntry>("ArcadeMapEntry");
    AddShellHomeTypes(assets);
}

} // namespace ZEVO::Tolvane
