// Decides the order in which the systems run in a frame. That order is part of the rules.

#include "Engine/Simulation/FrameOrder.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Actions/ActionSystem.h"
#include "Engine/Simulation/Actions/FrameContext.h"
#include "Engine/Simulation/Ai/BehaviorSystem.h"
#include "Engine/Simulation/CheckPoints/CheckPointSystem.h"
#include "Engine/Simulation/Combat/AbilitySystem.h"
#include "Engine/Simulation/Combat/WeaponSystem.h"
#include "Engine/Simulation/Crowds/CollisionSystem.h"
#include "Engine/Simulation/Crowds/SimpleLife.h"
#include "Engine/Simulation/Crowds/SimpleMovement.h"
#include "Engine/Simulation/Crowds/SimpleRewards.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Effects/PersistentEffects.h"
#include "Engine/Simulation/Effects/UpgradeSystem.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Movement/GridPartitionSystem.h"
#include "Engine/Simulation/Movement/MoveSystem.h"
#include "Engine/Simulation/Movement/PathfindingSystem.h"
#include "Engine/Simulation/Movement/TurningSystem.h"
#include "Engine/Simulation/Movers/ForceSystem.h"
#include "Engine/Simulation/Movers/HitSystem.h"
#include "Engine/Simulation/Movers/MoverSystem.h"
#include "Engine/Simulation/Movers/UnitAttachSystem.h"
#include "Engine/Simulation/PassiveBehaviors/PassiveBehaviorSystem.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/Rules/MiniMapSystem.h"
#include "Engine/Simulation/Rules/RegionSystem.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Rules/TimerSystem.h"
#include "Engine/Simulation/Rules/TowerBuildLimitSystem.h"
#include "Engine/Simulation/Units/InterpolationInitializationSystem.h"
#include "Engine/Simulation/Units/RegenerationSystem.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Platform::SystemOrder;

/// Where each system of the simulation declares that it updates. Sorted by these, the full list runs in the order in
/// which it is made, but for the check point, which runs right after the end of the game.
std::vector<std::pair<std::string_view, SystemOrder>> DeclaredOrders()
{
    return {
        {"InputSystem", {.After = {"SharedDataSystem"}}},
        {"SimpleDamageCleanupSystem", {.After = {"InputSystem"}, .Before = {"SpawnSystem"}}},
        {"SpawnSystem", {.After = {"InputSystem"}}},
        {"WeaponSystem", {.After = {"SpawnSystem"}}},
        {"AbilitySystem", {.After = {"WeaponSystem"}}},
        {"EffectSystem", {.After = {"AbilitySystem"}}},
        {"EffectSystemBarrier", {.After = {"AbilitySystem"}, .Before = {"HitSystem"}}},
        {"HitSystem", {.After = {"EffectSystem"}}},
        {"PassiveBehaviorSystem", {.After = {"HitSystem"}, .Before = {"ActionSystem"}}},
        {"TimerSystem", {.After = {"PassiveBehaviorSystem"}, .Before = {"ActionSystem"}}},
        {"RegionSystem", {.After = {"TimerSystem"}, .Before = {"ActionSystem"}}},
        {"ActionSystem", {.After = {"HitSystem"}, .Before = {"UpgradeSystem"}}},
        {"ActionSystemBarrier", {.After = {"ActionSystem"}, .Before = {"UpgradeSystem"}}},
        {"UpgradeSystem", {.After = {"ActionSystem"}, .Before = {"InterpolationInitializationSystem"}}},
        {"InterpolationInitializationSystem", {.After = {"UpgradeSystem"}, .Before = {"BehaviorSystem"}}},
        {"BehaviorSystem", {.After = {"ActionSystem"}}},
        {"BehaviorSystemBarrier", {.After = {"BehaviorSystem"}, .Before = {"RegenerationSystem"}}},
        {"RegenerationSystem", {.After = {"BehaviorSystem"}, .Before = {"MoveSystem"}}},
        {"PathfindingSystem", {.After = {"RegenerationSystem"}}},
        {"MoveSystem", {.After = {"PathfindingSystem"}}},
        {"SimpleMovementTargetingSystem", {.After = {"MoveSystem"}, .Before = {"SimpleLocalAvoidanceSystem"}}},
        {"SimpleModifierSystem",
         {.After = {"SimpleMovementTargetingSystem"}, .Before = {"SimpleLocalAvoidanceSystem"}}},
        {"SimpleLocalAvoidanceSystem", {.After = {"SimpleMovementTargetingSystem"}, .Before = {"SimpleTurningSystem"}}},
        {"SimpleTurningSystem", {.After = {"SimpleLocalAvoidanceSystem"}, .Before = {"SimpleForcedMovementSystem"}}},
        {"SimpleForcedMovementSystem", {.After = {"SimpleTurningSystem"}, .Before = {"SimpleMoveSystem"}}},
        {"SimpleForcedVerticalMovementSystem", {.After = {"SimpleTurningSystem"}, .Before = {"SimpleMoveSystem"}}},
        {"SimpleMoveSystem", {.After = {"SimpleForcedMovementSystem"}, .Before = {"CollisionSystem"}}},
        {"CollisionSystem", {.After = {"SimpleMoveSystem"}, .Before = {"CollisionStateManageSystem"}}},
        {"CollisionStateManageSystem", {.After = {"CollisionSystem"}, .Before = {"SimplePlayerStatsSystem"}}},
        {"SimplePlayerStatsSystem", {.After = {"CollisionStateManageSystem"}, .Before = {"SimpleHealthSystem"}}},
        {"SimpleHealthSystem", {.After = {"SimplePlayerStatsSystem"}, .Before = {"SimpleLootSystem"}}},
        {"SimpleHealthSyncSystem", {.After = {"SimpleHealthSystem"}, .Before = {"SimpleLootSystem"}}},
        {"SimpleLootSystem", {.After = {"SimpleHealthSystem"}, .Before = {"SimpleAnimationCommandIssueSystem"}}},
        {"SimpleAnimationCommandIssueSystem", {.After = {"SimpleLootSystem"}, .Before = {"TurningSystem"}}},
        {"TurningSystem", {.After = {"MoveSystem"}}},
        {"MoverSystem", {.After = {"TurningSystem"}, .Before = {"GridPartitionSystem"}}},
        {"ForceSystem", {.After = {"MoverSystem"}, .Before = {"GridPartitionSystem"}}},
        {"UnitAttachSystem", {.After = {"ForceSystem"}, .Before = {"GridPartitionSystem"}}},
        {"GridPartitionSystem", {.After = {"MoveSystem"}}},
        {"MiniMapSystem", {.After = {"GridPartitionSystem"}, .Before = {"TagSystem"}}},
        {"TagSystem", {.After = {"GridPartitionSystem"}}},
        {"TowerBuildLimitSystem", {.After = {"TagSystem"}, .Before = {"EndGameSystem"}}},
        {"EndGameSystem", {.After = {"TagSystem"}}},
        {"SimpleEntityCleanupSystem", {.After = {"EndGameSystem"}}},
        {"EndSimulationEcbSystem", {.In = SystemOrder::Part::Last}},
        {"EndGameCheckPointSystem", {.After = {"EndGameSystem"}}},
    };
}

} // namespace

FrameOrder::FrameOrder(SimContext& sim, WorldKind kind) : SystemGroup(sim.World, "SimulationGroup"), m_sim(sim)
{
    MakeSharedState();
    if (kind == WorldKind::Full)
        AddFullOrder();
    else
        AddSimpleOrder();

    for (System* member : Members()) {
        if (auto* system = dynamic_cast<SimSystem*>(member))
            system->Initialize();
    }

    for (auto& [name, order] : DeclaredOrders()) {
        for (System* member : Members()) {
            if (member->Name() == name)
                member->SetOrder(std::move(order));
        }
    }
    SortSystems();
}

FrameOrder::Owner::~Owner()
{
    while (!Objects.empty())
        Objects.pop_back();
}

template <typename T, typename... Args>
T& FrameOrder::Make(Args&&... arguments)
{
    auto object = std::make_shared<T>(std::forward<Args>(arguments)...);
    m_owner.Objects.push_back(object);
    return *object;
}

template <typename T>
void FrameOrder::Next(Link<T>& system)
{
    system.Bind(Make<T>(m_sim));
    Add(*system);
}

void FrameOrder::NextBarrier(std::string_view name, CommandBuffer& commands)
{
    Add(Make<Platform::Barrier>(m_sim.World, name, commands));
}

void FrameOrder::MakeSharedState()
{
    m_sim.Shared.Bind(Make<SharedDataSystem>(m_sim));
    m_sim.Input.Bind(Make<InputSystem>(m_sim.World, m_sim.Shared->InputSettings()));
    m_sim.Queries.Bind(Make<SimQueries>(m_sim));
    m_sim.Frame.Bind(Make<FrameContext>(m_sim));
    m_sim.Interpreter.Bind(Make<EffectInterpreter>(m_sim));
    m_sim.Statistics.Bind(Make<GameStatistics>());
}

void FrameOrder::AddFullOrder()
{
    Add(*m_sim.Shared);
    Add(*m_sim.Input);

    // Last frame's hits on simple units are forgotten.
    Next(m_sim.SimpleDamageCleanup);

    // Waves spawn their units.
    Next(m_sim.Spawn);

    // Weapons swing.
    Next(m_sim.Weapons);

    // Abilities are cast.
    Next(m_sim.Abilities);

    // Persistent effects tick.
    Next(m_sim.Effects);

    NextBarrier("EffectSystemBarrier", m_sim.EffectBarrier);

    // Missiles that have arrived hit.
    Next(m_sim.Hits);

    // Passive behaviours age.
    Next(m_sim.PassiveBehaviors);

    // Timers and regions queue their events.
    Next(m_sim.Timers);
    Next(m_sim.Regions);

    // Everything that is queued happens, and the scripts run.
    Next(m_sim.Actions);
    NextBarrier("ActionSystemBarrier", m_sim.ActionBarrier);

    // Upgrades change definitions.
    Next(m_sim.Upgrades);

    // Units that were placed rather than moved are noted before anything moves.
    Next(m_sim.InterpolationStarts);

    // The AI decides.
    Next(m_sim.Ai);
    NextBarrier("BehaviorSystemBarrier", m_sim.BehaviorBarrier);
    Next(m_sim.Regeneration);

    // Units avoid each other, then walk.
    Next(m_sim.Pathfinding);
    Next(m_sim.Move);

    // Simple units aim, slow down, avoid each other, turn, are pushed along and up, and move.
    Next(m_sim.SimpleMovementTargeting);
    Next(m_sim.SimpleModifiers);
    Next(m_sim.SimpleLocalAvoidance);
    Next(m_sim.SimpleTurning);
    Next(m_sim.SimpleForcedMovement);
    Next(m_sim.SimpleForcedVerticalMovement);
    Next(m_sim.SimpleMove);

    // They collide, and their contacts start and stop.
    Next(m_sim.Collisions);
    Next(m_sim.CollisionStates);

    // Their statistics, health, loot and animations follow.
    Next(m_sim.SimplePlayerStats);
    Next(m_sim.SimpleHealth);
    Next(m_sim.SimpleHealthSync);
    Next(m_sim.SimpleLoot);
    Next(m_sim.SimpleAnimationIssue);

    // Units turn.
    Next(m_sim.Turning);

    // Missiles fly, forces push, and attached units follow their parents.
    Next(m_sim.Movers);
    Next(m_sim.Forces);
    Next(m_sim.Attachments);

    // All has moved: the grid is rebuilt.
    Next(m_sim.Grid);

    // The mini-map follows.
    Next(m_sim.MiniMap);

    // Tags expire.
    Next(m_sim.Tags);

    // Towers are counted, and the match may end.
    Next(m_sim.TowerLimits);
    Next(m_sim.EndGame);

    // Simple units that are done go.
    Next(m_sim.SimpleEntityCleanup);

    NextBarrier("EndSimulationEcbSystem", m_sim.EndOfFrame);

    // Made last, it hashes the frame right after the match may have ended.
    if (m_sim.Data.IsMultiplayer || m_sim.Data.SaveSnapshotInReplayFile || m_sim.Options.CheckPoints) {
        m_sim.CheckPoint.Bind(Make<CheckPointSystem>(m_sim.World, *m_sim.Input));
        Add(*m_sim.CheckPoint);
    }
}

void FrameOrder::AddSimpleOrder()
{
    // Most systems that these declare their order by are missing here. So the shortest name comes first: ahead of the
    // input system, the queue is drained one tick after its frame was taken.
    Add(*m_sim.Shared);
    Add(*m_sim.Input);
    Next(m_sim.Actions);
    NextBarrier("ActionSystemBarrier", m_sim.ActionBarrier);
    Next(m_sim.InterpolationStarts);
    Next(m_sim.Grid);
    NextBarrier("EndSimulationEcbSystem", m_sim.EndOfFrame);
}

} // namespace ZEVO::Engine::Simulation
