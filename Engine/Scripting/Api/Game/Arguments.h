#pragma once

#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/Scripting/ScriptingApi.h"

#include <fmt/core.h>

#include <algorithm>

// From a script's arguments to the simulation's values. A handle resolves if it names a full or a simple unit, alive
// or dead. In each `message`, {0} stands for the handle.
namespace ZEVO::Engine::Scripting {

std::optional<Entity> Resolve(const ScriptingApi& side, const Unit& unit);
std::optional<Entity> ResolveOrReport(ScriptingApi& side, const Unit& unit, std::string_view message);
std::optional<Entity> ResolveOrLog(ScriptingApi& side, const Unit& unit, std::string_view message);
Entity ResolveOrThrow(const ScriptingApi& side, const Unit& unit, std::string_view message);
/// Reports that `function`'s unit does not exist.
std::optional<Entity> ResolveFor(ScriptingApi& side, const Unit& unit, std::string_view function);

/// A copy, or a zero component for no unit. Throws if the unit lacks it, as a simple one may.
template <typename Component>
Component Read(const ScriptingApi& side, std::optional<Entity> unit)
{
    return unit ? side.Sim.World.Get<Component>(*unit) : Component();
}

/// The first weapon, ability or passive behaviour with the id, or null. Throws for a simple unit.
template <typename Element>
const Element* ElementOf(const ScriptingApi& side, Entity unit, std::int32_t Element::*key, int id)
{
    const auto& elements = side.Sim.World.Buffer<Element>(unit);
    const auto found = std::ranges::find(elements, id, key);
    return found == elements.end() ? nullptr : &*found;
}

Lua::Value ToLua(const ScriptingApi& side, Lua::Argument value);

/// The list that `fill(entity, list)` makes. A missing unit is reported, and gives the number 0.
template <typename Item, typename Fill>
Lua::Value ListOrZero(ScriptingApi& side, const Unit& unit, const std::string& function, Fill fill)
{
    const std::optional<Entity> entity = ResolveOrReport(side, unit, function + " called on non-exist unit <{0}>");
    if (!entity)
        return 0;
    std::vector<Item> list;
    fill(*entity, list);
    return ToLua(side, list);
}

std::vector<Unit> ToUnits(const std::vector<Entity>& entities);

inline FVector Ground(FP x, FP z)
{
    return {x, 0, z};
}

inline FQuaternion Facing(FP dx, FP dz)
{
    return FQuaternion::LookRotation(Ground(dx, dz));
}

// Script functions that only pass a unit on to the simulation, and are silent if it is missing.
template <auto Operation, typename... Values>
void OnUnit(ScriptingApi& side, const Unit& unit, Values... values)
{
    if (const std::optional<Entity> entity = Resolve(side, unit))
        Operation(side.Sim, *entity, values...);
}

template <auto Operation>
void OnUnitAt(ScriptingApi& side, const Unit& unit, FP x, FP z)
{
    OnUnit<Operation>(side, unit, Ground(x, z));
}

template <typename Component, auto Field>
auto ReadField(ScriptingApi& side, const Unit& unit)
{
    return Read<Component>(side, Resolve(side, unit)).*Field;
}

ScriptHud& HudOf(const ScriptingApi& side);
bool IsLocalPlayer(const ScriptingApi& side, int playerId);

} // namespace ZEVO::Engine::Scripting
