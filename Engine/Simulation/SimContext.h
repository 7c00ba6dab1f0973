#pragma once

// Every file of the simulation includes this one, so it only declares what it reaches.

#include "Engine/Common/FRandom.h"
#include "Engine/Components/Basics.h"
#include "Engine/Simulation/Ports/Scripts.h"
#include "Platform/Entities/CommandBuffer.h"

namespace ZEVO::Engine::Data {
class SharedData;
class WorldQueries;
} // namespace ZEVO::Engine::Data

namespace ZEVO::Engine::Simulation {

class Host;
class LevelGeometry;
class Outbox;

/// A pointer that hands out const access from a const owner. It is null where a world lacks the system.
template <typename T>
class Link {
public:
    void Bind(T& target) { m_target = &target; }
    explicit operator bool() const { return m_target != nullptr; }

    T* operator->() { return m_target; }
    const T* operator->() const { return m_target; }
    T& operator*() { return *m_target; }
    const T& operator*() const { return *m_target; }

private:
    T* m_target = nullptr;
};

/// How the level player runs a level.
struct SimOptions {
    /// Paths are found on the grid graph instead of the mesh.
    bool UseGridGraph = false;
    /// The level is played without the game around it.
    bool NoTolvane = false;
    /// Avoidance ignores the borders of the navigation mesh.
    bool DisableNavmeshObstaclesInRvo = false;
    /// Hashes every frame of a game that is neither a match nor a replay with snapshots, which always do.
    bool CheckPoints = false;
};

/// One game: its entities, data, generator, ports and systems. Rules are functions over it. The presentation gets it
/// as a const reference.
struct SimContext {
    Engine::Data::SharedData& Data;
    Simulation::Outbox& Outbox;
    Simulation::Host& Host;
    LevelGeometry& Geometry;
    const SimOptions Options;
    Platform::World World;
    /// The game's generator. Every draw, and the order of draws, is part of the rules.
    FRandom Random;
    ScriptingProxy Scripts;

    /// Each is played right after the system that it is named for, and the last at the end of the frame.
    CommandBuffer EffectBarrier, ActionBarrier, BehaviorBarrier, EndOfFrame;

    // State that belongs to no system.
    Link<struct FrameContext> Frame;
    Link<class EffectInterpreter> Interpreter;
    Link<class GameStatistics> Statistics;
    Link<const Engine::Data::WorldQueries> Queries;

    // The systems, in frame order.
    Link<class SharedDataSystem> Shared;
    Link<class InputSystem> Input;
    Link<class SimpleDamageCleanupSystem> SimpleDamageCleanup;
    Link<class SpawnSystem> Spawn;
    Link<class WeaponSystem> Weapons;
    Link<class AbilitySystem> Abilities;
    Link<class EffectSystem> Effects;
    Link<class HitSystem> Hits;
    Link<class PassiveBehaviorSystem> PassiveBehaviors;
    Link<class TimerSystem> Timers;
    Link<class RegionSystem> Regions;
    Link<class ActionSystem> Actions;
    Link<class UpgradeSystem> Upgrades;
    Link<class InterpolationInitializationSystem> InterpolationStarts;
    Link<class BehaviorSystem> Ai;
    Link<class RegenerationSystem> Regeneration;
    Link<class PathfindingSystem> Pathfinding;
    Link<class MoveSystem> Move;
    Link<class SimpleMovementTargetingSystem> SimpleMovementTargeting;
    Link<class SimpleModifierSystem> SimpleModifiers;
    Link<class SimpleLocalAvoidanceSystem> SimpleLocalAvoidance;
    Link<class SimpleTurningSystem> SimpleTurning;
    Link<class SimpleForcedMovementSystem> SimpleForcedMovement;
    Link<class SimpleForcedVerticalMovementSystem> SimpleForcedVerticalMovement;
    Link<class SimpleMoveSystem> SimpleMove;
    Link<class CollisionSystem> Collisions;
    Link<class CollisionStateManageSystem> CollisionStates;
    Link<class SimplePlayerStatsSystem> SimplePlayerStats;
    Link<class SimpleHealthSystem> SimpleHealth;
    Link<class SimpleHealthSyncSystem> SimpleHealthSync;
    Link<class SimpleLootSystem> SimpleLoot;
    Link<class SimpleAnimationCommandIssueSystem> SimpleAnimationIssue;
    Link<class TurningSystem> Turning;
    Link<class MoverSystem> Movers;
    Link<class ForceSystem> Forces;
    Link<class UnitAttachSystem> Attachments;
    Link<class GridPartitionSystem> Grid;
    Link<class MiniMapSystem> MiniMap;
    Link<class TagSystem> Tags;
    Link<class TowerBuildLimitSystem> TowerLimits;
    Link<class EndGameSystem> EndGame;
    Link<class CheckPointSystem> CheckPoint;
    Link<class SimpleEntityCleanupSystem> SimpleEntityCleanup;
};

} // namespace ZEVO::Engine::Simulation
