#pragma once

// Regions: named areas of the level that report units entering and leaving (`RegionComponent`, `RegionSystem`).

#include "Engine/Components/Overlays.h"
#include "Engine/Simulation/SimSystem.h"
#include "Platform/Core/OrderedMap.h"

namespace ZEVO::Platform {
class Json;
}

// A region is an upright rectangle on the ground: an entity with a position, which is its centre. The functions that
// take one throw for any other entity.
namespace ZEVO::Engine::Simulation {

struct RegionComponent {
    /// Set by its first update, which takes in the units that are already there without events.
    bool Initialized = false;
    /// Its place in the level's list; -1 for a region made later.
    std::int32_t RegionId = 0;
    /// The full extents along x and z.
    FP SizeX;
    FP SizeY;
    /// It is hidden under a cover.
    bool Rendering = false;
};

/// A unit that was inside at the last update.
struct RegionEntityBuffer {
    Platform::Entity Entity;
};

Entity CreateRegion(World& world, const FVector& center, FP sizeX, FP sizeY, int regionId = -1);
/// Ignores an entity that is no region. With the last region its cover goes, since the region system updates only while
/// there are regions.
void ApplyRemoveRegion(SimContext& sim, Entity region);

FVector2 GetRegionCenter(const World& world, Entity region);
FVector2 GetRegionSize(const World& world, Entity region);
/// The edges count as inside.
bool CheckPointInRegion(const World& world, Entity region, FVector2 point);
/// Takes two draws.
FVector2 GetRandomPointInRegion(const World& world, Entity region, FRandom& random);

void HideRegion(World& world, Entity region);
void RevealRegion(World& world, Entity region);
void MoveRegion(World& world, Entity region, const FVector& targetPosition);

/// Knows the names of the level's regions, and queues an event for each unit that enters or leaves a region.
class RegionSystem final : public SimSystem {
public:
    explicit RegionSystem(SimContext& sim);

    /// Loads the level's "RegionList". A faulty entry is logged and skipped; memory gone (`std::bad_alloc`) and the
    /// entity limit (`LevelLimitError`) pass on, and fail the level's creation.
    void Initialize() override;

    /// Empty for a region that did not come with the level.
    std::string_view GetRegionName(Entity region) const;
    /// The null entity if there is none.
    Entity GetRegionByName(std::string_view name) const;
    /// Those whose centres are inside, as the grid last saw them.
    std::vector<Entity> GetUnitsInRegion(Entity region) const;

private:
    void LoadRegions(const Platform::Json& regions);
    void LoadRegion(const Platform::Json& entry, int id);
    void OnDeterministicUpdate() override;
    void FindUnits(Entity region, std::vector<Entity>& found) const;
    void UpdateMembers(Entity region, bool announceEntries);

    Platform::OrderedMap<std::string, int> m_regionNameIdMap;

    // Kept from frame to frame for their capacity.
    std::vector<Entity> m_inside, m_sorted;
    std::vector<RegionQuad> m_covers;
};

} // namespace ZEVO::Engine::Simulation
