// Decides the routing of actor events: the order they are handled in, which events open a scope, the controller or
// scope each goes to, timers' and animations' events, and an error that drops its event. Attachments and beams are in
// ActorAttachments.cpp.

#include "Engine/Presentation/Actors/ActorSystem.h"

#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/ActionActorController.h"
#include "Engine/Presentation/Actors/ActorTimerSystem.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Engine/Presentation/Sound/SoundManager.h"
#include "Platform/Core/Log.h"

#include <utility>

namespace ZEVO::Engine::Presentation {

using Type = ActorEventType;

Common::EngineUtil::DebugFlag ActorSystem::DisableActors("disable_actors");

ActorSystem::ActorSystem(World& world, const Simulation::SimContext& sim, ActorSystemPorts ports)
    : PresentationSystem(world, sim.World, "ActorSystem"), m_sim(sim), m_ports(std::move(ports))
{}

// Defined here because the header only forward-declares ActionActorController, and the unique_ptr
// members need the complete type to delete it.
ActorSystem::~ActorSystem() = default;

void ActorSystem::InitializeCrossReferences(const InterpolationSystem* interpolation)
{
    m_interpolationSystem = interpolation;
}

void ActorSystem::CleanupCrossReferences()
{
    // From here on ScaledDeltaTime returns 0 again, so the old clock is not read after this call.
    m_interpolationSystem = nullptr;
}

float ActorSystem::ScaledDeltaTime() const
{
    return m_interpolationSystem ? m_interpolationSystem->ScaledDeltaTime : 0;
}

Views::ActorAction ActorSystem::GetCompiledActorAction(std::int32_t id) const
{
    return m_sim.Data.ActorData.GetCompiledActorAction(id);
}

// Loading

void ActorSystem::LoadActorData()
{
    // Nothing is cleared first. A second call would build the unit and model controllers again and
    // point the lookups by id, name and unit type at the newer ones.
    for (const Data::ActorInfo* info : m_sim.Data.ActorData.GetAllActors()) {
        switch (info->ActorType) {
        case Data::ActorType::UnitActor:
            // A unit actor is found by its unit type, so a definition with type 0 gets no
            // controller.
            if (info->UnitActorUnitTypeId != 0 && m_ports.Makers.UnitActor)
                AddController(m_ports.Makers.UnitActor(*this, *info), *info, true);
            break;
        case Data::ActorType::ModelActor:
            if (m_ports.Makers.ModelActor)
                AddController(m_ports.Makers.ModelActor(*this, *info), *info, false);
            break;
        case Data::ActorType::ActionActor: {
            // The store owns the controller, while m_actionActorControllers holds plain pointers
            // by effect id, which RouteActorEvent looks up for ActionCreate. The reference is to a
            // vector element and holds only until the next emplace_back, so registration follows
            // at once.
            auto& controller =
                m_actionActorControllerStore.emplace_back(std::make_unique<ActionActorController>(*this, *info));
            controller->Register(m_actionActorControllers);
            break;
        }
        // These get no controller. Site operations are read straight from their definitions by
        // GetSiteOperation.
        case Data::ActorType::Invalid:
        case Data::ActorType::SiteOperation:
            break;
        default:
            Platform::Log::Warning("Unknown actor type: {}", static_cast<int>(info->ActorType));
            break;
        }
    }
}

void ActorSystem::AddController(std::unique_ptr<BaseActorController> controller, const Data::ActorInfo& info,
                                bool isUnit)
{
    // A maker may return null to decline a definition; then nothing is registered under its id,
    // name or unit type.
    if (!controller)
        return;
    // The vector owns the controller and the maps hold plain pointers to it. They stay valid when
    // the vector grows, since only the unique_ptr moves and not the controller itself. On a
    // repeated id, name or unit type the later definition wins the lookup: with two unit actors
    // for type 7, FindUnitActorController(7) gives the second, though the first stays alive.
    BaseActorController& added = *m_actorControllers.emplace_back(std::move(controller));
    m_actorControllersById[info.Id] = &added;
    m_actorControllersByName[info.Name] = &added;
    // The two kinds are started differently. A unit controller is picked by unit type when a unit
    // spawns or morphs, whereas the others enter the map from event type to controllers, which
    // RouteActorEvent consults for each event that reaches a scope.
    if (isUnit)
        m_unitActorControllers[info.UnitActorUnitTypeId] = &added;
    else
        added.RegisterCreateTerms(m_autoCreateModelActorControllers);
}

BaseActorController* ActorSystem::FindControllerByName(std::string_view name) const
{
    // The map compares with std::less<>, so the view is looked up directly without building a
    // std::string.
    const auto found = m_actorControllersByName.find(name);
    return found == m_actorControllersByName.end() ? nullptr : found->second;
}

BaseActorController* ActorSystem::FindControllerById(std::int32_t actorId) const
{
    const auto found = m_actorControllersById.find(actorId);
    return found == m_actorControllersById.end() ? nullptr : found->second;
}

BaseActorController* ActorSystem::FindUnitActorController(std::int32_t unitTypeId) const
{
    const auto found = m_unitActorControllers.find(unitTypeId);
    return found == m_unitActorControllers.end() ? nullptr : found->second;
}

// Queuing. The simulation's outbox builds its events with the same builders.

void ActorSystem::EnqueueUnitEvent(ActorEventType type, Entity source, const UnitComponent& unit)
{
    // Queuing only appends. No scope is looked up and no controller runs until ProcessActorEvents,
    // so an entity may be given a scope by a spawn queued earlier in the same frame.
    EnqueueRawActorEvent(Components::UnitEvent(type, source, unit));
}

void ActorSystem::EnqueueUnitSpawnEvent(Entity source, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitSpawnEvent(source, unit));
}

void ActorSystem::EnqueueUnitMorphEvent(Entity source, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitMorphEvent(source, unit));
}

void ActorSystem::EnqueueUnitStandEvent(Entity source, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitStandEvent(source, unit));
}

void ActorSystem::EnqueueUnitWalkEvent(Entity source, const UnitComponent& unit, FP walkSpeed)
{
    EnqueueRawActorEvent(Components::UnitWalkEvent(source, unit, walkSpeed));
}

void ActorSystem::EnqueueUnitDeathEvent(Entity source, const UnitComponent& unit)
{
    EnqueueUnitEvent(Type::UnitDeath, source, unit);
}

void ActorSystem::EnqueueUnitRemoveEvent(Entity source, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitRemoveEvent(source, unit));
}

void ActorSystem::EnqueueUnitRemoveImmediatelyEvent(Entity source, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitRemoveImmediatelyEvent(source, unit));
}

void ActorSystem::EnqueueUnitAbilityStartEvent(Entity source, std::int32_t abilityId, const UnitComponent& unit,
                                               const Target& target, const FVector& direction, FP duration)
{
    EnqueueRawActorEvent(Components::UnitAbilityStartEvent(source, abilityId, unit, target, direction, duration));
}

void ActorSystem::EnqueueUnitAbilityStopEvent(Entity source, std::int32_t abilityId, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitAbilityStopEvent(source, abilityId, unit));
}

void ActorSystem::EnqueueUnitWeaponStartEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit,
                                              Entity target, const FVector& direction, FP duration, bool isCriticalHit)
{
    EnqueueRawActorEvent(
        Components::UnitWeaponStartEvent(source, weaponId, unit, target, direction, duration, isCriticalHit));
}

void ActorSystem::EnqueueUnitWeaponStopEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitWeaponStopEvent(source, weaponId, unit));
}

void ActorSystem::EnqueueUnitWeaponDamagePointEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitWeaponDamagePointEvent(source, weaponId, unit));
}

void ActorSystem::EnqueuePassiveBehaviorOnEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::PassiveBehaviorOnEvent(behaviorId, source, unit));
}

void ActorSystem::EnqueuePassiveBehaviorOffEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::PassiveBehaviorOffEvent(behaviorId, source, unit));
}

void ActorSystem::EnqueuePassiveBehaviorStackIncreaseEvent(std::int32_t behaviorId, Entity source,
                                                           const UnitComponent& unit, std::int32_t count)
{
    EnqueueRawActorEvent(Components::PassiveBehaviorStackIncreaseEvent(behaviorId, source, unit, count));
}

void ActorSystem::EnqueuePassiveBehaviorStackDecreaseEvent(std::int32_t behaviorId, Entity source,
                                                           const UnitComponent& unit, std::int32_t count)
{
    EnqueueRawActorEvent(Components::PassiveBehaviorStackDecreaseEvent(behaviorId, source, unit, count));
}

void ActorSystem::EnqueueActionEvent(std::int32_t effectId, const EffectCaster& caster, const Target& launch,
                                     const Target& target, const FVector& direction)
{
    // The armed launch context is read but not reset, so it goes into every action and persistent
    // event queued until another is set. Arm one, queue two actions, and both are built with it.
    EnqueueRawActorEvent(Components::ActionEvent(effectId, caster, launch, target, direction,
                                                 m_launchMissileEffectContextForNextActionActorEvent));
}

void ActorSystem::EnqueuePersistentEvent(std::int32_t effectId, Entity persistent, const EffectCaster& caster,
                                         const Target& launch, const Target& target, const FVector& direction)
{
    EnqueueRawActorEvent(Components::PersistentEvent(effectId, persistent, caster, launch, target, direction,
                                                     m_launchMissileEffectContextForNextActionActorEvent));
}

void ActorSystem::EnqueueUnitAttachEvent(std::int32_t effectId, const UnitComponent& targetUnitComponent,
                                         const Target& launch, const Target& target, bool useChildFacing)
{
    EnqueueRawActorEvent(Components::UnitAttachEvent(effectId, targetUnitComponent, launch, target, useChildFacing));
}

void ActorSystem::EnqueueUnitDetachEvent(std::int32_t effectId, const Target& target)
{
    EnqueueRawActorEvent(Components::UnitDetachEvent(effectId, target));
}

LaunchEffectContext ActorSystem::SetLaunchMissileEffectIdForNextActionActorEvent(const LaunchEffectContext& context)
{
    // Returning the previous context lets a caller put it back when done, so that a launch inside
    // another launch does not lose the outer one.
    return std::exchange(m_launchMissileEffectContextForNextActionActorEvent, context);
}

void ActorSystem::EnqueuePersistentEffectOnEvent(std::int32_t effectId, Entity effect)
{
    EnqueueRawActorEvent(Components::PersistentEffectOnEvent(effectId, effect));
}

void ActorSystem::EnqueuePersistentEffectOffEvent(std::int32_t effectId, Entity effect)
{
    EnqueueRawActorEvent(Components::PersistentEffectOffEvent(effectId, effect));
}

void ActorSystem::EnqueueCreateActorForEntity(Entity e, std::int32_t actorId)
{
    // The event type matters for routing as well as for handling: RouteActorEvent forms the scope
    // key from a presentation entity for this type and for its destroy counterpart, and from a
    // simulation entity for the other types that use a scope.
    EnqueueRawActorEvent({.Type = Type::CreateActorForPresentationEntity, .SourceEntity = e, .ActorId = actorId});
}

void ActorSystem::EnqueueDestroyActorForEntity(Entity e)
{
    EnqueueRawActorEvent({.Type = Type::DestroyActorForPresentationEntity, .SourceEntity = e});
}

void ActorSystem::EnqueueCompiledActorAction(Entity entity, std::int32_t compiledActorActionId,
                                             std::string_view targetActorName)
{
    EnqueueRawActorEvent(CompiledActorActionEvent(entity, compiledActorActionId, targetActorName));
}

void ActorSystem::EnqueueSelectEvent(Entity source, const UnitComponent& unit, SelectionType selectionType)
{
    EnqueueRawActorEvent(
        {.Type = Type::SelectionOn, .SourceEntity = source, .SourceUnit = unit, .SelectionType = selectionType});
}

void ActorSystem::EnqueueDeselectEvent(Entity source, const UnitComponent& unit, SelectionType selectionType)
{
    EnqueueRawActorEvent(
        {.Type = Type::SelectionOff, .SourceEntity = source, .SourceUnit = unit, .SelectionType = selectionType});
}

void ActorSystem::EnqueueUnitChildrenSelectionOnEvent(Entity source, std::int32_t childTypeId)
{
    // The event goes to the scope of the source unit, not to the children; the type of the
    // children travels along in UnitTypeId.
    EnqueueRawActorEvent({.Type = Type::UnitChildrenSelectionOn, .SourceEntity = source, .UnitTypeId = childTypeId});
}

void ActorSystem::EnqueueUnitChildrenSelectionOffEvent(Entity source, std::int32_t childTypeId)
{
    EnqueueRawActorEvent({.Type = Type::UnitChildrenSelectionOff, .SourceEntity = source, .UnitTypeId = childTypeId});
}

void ActorSystem::EnqueueUnitAbilityTargetingOnEvent(Entity source, std::int32_t abilityId)
{
    EnqueueRawActorEvent({.Type = Type::UnitAbilityTargetingOn, .SourceEntity = source, .AbilityId = abilityId});
}

void ActorSystem::EnqueueUnitAbilityTargetingOffEvent(Entity source, std::int32_t abilityId)
{
    EnqueueRawActorEvent({.Type = Type::UnitAbilityTargetingOff, .SourceEntity = source, .AbilityId = abilityId});
}

void ActorSystem::EnqueuePreAbilityTargetedOnEvent(Entity source, std::int32_t abilityId)
{
    EnqueueRawActorEvent({.Type = Type::PreAbilityTargetedOn, .SourceEntity = source, .AbilityId = abilityId});
}

void ActorSystem::EnqueuePreAbilityTargetedOffEvent(Entity source, std::int32_t abilityId)
{
    EnqueueRawActorEvent({.Type = Type::PreAbilityTargetedOff, .SourceEntity = source, .AbilityId = abilityId});
}

void ActorSystem::EnqueuePreAbilityCastTargetedEvent(Entity target, std::int32_t abilityId)
{
    // The target is entered as the source entity because routing goes by SourceEntity: the actors
    // of the targeted unit are to answer, not those of the caster.
    EnqueueRawActorEvent({.Type = Type::PreAbilityCastTargeted, .SourceEntity = target, .AbilityId = abilityId});
}

void ActorSystem::EnqueueUnitMoveCommandReceived(Entity source, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitMoveCommandReceived(source, unit));
}

void ActorSystem::EnqueueUnitAttackCommandReceived(Entity source, const UnitComponent& unit)
{
    EnqueueRawActorEvent(Components::UnitAttackCommandReceived(source, unit));
}

// Scopes

ActorScope* ActorSystem::FindScope(const ActorScopeKey& key) const
{
    // The map holds each scope through a unique_ptr, so the pointer returned stays valid while
    // other scopes are added or removed. It must not be kept past the end of an update, when
    // RemoveEmptyScopes may delete the scope.
    const auto found = m_actorScopes.find(key);
    return found == m_actorScopes.end() ? nullptr : found->second.get();
}

ActorScope& ActorSystem::AddScope(const ActorScopeKey& key, std::unique_ptr<ActorScope> scope)
{
    // The scope carries its own key, so that code given only the scope can still name it, as the
    // animation failure report does.
    scope->Key = key;
    // For a new key, operator[] enters a null pointer, which the test below takes to mean that
    // there is nothing to replace.
    auto& entry = m_actorScopes[key];
    // A replaced scope may still be referred to by the node that is being created; keep it to the end of the update.
    if (entry)
        m_unkeyedScopes.push_back(std::move(entry));
    entry = std::move(scope);
    return *entry;
}

ActorScope& ActorSystem::AddUnkeyedScope(std::unique_ptr<ActorScope> scope)
{
    // The reference is to the scope itself and not to the vector's element, so it survives later
    // additions to the list.
    return *m_unkeyedScopes.emplace_back(std::move(scope));
}

std::size_t ActorSystem::NodeCount() const
{
    std::size_t count = 0;
    const auto countNodes = [&](const ActorScope& scope) {
        // A visitor returns false to go on to the next node and true to stop; counting has to see
        // them all.
        scope.VisitNodes([&](const ActorNode&) {
            ++count;
            return false;
        });
    };
    for (const auto& [key, scope] : m_actorScopes)
        countNodes(*scope);
    for (const auto& scope : m_unkeyedScopes)
        countNodes(*scope);
    return count;
}

// Only places the event on the nodes, root tree first and then the orphans. Their controllers
// answer it later, when ProcessAllEvents runs over the scope.
void ActorSystem::DispatchEventToActorScope(const ActorEvent& e, ActorScope& scope)
{
    if (scope.Root)
        DispatchEventToActorTree(e, *scope.Root);
    for (std::size_t i = 0; i < scope.Orphans.size(); ++i)
        DispatchEventToActorTree(e, *scope.Orphans[i]);
}

void ActorSystem::DispatchEventToActorTree(const ActorEvent& e, ActorNode& node)
{
    // Each node gets its own copy, parent before children, because every node works through its
    // pending events separately.
    node.PendingEvents.push_back(e);
    for (std::size_t i = 0; i < node.Children.size(); ++i)
        DispatchEventToActorTree(e, *node.Children[i]);
}

// The update

void ActorSystem::OnPresentationUpdate()
{
    // Only the queue is emptied. Actors that already exist still get their animation and timer
    // events and are still processed below.
    if (DisableActors)
        m_actorEvents.clear();
    // The order of these steps sets the order of events on a node: in one update an animation's
    // finish comes before a timer, and both come before the routed events. All of them are queued
    // before any scope is processed, so they are answered in the same update.
    for (const auto& [key, scope] : m_actorScopes)
        RaiseAnimationFinishEvents(*scope);
    for (const auto& scope : m_unkeyedScopes)
        RaiseAnimationFinishEvents(*scope);
    ProcessTimerEvents();
    ProcessActorEvents();

    // Controllers may add scopes while they run; those wait for the next update.
    std::vector<ActorScope*> scopes;
    // Plain pointers are collected because a controller that adds a scope could invalidate an
    // iterator over the unkeyed list. They stay good through the loop: AddScope moves a replaced
    // scope to the unkeyed list instead of deleting it, and empty scopes are removed only
    // afterwards.
    for (const auto& [key, scope] : m_actorScopes)
        scopes.push_back(scope.get());
    for (const auto& scope : m_unkeyedScopes)
        scopes.push_back(scope.get());
    for (ActorScope* scope : scopes)
        ProcessAllEvents(*scope);
    // Has to come last, since until then the list above and the running controllers may refer to
    // scopes that have become empty. When routing throws, this step is skipped, and the next
    // update that gets this far catches up.
    RemoveEmptyScopes();
}

void ActorSystem::RemoveEmptyScopes()
{
    std::erase_if(m_actorScopes, [](const auto& entry) { return entry.second->IsEmpty(); });
    std::erase_if(m_unkeyedScopes, [](const auto& scope) { return scope->IsEmpty(); });
    // Retired nodes are freed only now, when no controller of this update is on the call stack
    // with a reference to one.
    for (const auto& [key, scope] : m_actorScopes)
        scope->FreeRetired();
    for (const auto& scope : m_unkeyedScopes)
        scope->FreeRetired();
}

namespace {

// Builds the report as one text of several lines. The node is null when the failure came before
// any node was visited, and then the scope's key and root are described instead. Names and the
// error text go through Escaped before they enter the log.
std::string DescribeAnimationFinishFailure(const std::exception& error, const ActorNode* node, const ActorScope& scope,
                                           const World& world)
{
    std::string text = fmt::format("Actor AddAnimationEvents Exception: {}\n", Platform::Escaped(error.what()));
    if (node) {
        text += fmt::format("Node: {} \n", Platform::Escaped(node->Name));
        text += fmt::format("Node.Controller: {} \n",
                            node->Controller ? Platform::Escaped(node->Controller->ActorName) : "NULL");
        // An actor without an animation command simply leaves these lines out.
        if (const auto* command = world.TryGet<ModelActorAnimationCommandComponent>(node->Actor)) {
            text += fmt::format("command.ClipId: {} \n", command->ClipId);
            text += fmt::format("command.Key.ClipId: {} \n", command->Key.ClipId);
            text += fmt::format("command.Key.Data.Type: {} \n", static_cast<int>(command->Key.Data.Type));
            text += fmt::format("command.Key.Data.Id: {} \n", command->Key.Data.Id);
        }
        text += node->Controller ? fmt::format("node.Controller: {} \n", Platform::Escaped(node->Controller->ActorName))
                                 : std::string("node.Controller: NULL \n");
    } else {
        // Without a node to name, the scope says where the failure was.
        text += "Node: NULL \n";
        text += "\n scope: \n";
        text += fmt::format("scope.Key: {} {}:{} \n", static_cast<int>(scope.Key.Type), scope.Key.Entity.Index,
                            scope.Key.Entity.Version);
        text += scope.Root ? fmt::format("scope.Root.Name: {} \n", Platform::Escaped(scope.Root->Name))
                           : std::string("scope.Root: NULL \n");
    }
    return text;
}

} // namespace

void ActorSystem::RaiseAnimationFinishEvents(ActorScope& scope)
{
    // Set by the handler below, so a scope that failed once is passed over here and its error is
    // not logged again every frame. The flag concerns this step alone: timers and routed events
    // are delivered without looking at it.
    if (scope.Bad)
        return;
    // Declared outside the try block so that the handler can tell which node was being visited
    // when the error came.
    const ActorNode* visiting = nullptr;
    try {
        scope.VisitNodes([&](ActorNode& node) {
            visiting = &node;
            auto* state = m_world.TryGet<ModelActorAnimationStateComponent>(node.Actor);
            // FinishReported makes a finish count once. With ClipFinished 1 and FinishReported 0
            // the event is raised and FinishReported becomes 1; the next update sees 1 and 1 and
            // returns here, until FinishReported is 0 again.
            if (!state || state->ClipFinished == 0 || state->FinishReported != 0)
                return false;
            state->FinishReported = 1;
            // The event names the clip recorded in the animation state, whereas the stop below is
            // given the clip and key data of the actor's current command. The two components are
            // read separately, and without a command only the event is raised.
            node.PendingEvents.push_back({.Type = Type::AnimationFinish, .ClipId = state->PreviousClipId});
            const auto* command = m_world.TryGet<ModelActorAnimationCommandComponent>(node.Actor);
            if (command && node.Controller)
                node.Controller->StopAnimation(scope, node, command->ClipId, command->Key.Data);
            return false;
        });
    } catch (const std::exception& error) {
        // The node's account first, then the failure itself, as the walk over the scopes meets it.
        Platform::Log::Error("{}",
                             Platform::Log::Lines{DescribeAnimationFinishFailure(error, visiting, scope, m_world)});
        Platform::Log::Error("{}", error.what());
        scope.Bad = true;
    }
}

void ActorSystem::ProcessTimerEvents()
{
    m_world.Each([&](Entity fired, const ActorTimerEventComponent& timer) {
        ActorScope* scope = FindScope(timer.Scope);
        const auto deliver = [&](ActorScope& candidate) {
            return candidate.VisitNodes([&](ActorNode& node) {
                // A timer belongs to one actor, so only the node with that actor gets the event,
                // unlike routed events, which go to every node of a scope. Returning true ends the
                // search.
                if (node.Actor != timer.Actor)
                    return false;
                node.PendingEvents.push_back({.Type = Type::OnTimer, .TimerId = timer.Id});
                return true;
            });
        };
        if (scope) {
            // When the key finds a scope, only that scope is searched. A key that names a scope
            // already gone reaches nobody, and the timer event is dropped.
            deliver(*scope);
        } else if (timer.Scope.Type == ActorScopeKeyType::None) {
            // A scope kept under no key: its timers carry the null key.
            for (const auto& unkeyed : m_unkeyedScopes) {
                if (deliver(*unkeyed))
                    break;
            }
        }
        // Destroyed through the command buffer, which is played after the system, so the entities
        // do not change while Each walks them. This happens whether or not a node was found, so a
        // timer event is not delivered twice.
        m_buffer.Destroy(fired);
    });
}

void ActorSystem::ProcessActorEvents()
{
    // Controllers may queue further events while these are routed; those wait for the next update. Both lists keep
    // their storage from frame to frame.
    m_routing.swap(m_actorEvents);
    // Counts the events taken, including the one being routed. If the third of five throws, routed
    // is already 3, so the fourth and fifth go back to the front of m_actorEvents and the third is
    // dropped.
    std::size_t routed = 0;
    // A controller's error ends the update. The event that failed is dropped and those after it wait for the next
    // update, ahead of any queued since: none is routed twice, and the failure is not met again in every update.
    // Not from a destructor: keeping them may need memory, and memory gone must leave the update as it is.
    try {
        while (routed < m_routing.size()) {
            // The reference stays valid during routing because controllers queue into
            // m_actorEvents, which is a different vector since the swap.
            const ActorEvent& e = m_routing[routed++];
            RouteActorEvent(e);
        }
    } catch (...) {
        const auto unrouted = m_routing.begin() + static_cast<std::ptrdiff_t>(routed);
        m_actorEvents.insert(m_actorEvents.begin(), unrouted, m_routing.end());
        m_routing.clear();
        throw;
    }
    m_routing.clear();
}

// An ActionCreate event goes by effect id straight to the action controllers and looks up no scope
// here. Any other event finds the scope of its source entity, which three event types may open,
// then gets the handling special to its type, then goes to the controllers that create actors on
// that type, and last to every node in the scope. Creating before dispatching lets nodes made by
// an event receive that same event.
void ActorSystem::RouteActorEvent(const ActorEvent& e)
{
    if (e.Type == Type::ActionCreate) {
        const auto controllers = m_actionActorControllers.find(e.EffectId);
        if (controllers == m_actionActorControllers.end())
            return;
        // A copy: handling may register nothing, but the list must not be walked while it could change.
        const std::vector<ActionActorController*> list = controllers->second;
        for (ActionActorController* controller : list)
            controller->HandleActorEvent(e);
        return;
    }

    const bool presentation =
        e.Type == Type::CreateActorForPresentationEntity || e.Type == Type::DestroyActorForPresentationEntity;
    const ActorScopeKey key = presentation ? ActorScopeKey::FromPresentationEntity(e.SourceEntity)
                                           : ActorScopeKey::FromSimulationEntity(e.SourceEntity);
    ActorScope* scope = FindScope(key);

    switch (e.Type) {
    case Type::UnitSpawn:
        // An existing scope is used again, and its present root, if any, is handed to CreateActor.
        if (!scope)
            scope = &AddScope(key, std::make_unique<ActorScope>(ActorScopeSource::FromUnit(e.SourceEntity)));
        // Without a controller for the unit type the scope still stands, so model actors created
        // on UnitSpawn can fill it below. If none does, it is removed as empty at the end of the
        // update.
        if (BaseActorController* controller = FindUnitActorController(e.SourceUnit.TypeId()))
            controller->CreateActor(*scope, scope->Root.get(), e, {}, {}, nullptr, false);
        else
            Platform::Log::Warning("Unit type {} doesn't have an actor.", e.SourceUnit.TypeId());
        break;
    case Type::PersistentEffectOn:
        // Only the scope is opened here; its actors come from the controllers registered for this
        // event type further down.
        if (!scope)
            scope = &AddScope(key, std::make_unique<ActorScope>(ActorScopeSource::FromUnit(e.SourceEntity)));
        break;
    case Type::CreateActorForPresentationEntity:
        // The scope is opened first and the actor made in the second switch. An unknown actor id
        // leaves the scope without that actor.
        if (!scope)
            scope =
                &AddScope(key, std::make_unique<ActorScope>(ActorScopeSource::FromPresentationEntity(e.SourceEntity)));
        break;
    default:
        break;
    }
    // Events that do not open a scope are dropped silently when their entity has none, for
    // instance a walk event for a unit without actors.
    if (!scope)
        return;

    switch (e.Type) {
    case Type::UnitMorph:
        // When the target type has no controller, the unit keeps the actor it had.
        if (BaseActorController* controller = FindUnitActorController(e.MorphTargetUnitType)) {
            // The old root is taken out first, so that the new actor is created in a scope without
            // a root and with no parent.
            std::unique_ptr<ActorNode> oldRoot = std::move(scope->Root);
            controller->CreateActor(*scope, nullptr, e, {}, {}, nullptr, false);
            if (oldRoot) {
                // The old actor is not deleted on the spot. It becomes an orphan with ActorDestroy
                // pending, so its controller can still answer that. The destroy event is added
                // before the move, which leaves oldRoot null, and it stands ahead of the UnitMorph
                // event that the dispatch below also gives to orphans.
                oldRoot->PendingEvents.push_back({.Type = Type::ActorDestroy});
                scope->AddOrphan(std::move(oldRoot));
            }
        }
        break;
    case Type::CreateActorForPresentationEntity:
        if (BaseActorController* controller = FindControllerById(e.ActorId))
            controller->CreateActor(*scope, scope->Root.get(), e, {}, {}, nullptr, false);
        break;
    case Type::DestroyActorForPresentationEntity:
        // Destruction is only requested here; the root's controller meets it when the scope is
        // processed later in this update.
        if (scope->Root)
            scope->Root->PendingEvents.push_back({.Type = Type::ActorDestroy});
        break;
    case Type::CompiledActorAction: {
        // The name sits in a fixed array and ends at its first zero character, so "Head" gives a
        // view of length 4. The view points into the event and must not outlive it.
        const std::string_view name(e.TargetActorName.data(),
                                    std::ranges::find(e.TargetActorName, '\0') - e.TargetActorName.begin());
        std::int32_t siteIndex = 0;
        // An empty name, or one that no host site in the scope matches, falls back to the root.
        // The site index is required by the call but not used afterwards.
        ActorNode* target = name.empty() ? nullptr : scope->FindHostSite(name, siteIndex);
        if (!target)
            target = scope->Root.get();
        if (target)
            target->PendingEvents.push_back(e);
        // Returns instead of breaking because a compiled action is meant for one node; going on
        // would give it to every node in the scope.
        return;
    }
    default:
        break;
    }

    if (const auto creators = m_autoCreateModelActorControllers.find(e.Type);
        creators != m_autoCreateModelActorControllers.end()) {
        for (BaseActorController* controller : creators->second)
            controller->ProcessCreateEvent(*scope, e);
    }
    DispatchEventToActorScope(e, *scope);
}

// Works through the scope until one full pass, root tree and then orphans, reports nothing. A
// result of true means the walk has to start again, as the tree may have changed under it. With
// orphans A and B, true from B leads back to the root, then A, then B. Controllers must therefore
// return false in the end, or the update does not finish.
void ActorSystem::ProcessAllEvents(ActorScope& scope)
{
    for (;;) {
        // The root is read afresh on every turn, since a controller may have replaced or removed
        // it.
        while (scope.Root && ProcessAllEventsInActorTree(scope, *scope.Root)) {
        }
        bool restarted = false;
        for (std::size_t i = 0; i < scope.Orphans.size(); ++i) {
            if (ProcessAllEventsInActorTree(scope, *scope.Orphans[i])) {
                restarted = true;
                // The orphan list may have changed, so the index is given up and the outer loop
                // begins again.
                break;
            }
        }
        if (!restarted)
            return;
    }
}

bool ActorSystem::ProcessAllEventsInActorTree(ActorScope& scope, ActorNode& node)
{
    // The node comes before its children. On true, every level returns at once without touching
    // the node or its child list again, since either may have changed. A node without a controller
    // keeps its pending events, but its children are still visited.
    if (node.Controller && node.Controller->ProcessPendingEvents(scope, node))
        return true;
    for (std::size_t i = 0; i < node.Children.size(); ++i) {
        if (ProcessAllEventsInActorTree(scope, *node.Children[i]))
            return true;
    }
    return false;
}

// Services

ActorSystem::ResolvedResource ActorSystem::GetAnimationTypeId(const Data::ActorResource& resource,
                                                              std::string_view actorName) const
{
    using Data::ActorResourceType;
    const ActorResourceType type = resource.ResourceType;
    std::string_view kind;
    // Here -1 stands for not found, and it remains when the matching manager is not connected, so
    // that case ends in the error text too.
    std::int32_t id = -1;
    switch (type) {
    case ActorResourceType::GpuAnimation:
        kind = "Gpu resource ";
        break;
    case ActorResourceType::BeamAnimation:
        kind = "Beam resource ";
        break;
    case ActorResourceType::ParticleAnimation:
        kind = "Particle resource ";
        break;
    case ActorResourceType::Sound:
        kind = "Sound resource ";
        break;
    case ActorResourceType::PropModel:
        kind = "Prop model resource ";
        break;
    case ActorResourceType::Sprite:
        kind = "Sprite resource ";
        break;
    default:
        // Other resource types give an empty result without an error, so a caller that looks only
        // at Error sees no failure.
        return {};
    }
    if (type == ActorResourceType::Sound) {
        if (m_ports.Renderers.Sound)
            id = m_ports.Renderers.Sound->GetSoundId(resource.Name).value_or(-1);
    } else if (const IAnimationManager* manager = m_ports.Renderers.ManagerOf(type)) {
        id = manager->GetAnimationTypeId(resource.Name);
    }
    if (id != -1)
        return {type, id, {}};
    // For a sound "Boom" in actor "Tank" the text becomes "Sound resource Boom could not be found
    // (used in actor Tank)."
    std::string error = std::string(kind) + (resource.Name.empty() ? "[None]" : resource.Name);
    // Tells two causes apart: a resource that the load dependency analysis did not list, and one
    // that was listed but that no manager knows.
    if (m_sim.Data.NotUsed(resource))
        error += fmt::format(" used in actor {} is missing from load dependency analyze.", actorName);
    else
        error += fmt::format(" could not be found (used in actor {}).", actorName);
    // The id is 0 on failure and not -1, so success must be judged by the type or the error text,
    // not by the id.
    return {ActorResourceType::None, 0, std::move(error)};
}

bool ActorSystem::GetAttachmentId(std::int32_t animationId, std::string_view attachment, std::int32_t& id) const
{
    // The output is written on failure as well: id is then -1, also when there is no GPU animation
    // manager.
    id = m_ports.Renderers.GpuAnimation ? m_ports.Renderers.GpuAnimation->GetAttachmentId(animationId, attachment) : -1;
    return id != -1;
}

SiteOperation ActorSystem::GetSiteOperation(std::string_view name) const
{
    if (name.empty())
        return {};
    // Looked up in the actor data and not among the controllers, because LoadActorData makes none
    // for site operations.
    const Data::ActorInfo* info = m_sim.Data.ActorData.TryGet(name);
    return info ? SiteOperation::FromDefinition(info->SiteOperation) : SiteOperation{};
}

} // namespace ZEVO::Engine::Presentation
