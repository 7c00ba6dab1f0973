// Script functions that make, find, query, move, hide and remove regions. A region's tests, random point, units and
// names are decided in Engine/Simulation/Rules/RegionSystem.cpp (`CheckPointInRegion`, `GetRandomPointInRegion`,
// `RegionSystem::FindUnits`, `RegionSystem::GetRegionByName`), its entries and exits in `RegionSystem::UpdateMembers`.
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Rules/RegionSystem.h"

namespace ZEVO::Engine::Scripting {
namespace {

// The shared guard of the region functions: it turns the script's handle into an entity of the
// current world, or reports an error that names the calling function. Callers must test the result
// before they dereference it.
std::optional<Entity> ResolveFor(ScriptingApi& side, const Region& region, std::string_view function)
{
    const auto entity = region.GetEntity(side.Sim.World);
    if (!entity)
        side.ReportError(fmt::format("{} called on an invalid region.", function));
    return entity;
}

// The qualified name matters: without `Simulation::` the call would find this function itself. The
// new entity is wrapped into the handle that the script keeps.
Region CreateRegion(ScriptingApi& side, FP x, FP z, FP w, FP h)
{
    return {Simulation::CreateRegion(side.Sim.World, Ground(x, z), w, h)};
}

// Hands over the handle's raw entity without going through `ResolveFor`, so this function reports
// no error of its own for an invalid region.
void RemoveRegion(ScriptingApi& side, const Region& region)
{
    Simulation::ApplyRemoveRegion(side.Sim, region.UnsafeEntity);
}

// `RegionExists` builds on this: it takes a result that equals a default `Region()` to mean that
// no region has the name.
Region FindRegion(ScriptingApi& side, std::string_view name)
{
    return {side.Sim.Regions->GetRegionByName(name)};
}

std::string_view GetRegionName(ScriptingApi& side, const Region& region)
{
    // The raw entity is used only after `GetEntity` has confirmed the handle. An invalid region
    // gives an empty name and no error report, unlike the functions that use `ResolveFor`.
    return region.GetEntity(side.Sim.World) ? side.Sim.Regions->GetRegionName(region.UnsafeEntity) : "";
}

Float2 GetRandomPointInRegion(ScriptingApi& side, const Region& region)
{
    const auto entity = ResolveFor(side, region, "GetRandomPointInRegion");
    // The random source is asked for only in the branch with an entity, so a call on an invalid
    // region does not draw from it. The default `Float2()` looks like an ordinary point to the
    // script; the reported error is what tells the two apart.
    return entity ? Float2::From(Simulation::GetRandomPointInRegion(side.Sim.World, *entity, side.Random())) : Float2();
}

Float2 GetCenterOfRegion(ScriptingApi& side, const Region& region)
{
    const auto entity = ResolveFor(side, region, "GetCenterOfRegion");
    return entity ? Float2::From(Simulation::GetRegionCenter(side.Sim.World, *entity)) : Float2();
}

// The two numbers of the result are an extent, not a position. An invalid region reports an error
// and gives the default `Float2()`, as in `GetCenterOfRegion`.
Float2 GetSizeOfRegion(ScriptingApi& side, const Region& region)
{
    const auto entity = ResolveFor(side, region, "GetSizeOfRegion");
    return entity ? Float2::From(Simulation::GetRegionSize(side.Sim.World, *entity)) : Float2();
}

bool CheckPointInRegion(ScriptingApi& side, const Region& region, FP x, FP z)
{
    const auto entity = ResolveFor(side, region, "CheckPointInRegion");
    // The `&&` keeps the entity from being dereferenced when there is none. So false has two
    // meanings: the point is outside, or the region is invalid, in which case an error was
    // reported as well.
    return entity && Simulation::CheckPointInRegion(side.Sim.World, *entity, {x, z});
}

std::optional<std::vector<Unit>> GetUnitsInRegion(ScriptingApi& side, const Region& region)
{
    const auto entity = ResolveFor(side, region, "GetUnitsInRegion");
    // An invalid region gives no value, whereas a valid region without units gives an empty list.
    // A script that loops over the result has to allow for the first case.
    return entity ? std::optional(ToUnits(side.Sim.Regions->GetUnitsInRegion(*entity))) : std::nullopt;
}

// Counterpart of `RevealRegion`. The region is not removed, so the script's handle can be passed
// to `RevealRegion` later.
void HideRegion(ScriptingApi& side, const Region& region)
{
    if (const auto entity = ResolveFor(side, region, "HideRegion"))
        Simulation::HideRegion(side.Sim.World, *entity);
}

void RevealRegion(ScriptingApi& side, const Region& region)
{
    if (const auto entity = ResolveFor(side, region, "RevealRegion"))
        Simulation::RevealRegion(side.Sim.World, *entity);
}

// Takes the position as `CreateRegion` does, through `Ground(x, z)`, but no width or height: to
// give a region another size, a script has to create a new one.
void MoveRegion(ScriptingApi& side, const Region& region, FP x, FP z)
{
    if (const auto entity = ResolveFor(side, region, "MoveRegion"))
        Simulation::MoveRegion(side.Sim.World, *entity, Ground(x, z));
}

} // namespace

void DeclareRegions(Api api)
{
    api.Add("CreateRegion", CreateRegion, {"x", "z", "w", "h"})
        .Editor("Region", "Create Region", "Create region at (%1, %2) width %3 height %4");
    api.Add("RemoveRegion", RemoveRegion, {"region"}).Editor("Region", "Remove Region", "Remove %1");
    api.Add("FindRegion", FindRegion, {"name"}).Editor("Region", "Find Region", "Region named %1");
    // Compares the found handle with a default one, so `FindRegion` must keep giving a value equal
    // to `Region()` for an unknown name; otherwise this would answer true for names that do not
    // exist.
    api.Add("RegionExists",
            [](ScriptingApi& side, std::string_view name) { return FindRegion(side, name) != Region(); }, {"name"})
        .Editor("Region", "Region Exists", "Region named %1");
    api.Add("GetRegionName", GetRegionName, {"region"}).Editor("Region", "Get Region Name", "Name of %1");
    api.Add("GetRandomPointInRegion", GetRandomPointInRegion, {"region"})
        .Editor("Region", "Get Random Point in Region", "Random point in %1");
    api.Add("GetCenterOfRegion", GetCenterOfRegion, {"region"})
        .Editor("Region", "Get Center of Region", "Center of %1");
    api.Add("GetSizeOfRegion", GetSizeOfRegion, {"region"}).Editor("Region", "Get Size of Region", "Size of %1");
    api.Add("CheckPointInRegion", CheckPointInRegion, {"region", "x", "z"})
        .Editor("Region", "Check if Point in Region", "Point (%2, %3) is in %1");
    api.Add("GetUnitsInRegion", GetUnitsInRegion, {"region"}).Doc("Region");
    api.Add("HideRegion", HideRegion, {"region"}).Editor("Region", "Hide Region", "Hide %1");
    api.Add("RevealRegion", RevealRegion, {"region"}).Editor("Region", "Reveal Region", "Reveal %1");
    api.Add("MoveRegion", MoveRegion, {"region", "x", "z"}).Editor("Region", "Move Region", "Move %1 to (%2, %3)");
}

} // namespace ZEVO::Engine::Scripting
