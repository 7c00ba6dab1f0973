// Decides whether a unit handle that names no unit is an error, a log line or nothing, and with which text; whether a
// handle names a unit at all (one with a unit's or simple unit's components, dead or not) is `Unit::GetEntity` in
// Runtime/ScriptTypes.cpp.
#include "Engine/Scripting/Api/Game/Arguments.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/ScriptingSystem.h"

namespace ZEVO::Engine::Scripting {
namespace {

std::string About(const Unit& unit, std::string_view message)
{
    return fmt::format(fmt::runtime(message), unit.ToString());
}

} // namespace

std::optional<Entity> Resolve(const ScriptingApi& side, const Unit& unit)
{
    return unit.GetEntity(side.Sim.World);
}

std::optional<Entity> ResolveOrReport(ScriptingApi& side, const Unit& unit, std::string_view message)
{
    const std::optional<Entity> entity = Resolve(side, unit);
    if (!entity)
        side.ReportError(About(unit, message));
    return entity;
}

std::optional<Entity> ResolveOrLog(ScriptingApi& side, const Unit& unit, std::string_view message)
{
    const std::optional<Entity> entity = Resolve(side, unit);
    if (!entity)
        side.LogError(About(unit, message));
    return entity;
}

Entity ResolveOrThrow(const ScriptingApi& side, const Unit& unit, std::string_view message)
{
    if (const std::optional<Entity> entity = Resolve(side, unit))
        return *entity;
    throw std::invalid_argument(About(unit, message));
}

std::optional<Entity> ResolveFor(ScriptingApi& side, const Unit& unit, std::string_view function)
{
    const std::optional<Entity> entity = Resolve(side, unit);
    if (!entity)
        side.ReportError(fmt::format("{} error: unit <{}> does not exist.", function, unit.ToString()));
    return entity;
}

Lua::Value ToLua(const ScriptingApi& side, Lua::Argument value)
{
    return side.Owner.Scripts().GetLuaEnv().ToLua(value);
}

std::vector<Unit> ToUnits(const std::vector<Entity>& entities)
{
    std::vector<Unit> units;
    units.reserve(entities.size());
    for (const Entity entity : entities)
        units.push_back({entity});
    return units;
}

ScriptHud& HudOf(const ScriptingApi& side)
{
    static ScriptHud none;
    return side.Owner.Options().Hud ? *side.Owner.Options().Hud : none;
}

bool IsLocalPlayer(const ScriptingApi& side, int playerId)
{
    return playerId == side.Sim.Data.CurrentPlayerId;
}

} // namespace ZEVO::Engine::Scripting
