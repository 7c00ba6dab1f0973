// Spawns one sub-wave's groups along its route, and tells the sub-waves that wait for it when it is done.

#include "Engine/Simulation/Waves/SpawnGroupTask.h"

#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Data/Waves/Wave.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Lets the members of one group out along a route, each when its own countdown ends. The
// constructor copies the pattern's units into the task; every update spends time, spawns the
// members that are due and drops them. A spawn works out the place across the road, creates the
// unit and queues its route, bounty and passive behaviours. Once the group is empty and its
// sub-wave is no longer alive, the dependent sub-waves are signalled.
constexpr int EnemyPlayerId = -1;

struct SpawnPoint {
    FVector Position;
    FP Dispersal;
};

SpawnPoint FindSpawnPoint(const Data::Waypoints& route, FP groupDispersal, FP offset)
{
    const FVector groupPosition = CalcSpawnPositionFlat(route, groupDispersal);
    // Returns the given dispersal exactly, with no rounding from working it out again.
    if (offset == 0)
        return {groupPosition, groupDispersal};

    const FVector direction = route.Orientations[0].x0y();
    const FVector side = FVector::Cross(FVector::up, direction);
    const FVector position = groupPosition + side * offset;
    const FVector left = route.RouteLeftEdge[0].x0y();
    const FVector onLeftEdge = left + FVector::Project(position - left, direction);
    const FP lateral = FVector2::Distance(position.xz(), onLeftEdge.xz());
    // Dispersal is the distance from the left edge in road widths. With a width of 4, a point 3 to
    // the right of that edge gets 0.75, and one 1 to its left gets -0.25 through the sign below.
    const FP dispersal = route.RoadWidth == 0 ? FP(-1) : lateral / route.RoadWidth;
    return {position, FVector::Dot(position - left, side) < 0 ? -dispersal : dispersal};
}

} // namespace

FVector CalcSpawnPositionFlat(const Data::Waypoints& waypoints, FP dispersal)
{
    return waypoints.CalculateWaypointLerpPosition(0, dispersal).x0y();
}

SpawnGroupTask::SpawnGroupTask(const SimContext& sim, const SpawnSource& source, FP dispersal)
    : m_dispersal(dispersal), m_source(source)
{
    // The delays are copied because each task counts its own down.
    for (const Data::SpawnGroupUnit& unit :
         sim.Data.SpawnGroupPatternData.GetGroup(source.SubWave->GroupRef.Id()).Units)
        m_group.push_back({unit.UnitRef.Id(), unit.Delay, unit.Offset});
}

void SpawnGroupTask::Update(SimContext& sim, const Data::Wave& currentWave, FP deltaTime)
{
    for (Member& member : m_group) {
        member.Countdown -= deltaTime;
        // The erasure below uses the same condition, so each member spawns once. A delay of 0.5
        // with steps of 0.2 is due in the third update.
        if (member.Countdown <= 0)
            Spawn(sim, currentWave, member);
    }
    std::erase_if(m_group, [](const Member& member) { return member.Countdown <= 0; });

    // A group without members gets here in its first update, so it does not hold up those that
    // wait.
    if (Finished() && !m_source.SubWave->Alive()) {
        for (const int dependent : m_source.SubWave->DependentsList)
            m_source.Wave->SubWaves.at(dependent).Signal();
    }
}

void SpawnGroupTask::Spawn(SimContext& sim, const Data::Wave& currentWave, const Member& member) const
{
    const Data::SubWave& subWave = *m_source.SubWave;
    const Data::Waypoints& route = sim.Data.WaypointsData.GetWaypoints(subWave.WaypointsRef.Id());
    const bool hasRoute = route.NodeCount() > 0;
    // `UnitIdentity` throws for an unknown type and the code below reads the route's first node. A
    // skipped member is still dropped, so the wave can end.
    if (!hasRoute || !sim.Data.UnitTypeData.Exists(member.UnitTypeId)) {
        return Platform::Log::Error("Skipped a spawn of sub wave <{}> of wave <{}>: {}.", subWave.Name,
                                    m_source.Wave->Name, hasRoute ? "its unit type is unknown" : "its route is empty");
    }

    const SpawnPoint point = FindSpawnPoint(route, m_dispersal, member.Offset);
    const Entity unit =
        EnqueueSpawnUnitAction(sim, UnitIdentity(sim, member.UnitTypeId, EnemyPlayerId, EnemyPlayerId),
                               point.Position.xz(), FQuaternion::LookRotation(route.Orientations[0].x0y()));
    EnqueueSetUnitWaypointsAction(sim, unit, route.Id, point.Dispersal, 0);
    // Taken from the type, as the unit's own initialisation is still queued. A maximum of 200 at
    // 0.05 gold per point gives a bounty of 10.
    const FP maxHealth = sim.Data.UnitTypeData.GetUnitComponentData<UnitHealthComponent>(member.UnitTypeId).MaxHealth;
    EnqueueSetUnitBounty(sim, unit, maxHealth * currentWave.GoldPerHitPoint);
    for (const Data::Wave::InitialBehavior& buff : currentWave.InitialBehaviors)
        EnqueueApplyPassiveBehaviorAction(sim, buff.BehaviorId, buff.StackCount, unit);
}

} // namespace ZEVO::Engine::Simulation
