#pragma once

// The actor system: it queues the actor events of a frame and routes them to scopes and controllers (ActorSystem.cpp),
// and hangs units and beams on one another (ActorAttachments.cpp).

#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/FRandom.h"
#include "Engine/Presentation/Actors/ActorRenderers.h"
#include "Engine/Presentation/Actors/BaseActorController.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Systems.h"

#include <functional>
#include <map>
#include <memory>

namespace ZEVO::Engine::Presentation {

class ActionActorController;
class InterpolationSystem;

/// A request for the model animation system that the actor actions cannot carry out in a component.
struct AnimatorCommand {
    enum class Kind : std::int32_t { ReplaceModel };

    Kind Type{};
    Data::ActorResourceType ModelType{};
    std::string ModelName;
};

/// Where the actor actions hand animator commands. The model actor animation system implements it.
class AnimatorCommandSink {
public:
    virtual void AddAnimatorCommand(Entity actor, AnimatorCommand command) = 0;

protected:
    ~AnimatorCommandSink() = default;
};

/// Makes the controllers of unit and model actor definitions. The model controllers come from the model actor code,
/// which the level's presentation hands in; a kind without a maker gets no controllers.
struct ActorControllerMakers {
    using Maker = std::function<std::unique_ptr<BaseActorController>(ActorSystem&, const Data::ActorInfo&)>;
    Maker UnitActor;
    Maker ModelActor;
};

/// What the actor system is connected to. Each must outlive it; a null one does nothing.
struct ActorSystemPorts {
    ActorRenderers Renderers;
    CameraShaker* Camera = nullptr;
    AnimatorCommandSink* AnimatorCommands = nullptr;
    ActorControllerMakers Makers;
};

/// Turns the actor events of a game into actors. Events are queued at any time (by the simulation through its outbox,
/// by the local player, by scripts) and routed once per rendered frame to the actor scope of their entity, where
/// controllers create actors and every node of the scope runs the actions that answer the event. Also offers the
/// controllers their shared services. It reads the simulation only through const access, and draws random numbers
/// from its own generator.
class ActorSystem final : public Simulation::PresentationSystem {
public:
    /// The developer flag "disable_actors": while on, queued events are dropped every update.
    static Common::EngineUtil::DebugFlag DisableActors;

    ActorSystem(World& world, const Simulation::SimContext& sim, ActorSystemPorts ports = {});
    ~ActorSystem() override;

    /// The presentation clock, whose scaled step the controllers read; `AddActorSystems` connects it.
    void InitializeCrossReferences(const InterpolationSystem* interpolation);
    void CleanupCrossReferences();
    /// Builds the controllers of the level's actor definitions. Once, before the first update.
    void LoadActorData();

    // Queuing. Every field that an operation does not name is zero. The records come from the builders of
    // "Engine/Components/ActorEvent.h", which the simulation's outbox uses too; a ready-made one goes through
    // `EnqueueRawActorEvent`.

    void EnqueueRawActorEvent(const ActorEvent& e) { m_actorEvents.push_back(e); }
    void EnqueueUnitEvent(ActorEventType type, Entity source, const UnitComponent& unit);
    void EnqueueUnitSpawnEvent(Entity source, const UnitComponent& unit);
    void EnqueueUnitMorphEvent(Entity source, const UnitComponent& unit);
    void EnqueueUnitStandEvent(Entity source, const UnitComponent& unit);
    void EnqueueUnitWalkEvent(Entity source, const UnitComponent& unit, FP walkSpeed);
    void EnqueueUnitDeathEvent(Entity source, const UnitComponent& unit);
    void EnqueueUnitRemoveEvent(Entity source, const UnitComponent& unit);
    void EnqueueUnitRemoveImmediatelyEvent(Entity source, const UnitComponent& unit);
    /// `duration` is in seconds.
    void EnqueueUnitAbilityStartEvent(Entity source, std::int32_t abilityId, const UnitComponent& unit,
                                      const Target& target, const FVector& direction, FP duration);
    void EnqueueUnitAbilityStopEvent(Entity source, std::int32_t abilityId, const UnitComponent& unit);
    void EnqueueUnitWeaponStartEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit, Entity target,
                                     const FVector& direction, FP duration, bool isCriticalHit);
    void EnqueueUnitWeaponStopEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit);
    void EnqueueUnitWeaponDamagePointEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit);
    void EnqueuePassiveBehaviorOnEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit);
    void EnqueuePassiveBehaviorOffEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit);
    void EnqueuePassiveBehaviorStackIncreaseEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit,
                                                  std::int32_t count);
    void EnqueuePassiveBehaviorStackDecreaseEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit,
                                                  std::int32_t count);
    /// An effect's action, with the missile launch armed by `SetLaunchMissileEffectIdForNextActionActorEvent`.
    void EnqueueActionEvent(std::int32_t effectId, const EffectCaster& caster, const Target& launch,
                            const Target& target, const FVector& direction = {});
    /// As `EnqueueActionEvent`, for the actors of a persistent effect's entity.
    void EnqueuePersistentEvent(std::int32_t effectId, Entity persistent, const EffectCaster& caster,
                                const Target& launch, const Target& target, const FVector& direction);
    void EnqueueUnitAttachEvent(std::int32_t effectId, const UnitComponent& targetUnitComponent, const Target& launch,
                                const Target& target, bool useChildFacing);
    void EnqueueUnitDetachEvent(std::int32_t effectId, const Target& target);
    /// Arms the missile launch that the next action events belong to, and returns the one armed before. All zero at
    /// first.
    LaunchEffectContext SetLaunchMissileEffectIdForNextActionActorEvent(const LaunchEffectContext& context);
    void EnqueuePersistentEffectOnEvent(std::int32_t effectId, Entity effect);
    void EnqueuePersistentEffectOffEvent(std::int32_t effectId, Entity effect);
    void EnqueueCreateActorForEntity(Entity e, std::int32_t actorId);
    void EnqueueDestroyActorForEntity(Entity e);
    /// Throws for a name of more than 31 characters; the id is checked when the action runs.
    void EnqueueCompiledActorAction(Entity entity, std::int32_t compiledActorActionId,
                                    std::string_view targetActorName);
    // What the local player selects, targets and commands; the simulation posts its own events through its outbox.
    void EnqueueSelectEvent(Entity source, const UnitComponent& unit, SelectionType selectionType);
    void EnqueueDeselectEvent(Entity source, const UnitComponent& unit, SelectionType selectionType);
    void EnqueueUnitChildrenSelectionOnEvent(Entity source, std::int32_t childTypeId);
    void EnqueueUnitChildrenSelectionOffEvent(Entity source, std::int32_t childTypeId);
    /// The player aims an ability of this unit.
    void EnqueueUnitAbilityTargetingOnEvent(Entity source, std::int32_t abilityId);
    void EnqueueUnitAbilityTargetingOffEvent(Entity source, std::int32_t abilityId);
    /// The unit is under the aim of an ability, and then chosen as its target.
    void EnqueuePreAbilityTargetedOnEvent(Entity source, std::int32_t abilityId);
    void EnqueuePreAbilityTargetedOffEvent(Entity source, std::int32_t abilityId);
    void EnqueuePreAbilityCastTargetedEvent(Entity target, std::int32_t abilityId);
    void EnqueueUnitMoveCommandReceived(Entity source, const UnitComponent& unit);
    void EnqueueUnitAttackCommandReceived(Entity source, const UnitComponent& unit);

    const std::vector<ActorEvent>& QueuedEvents() const { return m_actorEvents; }

    // Services for the controllers.

    struct ResolvedResource {
        Data::ActorResourceType Type{};
        std::int32_t Id = 0;
        /// Why it was not found; empty when it was.
        std::string Error;
    };
    ResolvedResource GetAnimationTypeId(const Data::ActorResource& resource, std::string_view actorName) const;
    /// The attachment's id on a GPU-animated model, if it has one of that name.
    bool GetAttachmentId(std::int32_t animationId, std::string_view attachment, std::int32_t& id) const;
    /// The site operation of the site-operation actor of that name; `Identity` with all zero for an empty or unknown
    /// name.
    SiteOperation GetSiteOperation(std::string_view name) const;
    /// Hosts the child unit's root actor on the parent unit's actor, at the definition's launch site.
    void AttachUnit(Entity parent, Entity child, const UnitComponent& parentComp, const Data::ActorInfo& info,
                    bool useChildFacing);
    /// Hands the unit's root actor back to the unit. Nothing happens to a unit that is not attached.
    void DetachUnit(Entity child);
    /// Adds `tierDelta` to the tier of the node's actor and of its whole subtree, never going below 0.
    void UpdateModelActorTierRecursively(ActorNode& node, std::int32_t tierDelta);
    void DispatchEventToActorScope(const ActorEvent& e, ActorScope& scope);
    void DispatchEventToActorTree(const ActorEvent& e, ActorNode& node);

    ActorScope* FindScope(const ActorScopeKey& key) const;
    /// Enters a new scope under its key, replacing one there.
    ActorScope& AddScope(const ActorScopeKey& key, std::unique_ptr<ActorScope> scope);
    /// For the action actor controllers: a scope kept by the system while it holds nodes, but under no key, as for a
    /// beam of a persistent effect whose scope is gone.
    ActorScope& AddUnkeyedScope(std::unique_ptr<ActorScope> scope);
    const std::map<ActorScopeKey, std::unique_ptr<ActorScope>>& Scopes() const { return m_actorScopes; }
    /// Scopes of either kind, and nodes in all of them: none is left once every actor has gone.
    std::size_t ScopeCount() const { return m_actorScopes.size() + m_unkeyedScopes.size(); }
    std::size_t NodeCount() const;

    BaseActorController* FindControllerByName(std::string_view name) const;
    BaseActorController* FindControllerById(std::int32_t actorId) const;
    BaseActorController* FindUnitActorController(std::int32_t unitTypeId) const;

    /// Beam bookkeeping: the two hosts of each beam, and the beams that leave and reach each actor.
    struct BeamHosts {
        ActorHost Launch;
        ActorHost Target;
    };
    void AddBeam(ActorNode& beam, const BeamHosts& hosts);
    /// Forgets the node as a beam, and tells the beams that leave or reach its actor that they lost it.
    void ForgetBeamsOf(ActorNode& node);
    bool IsBeam(const ActorNode& node) const { return m_beamLaunchTargetMap.contains(&node); }

    const Simulation::SimContext& Sim() const { return m_sim; }
    const Data::SharedData& Data() const { return m_sim.Data; }
    World& PresentationWorld() { return m_world; }
    const ActorSystemPorts& Ports() const { return m_ports; }
    /// This frame's buffer; played by the actor system's barrier, right after the system.
    CommandBuffer& Buffer() { return m_buffer; }
    /// The presentation's scaled frame time; 0 before the clock is found.
    float ScaledDeltaTime() const;
    /// The compiled script action of that id; the null view for an id that none has.
    Views::ActorAction GetCompiledActorAction(std::int32_t id) const;

    /// Seeded with 0. Controllers draw resources and random values from it.
    FRandom Random{0};

private:
    void OnPresentationUpdate() override;
    void AddController(std::unique_ptr<BaseActorController> controller, const Data::ActorInfo& info, bool isUnit);
    void RaiseAnimationFinishEvents(ActorScope& scope);
    void ProcessTimerEvents();
    void ProcessActorEvents();
    void RouteActorEvent(const ActorEvent& e);
    void ProcessAllEvents(ActorScope& scope);
    bool ProcessAllEventsInActorTree(ActorScope& scope, ActorNode& node);
    void RemoveEmptyScopes();

    const Simulation::SimContext& m_sim;
    ActorSystemPorts m_ports;
    const InterpolationSystem* m_interpolationSystem = nullptr;

    std::vector<std::unique_ptr<BaseActorController>> m_actorControllers;
    std::map<std::string, BaseActorController*, std::less<>> m_actorControllersByName;
    std::map<std::int32_t, BaseActorController*> m_actorControllersById;
    std::map<std::int32_t, BaseActorController*> m_unitActorControllers;
    std::map<std::int32_t, std::vector<ActionActorController*>> m_actionActorControllers;
    std::vector<std::unique_ptr<ActionActorController>> m_actionActorControllerStore;
    std::map<ActorEventType, std::vector<BaseActorController*>> m_autoCreateModelActorControllers;

    std::map<ActorScopeKey, std::unique_ptr<ActorScope>> m_actorScopes;
    std::vector<std::unique_ptr<ActorScope>> m_unkeyedScopes;
    std::vector<ActorEvent> m_actorEvents;
    std::vector<ActorEvent> m_routing;

    std::map<const ActorNode*, BeamHosts> m_beamLaunchTargetMap;
    std::map<Entity, std::vector<ActorNode*>> m_beamLaunchBeamsMap;
    std::map<Entity, std::vector<ActorNode*>> m_beamTargetBeamsMap;

    CommandBuffer m_buffer;
    LaunchEffectContext m_launchMissileEffectContextForNextActionActorEvent;
};

} // namespace ZEVO::Engine::Presentation
