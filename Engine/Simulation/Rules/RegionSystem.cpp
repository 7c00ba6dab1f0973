// Decides which units are in each region, and raises their entries and exits. The level's regions are loaded here too.

#include "Engine/Simulation/Rules/RegionSystem.h"

#include "Engine/Common/Jcast.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Movement/GridPartitionSystem.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {

// The buffer starts empty and later holds the units known to be inside. `UpdateMembers` needs it
// on every region.
Entity CreateRegion(World& world, const FVector& center, FP sizeX, FP sizeY, int regionId)
{
    return world.Create(PositionComponent(center),
                        RegionComponent{.RegionId = regionId, .SizeX = sizeX, .SizeY = sizeY},
                        Platform::DynamicBuffer<RegionEntityBuffer>());
}

void ApplyRemoveRegion(SimContext& sim, Entity region)
{
    // Makes a second removal of the same region, or an entity that is no region, do nothing.
    if (!sim.World.Has<RegionComponent>(region))
        return;
    // The list of members goes with the region, and no exits are raised for the units that were
    // inside.
    sim.World.Destroy(region);
    // With the last region gone, an empty list clears the covers at once.
    if (!sim.World.Any(Query().With<RegionComponent>()))
        sim.Outbox.CoverRegions({});
}

FVector2 GetRegionCenter(const World& world, Entity region)
{
    return world.Get<PositionComponent>(region).xz();
}

FVector2 GetRegionSize(const World& world, Entity region)
{
    const auto& shape = world.Get<RegionComponent>(region);
    return {shape.SizeX, shape.SizeY};
}

bool CheckPointInRegion(const World& world, Entity region, FVector2 point)
{
    // Regions lie flat: the y of these two-dimensional vectors is the world's z, and the height is
    // ignored.
    const FVector2 offset = point - GetRegionCenter(world, region);
    const FVector2 size = GetRegionSize(world, region);
    // The edges belong to the region. A center of (10, 0) and a size of 4 by 6 take in x from 8 to
    // 12 and z from -3 to 3.
    return FP::Abs(offset.x) <= size.x / 2 && FP::Abs(offset.y) <= size.y / 2;
}

FVector2 GetRandomPointInRegion(const World& world, Entity region, FRandom& random)
{
    const FVector2 size = GetRegionSize(world, region);
    // Moves the draw so that it is centered on 0: 0.25 becomes -0.25, which in a region 8 wide
    // lies 2 below the center. The two draws are separate statements because C++ leaves the order
    // of arguments open, and the same random sequence must give the same point.
    const FP alongX = random.NextFP() - FP::One / 2;
    const FP alongZ = random.NextFP() - FP::One / 2;
    return GetRegionCenter(world, region) + FVector2(size.x * alongX, size.y * alongZ);
}

void HideRegion(World& world, Entity region)
{
    // `Rendering` stands for the cover, not for the region's content: the update sends a cover for
    // each region that has it set, so true hides the region.
    world.Get<RegionComponent>(region).Rendering = true;
}

void RevealRegion(World& world, Entity region)
{
    world.Get<RegionComponent>(region).Rendering = false;
}

void MoveRegion(World& world, Entity region, const FVector& targetPosition)
{
    // The members stay as they are until the next update, which compares them with the new place
    // and raises the entries and exits.
    world.Get<PositionComponent>(region) = PositionComponent(targetPosition);
}

void RegionSystem::Initialize()
{
    if (const auto* regions = Common::JsonDataExtensions::TryGetValue(m_sim.Data.GameEntityJsonData, "RegionList"))
        LoadRegions(*regions);
}

void RegionSystem::LoadRegions(const Platform::Json& regions)
{
    if (!regions.IsArray())
        return Platform::Log::Error("The level's \"RegionList\" is not a list.");
    // The id is the place in the list, and a skipped entry leaves a gap: if entry 1 fails, the
    // others still have 0 and 2.
    for (int id = 0; id < static_cast<int>(regions.Size()); ++id) {
        try {
            // Each entry has its own try block, so a bad one is logged and the rest still load.
            LoadRegion(regions.Items()[id], id);
        } catch (const std::bad_alloc&) {
            // `std::bad_alloc` is a `std::exception` too, so without its own handler before the
            // general one, running out of memory would pass for a bad entry.
            throw;
        } catch (const LevelLimitError&) {
            // A limit is the level's failure, not one bad entry: the level cannot go on as written.
            throw;
        } catch (const std::exception& error) {
            // The reason names the key or the name at fault. A call stack would show only the loader's own frames,
            // which tell a level's author nothing more, and would differ from build to build.
            Platform::Log::Error("Failed to load region entity, Skipped entry <{0}>: {1}", id, error.what());
        }
    }
}

void RegionSystem::LoadRegion(const Platform::Json& entry, int id)
{
    const std::string name = entry.At("regionName").AsString();
    const Platform::Json& center = entry.At("center");
    // All values are read before the region is created, so an entry that fails while being read
    // leaves no region behind.
    const FVector position{Jcast::FP(center.At("X")), Jcast::FP(center.At("Y")), Jcast::FP(center.At("Z"))};
    const FVector2 size{Jcast::FP(entry.At("sizeX")), Jcast::FP(entry.At("sizeY"))};
    CreateRegion(m_world, position, size.x, size.y, id);
    if (!m_regionNameIdMap.Add(name, id))
        throw std::invalid_argument("An earlier region has the name \"" + Platform::Log::Name(name) + "\".");
}

std::string_view RegionSystem::GetRegionName(Entity region) const
{
    const int regionId = m_world.Get<RegionComponent>(region).RegionId;
    // The map leads from name to id, so the way back is a search through it. A region whose id is
    // not in it gets an empty name.
    for (const auto& [name, id] : m_regionNameIdMap) {
        if (id == regionId)
            return name;
    }
    return {};
}

Entity RegionSystem::GetRegionByName(std::string_view name) const
{
    Entity found;
    m_world.Each([&](Entity region, const RegionComponent&) {
        // The walk goes on after a match, so the test of `found` keeps the first one. Without a
        // match the result is a default entity.
        if (!found && GetRegionName(region) == name)
            found = region;
    });
    return found;
}

std::vector<Entity> RegionSystem::GetUnitsInRegion(Entity region) const
{
    std::vector<Entity> units;
    FindUnits(region, units);
    return units;
}

void RegionSystem::FindUnits(Entity region, std::vector<Entity>& found) const
{
    const FVector2 size = GetRegionSize(m_world, region);
    // The fixed direction means that regions are never rotated. Both callers pass an empty list to
    // be filled.
    m_sim.Grid->View().GetUnitsInRectangle(m_world.Get<PositionComponent>(region).Value, FVector::forward, size.x,
                                           size.y, 0, 0, Views::DistanceCheckModes::CheckCenterOnly, found);
}

RegionSystem::RegionSystem(SimContext& sim) : SimSystem(sim, "RegionSystem")
{
    AddQuery(Query().With<RegionComponent>());
}

void RegionSystem::OnDeterministicUpdate()
{
    const bool outline = m_sim.Host.Toggles().DrawAllAreaSearch;
    m_covers.clear();
    m_world.Each([&](Entity entity, RegionComponent& region, const PositionComponent& position) {
        // The exchange gives false on a region's first update and true afterwards. Units that are
        // inside at the start become members without an entry being raised.
        UpdateMembers(entity, std::exchange(region.Initialized, true));
        if (region.Rendering)
            m_covers.push_back({position.Value, {region.SizeX, region.SizeY}});
        if (outline)
            m_sim.Outbox.Draw(
                DebugDrawCommand::Rectangle(position.Value, FVector::forward, region.SizeX, region.SizeY));
    });
    // Sent even when the list is empty, so that the cover of a region that has just been revealed
    // goes away.
    m_sim.Outbox.CoverRegions(m_covers);
}

// Membership is looked up in a sorted copy, since a region can hold a whole army.
void RegionSystem::UpdateMembers(Entity region, bool announceEntries)
{
    m_inside.clear();
    FindUnits(region, m_inside);
    auto& members = m_world.Buffer<RegionEntityBuffer>(region);

    // Only the copy is sorted: `m_inside` keeps the order of the search, in which new members are
    // added and announced below.
    m_sorted = m_inside;
    std::ranges::sort(m_sorted);
    std::erase_if(members, [&](RegionEntityBuffer member) {
        const bool left = !std::ranges::binary_search(m_sorted, member.Entity);
        // A unit that no longer exists is dropped from the members without an exit being raised.
        if (left && UnitExists(m_world, member.Entity))
            EnqueueUnitEnterLeaveRegionAction(m_sim, member.Entity, region, false);
        return left;
    });

    // The same list is now filled with the members that stayed. If A and B were members and B and
    // C are inside, A has been dropped above, B is found here and C is new.
    m_sorted.clear();
    for (const RegionEntityBuffer member : members)
        m_sorted.push_back(member.Entity);
    std::ranges::sort(m_sorted);
    for (const Entity unit : m_inside) {
        if (std::ranges::binary_search(m_sorted, unit))
            continue;
        // Done even when the entry is not announced, so that the unit's exit is still raised later
        // and its presence is not taken for a new entry in the next update.
        members.push_back({unit});
        if (announceEntries)
            EnqueueUnitEnterLeaveRegionAction(m_sim, unit, region, true);
    }
}

} // namespace ZEVO::Engine::Simulation
