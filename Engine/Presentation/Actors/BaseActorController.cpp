// Decides how a definition answers an event: its create terms, whether an action term matches (`MatchActionTerm`,
// `MatchesDetails`) and its conditions hold, and what each action kind does (`RunAction`). An attack's animation is
// decided by the simulation (`WeaponSystem::StartWeapon`); here the weapon is only its clip key.

#include "Engine/Presentation/Actors/BaseActorController.h"

#include "Engine/Common/Build.h"
#include "Engine/Presentation/Actors/ActorActions.h"
#include "Engine/Presentation/Actors/ActorSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using Case = Views::ActorAction::OneofActorActionOneofCase;
using Type = ActorEventType;

namespace {

// Turns events into actions along two paths. In the create phase `ProcessCreateEvent` tries the
// create terms without a node, as the actor doesn't exist yet; later `ProcessPendingEvents`
// empties a node's queue through `ProcessEvent`, which tries the action terms. Both rely on
// `MatchActionTerm`, which stores clip key and animation values in the controller, so the actions
// of a term must run before another event is matched. A create without a target belongs to the
// first path and is skipped by the second. When `RunAction` returns true the node was destroyed,
// and the callers stop working on it.
bool IsTargetlessCreate(Views::ActorAction action)
{
    return action.OneofActorActionCase() == Case::Create && Data::TargetActor(action).Empty();
}

/// A list of site operations, or null for an empty one: then the definition's own apply.
std::optional<std::vector<std::string>> SiteOperationsOrNone(Native::NativeStringListView list)
{
    if (list.Empty())
        return std::nullopt;
    return ActorActions::ToStrings(list);
}

// The conditions are joined by "and", and the first zero ends the test: with values 1, 0, 1 the
// third is not evaluated. An empty list holds.
bool ConditionsHold(const ActorNode& node, const Data::ActorActionTerm& term, const ActorEventContext& context)
{
    for (const auto condition : term.Proto.Conditions()) {
        if (node.GetValue(condition, context) == FP(0))
            return false;
    }
    return true;
}

} // namespace

// `CreateItems` points at elements of `ActionItems`, so that list must not grow, shrink or be
// reordered while the controller lives. A term with several targetless creates is entered once,
// because `ProcessCreateEvent` walks all its actions itself.
BaseActorController::BaseActorController(ActorSystem& system, const Data::ActorInfo& data)
    : System(system), ActorName(data.Name), ActionItems(data.ActionItems), m_data(data)
{
    for (const Data::ActorActionTerm& term : ActionItems) {
        const auto actions = term.Proto.Actions();
        if (std::ranges::any_of(actions, IsTargetlessCreate))
            CreateItems.push_back(&term);
    }
}

BaseActorController::~BaseActorController() = default;

// The hook for derived controllers, called before the action terms are tried. False lets the event
// go on to them; an override that returns true ends the handling of the event and of the node's
// queue.
bool BaseActorController::OnEvent(ActorScope&, ActorNode&, const ActorEvent&)
{
    return false;
}

// These defaults do nothing, so an animation action on a controller that doesn't override them has
// no effect and logs nothing.
void BaseActorController::StopAnimation(ActorScope&, ActorNode&, std::int32_t, AnimationClipKeyData) {}
void BaseActorController::PlayAnimation(ActorScope&, ActorNode&, std::int32_t, AnimationClipKeyData, FP, FP, bool) {}
void BaseActorController::PauseAnimation(ActorScope&, ActorNode&, std::int32_t, AnimationClipKeyData) {}
void BaseActorController::ResumeAnimation(ActorScope&, ActorNode&, std::int32_t, AnimationClipKeyData) {}
void BaseActorController::SetWalkAnimation(ActorNode&, std::int32_t) {}
void BaseActorController::SetIdleAnimation(ActorNode&, std::int32_t) {}

void BaseActorController::RegisterCreateTerms(
    std::map<ActorEventType, std::vector<BaseActorController*>>& controllersByType)
{
    for (const Data::ActorActionTerm* term : CreateItems) {
        auto& controllers = controllersByType[term->EventType];
        // A definition may have several create terms for one event type. `ProcessCreateEvent` goes
        // through all of them in one call, so a second entry here would make a caller that walks
        // the list create the actors twice.
        if (std::ranges::find(controllers, this) == controllers.end())
            controllers.push_back(this);
    }
}

void BaseActorController::ProcessCreateEvent(ActorScope& scope, const ActorEvent& actorEvent)
{
    for (const Data::ActorActionTerm* term : CreateItems) {
        // The null node means that terms for timers, custom events and lost beams can't match
        // here, since `MatchesDetails` needs a node for them.
        if (!MatchActionTerm(scope, nullptr, *term, actorEvent))
            continue;
        // Without a root there is nothing to evaluate the conditions on, and the first actor is created anyway.
        if (!term->Proto.Conditions().Empty() && scope.Root &&
            !ConditionsHold(*scope.Root, *term, actorEvent.EventContext))
            continue;
        for (const auto action : term->Proto.Actions()) {
            if (!IsTargetlessCreate(action))
                continue;
            const auto create = action.Create();
            const std::vector<std::string> aliases = ActorActions::ToStrings(create.Aliases());
            const auto siteOperations = SiteOperationsOrNone(create.HostSiteOperations());
            // The root is read anew for each action, so a root that an earlier create has set is
            // passed to the next one; while there is none, null is passed.
            CreateActor(scope, scope.Root.get(), actorEvent, aliases, create.HostSite().ToString(),
                        siteOperations ? &*siteOperations : nullptr, false);
        }
    }
}

bool BaseActorController::ProcessPendingEvents(ActorScope& scope, ActorNode& node)
{
    // Handling may queue further events on the node, which are handled in this walk too. An event leaves the queue
    // however its handling ends: one whose actions fail is not handled again, nor are those handled before it.
    std::size_t next = 0;
    const Platform::ScopeExit takeHandled([&] {
        node.PendingEvents.erase(node.PendingEvents.begin(),
                                 node.PendingEvents.begin() + static_cast<std::ptrdiff_t>(next));
    });
    while (next < node.PendingEvents.size()) {
        // The event is copied because its handling may add to this queue and move the elements.
        // `next` is raised first, so the event counts as taken even if handling throws. With A and
        // B queued and A adding C, the walk handles A, B, C; if B destroys the node, A and B are
        // erased and C stays unhandled.
        const ActorEvent e = node.PendingEvents[next++];
        if (ProcessEvent(scope, node, e))
            return true;
    }
    return false;
}

bool BaseActorController::ProcessEvent(ActorScope& scope, ActorNode& node, const ActorEvent& e)
{
    // Tested before `OnEvent`, so a derived controller can't intercept or delay a destroy event.
    if (e.Type == Type::ActorDestroy) {
        Destroy(scope, node);
        return true;
    }
    if (OnEvent(scope, node, e))
        return true;
    // One context serves all terms of this event, so new timers are counted across terms: two
    // matching terms that create one timer each give a count of 2.
    ActionContext context;
    if (e.Type == Type::CompiledActorAction) {
        // For this event type `ActorId` is the key of the compiled action. The action runs without
        // a term, so no conditions are checked and an animation action uses the values that the
        // controller's last match stored.
        const Views::ActorAction action = System.GetCompiledActorAction(e.ActorId);
        if (action.IsNull()) {
            Platform::Log::Warning("Actor {}: there is no compiled actor action {}.", ActorName, e.ActorId);
            return false;
        }
        return RunAction(scope, node, e, action, context);
    }
    // Each matching term runs, not just the first. Conditions are evaluated when their term is
    // reached, so they see what the actions of earlier terms have changed on the node.
    for (const Data::ActorActionTerm& term : ActionItems) {
        if (!MatchActionTerm(scope, &node, term, e))
            continue;
        if (!term.Proto.Conditions().Empty() && !ConditionsHold(node, term, e.EventContext))
            continue;
        if (RunActions(scope, node, e, term.Proto.Actions(), context))
            return true;
    }
    return false;
}

namespace {

// A term id of 0 stands for any id: a term with 0 matches event id 42, while a term with 7 matches
// 7 only.
bool MatchesId(int termId, std::int32_t eventId)
{
    return termId == 0 || termId == eventId;
}

bool MatchesDetails(const ActorNode* node, const Data::ActorActionTerm& term, const ActorEvent& e,
                    const World& presentation)
{
    switch (e.Type) {
    case Type::UnitWeaponStart:
    case Type::UnitWeaponStop:
    case Type::UnitWeaponDamagePoint:
        return MatchesId(term.WeaponRef.Id(), e.WeaponId);
    case Type::UnitAbilityStart:
    case Type::UnitAbilityStop:
    case Type::UnitAbilityTargetingOn:
    case Type::UnitAbilityTargetingOff:
    case Type::PreAbilityTargetedOn:
    case Type::PreAbilityTargetedOff:
    case Type::PreAbilityCastTargeted:
        return MatchesId(term.AbilityRef.Id(), e.AbilityId);
    case Type::UnitChildrenSelectionOn:
    case Type::UnitChildrenSelectionOff:
        return MatchesId(term.UnitRef.Id(), e.UnitTypeId);
    case Type::SelectionOn:
    case Type::SelectionOff:
        // Compared exactly, as is the clip id of `AnimationFinish`: zero is no wildcard for these
        // two.
        return term.SelectionType == e.SelectionType;
    case Type::BehaviorOn:
    case Type::BehaviorOff:
    case Type::BehaviorStackIncrease:
    case Type::BehaviorStackDecrease:
        return MatchesId(term.BehaviorRef.Id(), e.BehaviorId);
    case Type::PersistentEffectOn:
    case Type::PersistentEffectOff:
        return MatchesId(term.EffectRef.Id(), e.EffectId);
    case Type::AnimationFinish:
        return term.ClipId == e.ClipId;
    case Type::OnTimer: {
        if (!node)
            return false;
        // The event carries the timer's id, but the definition knows timers by name, so the node's
        // map translates. An id that is not in the map matches no term.
        const auto name = node->TimerIdToNames.find(e.TimerId);
        return name != node->TimerIdToNames.end() && term.Proto.ActorTerm().OnTimer().Name() == name->second;
    }
    case Type::OnCustomEvent: {
        if (!node)
            return false;
        // Here the translation runs the other way: the term's identifier is looked up among the
        // node's event ids, and one unknown to this node doesn't match.
        const auto id = node->EventIds.find(term.Proto.ActorTerm().OnCustomEvent().Identifier().ToString());
        return id != node->EventIds.end() && id->second == e.EventId;
    }
    case Type::BeamLostTarget:
    case Type::BeamLostLaunch: {
        if (!node)
            return false;
        // These events count only for a node whose model is hosted by a beam; a node without a
        // model component doesn't match.
        const auto* model = presentation.TryGet<ModelActorComponent>(node->Actor);
        return model && model->HostType == ModelActorHostType::Beam;
    }
    // Other event types carry no detail to compare, so the equal type already tested by
    // `MatchActionTerm` is enough.
    default:
        return true;
    }
}

} // namespace

// More than a test: a match stores the event's clip key (for a weapon's events, the weapon) and animation values, which
// the animation actions that `RunAction` runs after it use. An attack's animation is decided by the weapon
// (`WeaponSystem::StartWeapon`); the clip is played by the derived controller (`ModelActorController::PlayAnimation`).
bool BaseActorController::MatchActionTerm(ActorScope&, ActorNode* node, const Data::ActorActionTerm& term,
                                          const ActorEvent& e)
{
    if (term.EventType != e.Type || !MatchesDetails(node, term, e, System.PresentationWorld()))
        return false;
    // Stored before any condition is tested, and per controller rather than per node. Nodes of the
    // same definition share these values, so they are good only for the actions run straight after
    // this match.
    m_lastMatchedEventAnimationSpeedMultiplierFactor = e.AnimationSpeedMultiplierFactor;
    m_lastMatchedEventAnimationDuration = e.AnimationDuration;
    switch (e.Type) {
    case Type::UnitWeaponStart:
    case Type::UnitWeaponStop:
    case Type::UnitWeaponDamagePoint:
        m_lastMatchedAnimationClipKey = {AnimationClipKeyDataType::Weapon, e.WeaponId};
        break;
    case Type::UnitAbilityStart:
    case Type::UnitAbilityStop:
        m_lastMatchedAnimationClipKey = {AnimationClipKeyDataType::Ability, e.AbilityId};
        break;
    default:
        // Cleared for other events, so that their animation actions don't pick up the weapon or
        // ability of an earlier match.
        m_lastMatchedAnimationClipKey = {};
        break;
    }
    if (!node)
        return true;
    // The site operations that aim at the action target read it from the model.
    auto* model = System.PresentationWorld().TryGet<ModelActorComponent>(node->Actor);
    if (!model)
        return true;
    switch (e.Type) {
    case Type::UnitWeaponStart:
    case Type::UnitAbilityStart:
    case Type::OnCustomEvent:
        // A start or custom event without a target leaves the model's present target alone; only
        // the stop events below clear it.
        if (!e.ActionTarget.IsNull())
            model->ActionTarget = e.ActionTarget;
        break;
    case Type::UnitWeaponStop:
    case Type::UnitAbilityStop:
        model->ActionTarget = {};
        break;
    default:
        break;
    }
    return true;
}

bool BaseActorController::RunActions(ActorScope& scope, ActorNode& node, const ActorEvent& e,
                                     Native::NativeMessageListView<Views::ActorAction> actions, ActionContext& context)
{
    for (const auto action : actions) {
        if (RunAction(scope, node, e, action, context))
            return true;
    }
    return false;
}

bool BaseActorController::RunAction(ActorScope& scope, ActorNode& node, const ActorEvent& e, Views::ActorAction action,
                                    ActionContext& context)
{
    namespace Do = ActorActions;
    // The event's factor and the action's factor are both additions to 1 and are then multiplied:
    // 0.5 and 0.5 give 1.5 * 1.5 = 2.25, and 0 and 0 give the normal speed 1.
    const auto speedOf = [&](double additive) {
        return (m_lastMatchedEventAnimationSpeedMultiplierFactor + FP(1)) * (FP::FromDouble(additive) + FP(1));
    };
    switch (action.OneofActorActionCase()) {
    case Case::PlayAnimation: {
        const auto play = action.PlayAnimation();
        PlayAnimation(scope, node, Data::AnimationClip(action), m_lastMatchedAnimationClipKey,
                      speedOf(play.SpeedAdditiveFactor()), m_lastMatchedEventAnimationDuration, play.UseRealTimer());
        break;
    }
    case Case::PlayAnimationWithDuration: {
        const auto play = action.PlayAnimationWithDuration();
        // The speed is worked out as for `PlayAnimation`, but the duration comes from the action,
        // not from the matched event.
        PlayAnimation(scope, node, Data::AnimationClip(action), m_lastMatchedAnimationClipKey,
                      speedOf(play.SpeedAdditiveFactor()), Data::AnimationDuration(action), play.UseRealTimer());
        break;
    }
    case Case::StopAnimation:
        StopAnimation(scope, node, Data::AnimationClip(action), m_lastMatchedAnimationClipKey);
        break;
    case Case::PauseAnimation:
        PauseAnimation(scope, node, Data::AnimationClip(action), m_lastMatchedAnimationClipKey);
        break;
    case Case::ResumeAnimation:
        ResumeAnimation(scope, node, Data::AnimationClip(action), m_lastMatchedAnimationClipKey);
        break;
    case Case::SetWalkAnimation:
        SetWalkAnimation(node, Data::AnimationClip(action));
        break;
    case Case::SetIdleAnimation:
        SetIdleAnimation(node, Data::AnimationClip(action));
        break;
    case Case::Create: {
        const Native::NativeStringView target = Data::TargetActor(action);
        if (target.Empty())
            break; // Create terms act in the create phase.
        const auto create = action.Create();
        const auto siteOperations = SiteOperationsOrNone(create.HostSiteOperations());
        // The target is the name of the definition to create, whereas for `Destroy` below it is
        // the name of an existing node.
        CreateActorWithName(scope, node, e, target.ToString(), Do::ToStrings(create.Aliases()),
                            create.HostSite().ToString(), siteOperations ? &*siteOperations : nullptr);
        break;
    }
    case Case::Destroy: {
        const Native::NativeStringView target = Data::TargetActor(action);
        // Without a target the node goes at once, and true skips its remaining actions, terms and
        // queued events. With a target only an event is queued: the named actor goes when its own
        // queue is handled. If the name is this node's own, the current actions still finish
        // first. A name found nowhere is passed over silently.
        if (target.Empty()) {
            Destroy(scope, node);
            return true;
        }
        SendMessageToActorScope(scope, target.ToString(), ActorEvent{.Type = Type::ActorDestroy});
        break;
    }
    case Case::Log:
        if (Build::OutputDebugLog) {
            const std::string clock =
                System.Sim().Input ? System.Sim().Input->Clock().FormatScaledGameTimeForLog() : std::string();
            const std::string text = fmt::format("{} Actor {}: {}", clock, ActorName, Data::Message(action).ToString());
            switch (static_cast<int>(action.Log().Type())) {
            case 0:
                Platform::Log::Info("{}", text);
                break;
            case 1:
                Platform::Log::Warning("{}", text);
                break;
            default:
                Platform::Log::Error("{}", text);
                break;
            }
        }
        break;
    case Case::CreateTimer:
        // The increment stands first so that each new timer is counted whatever the event. One new
        // timer per `OnTimer` event merely replaces the one that fired; with two each time, the
        // number can go 1, 2, 4, 8.
        if (++context.NewTimerCount > 1 && e.Type == Type::OnTimer)
            Platform::Log::Warning("One OnTimer event on {} has created {} new timers! This may lead to exponentially "
                                   "increasing number of timers in the system.",
                                   node.Name, context.NewTimerCount);
        Do::CreateTimer(*this, scope, node, action.CreateTimer());
        break;
    case Case::RemoveTimer:
        Do::RemoveTimer(*this, node, action.RemoveTimer());
        break;
    case Case::SetSiteOperations:
        Do::SetSiteOperations(*this, scope, node, e, action.SetSiteOperations());
        break;
    case Case::CreateAliases:
        Do::CreateAliases(node, action.CreateAliases());
        break;
    case Case::SetVariable:
        Do::SetVariable(node, action.SetVariable());
        break;
    case Case::SendCustomEvent:
        Do::SendCustomEvent(scope, node, e, action.SendCustomEvent());
        break;
    case Case::BroadcastCustomEvent:
        Do::BroadcastCustomEvent(scope, e, action.BroadcastCustomEvent());
        break;
    case Case::SetTintColor:
        Do::SetTintColor(*this, scope, node, action.SetTintColor());
        break;
    case Case::ClearTintColor:
        Do::ClearTintColor(*this, scope, node, action.ClearTintColor());
        break;
    case Case::SetMeshEffect: {
        const auto effect = action.SetMeshEffect();
        Do::SetMeshEffect(*this, scope, node, effect.Actor().ToString(), effect.Effect().ToString());
        break;
    }
    case Case::ApplyMeshEffect:
        Do::ApplyMeshEffect(*this, scope, node, action.ApplyMeshEffect());
        break;
    case Case::RemoveMeshEffect:
        Do::RemoveMeshEffect(*this, scope, node, action.RemoveMeshEffect());
        break;
    case Case::PlayMusic:
        Do::PlayMusic(*this, action.PlayMusic());
        break;
    case Case::StopMusic:
        Do::StopMusic(*this, action.StopMusic());
        break;
    case Case::PlaySound:
        Do::PlaySound(*this, action.PlaySound());
        break;
    case Case::ShakeCamera:
        Do::ShakeCamera(*this, action.ShakeCamera());
        break;
    case Case::SetVisibility:
        Do::SetVisibility(*this, scope, node, action.SetVisibility());
        break;
    case Case::SetModelScale:
        Do::SetModelScale(*this, scope, node, e, action.SetModelScale());
        break;
    case Case::SetScaleMultiplier:
        Do::SetScaleMultiplier(*this, scope, node, action.SetScaleMultiplier());
        break;
    case Case::SetShadow:
        Do::SetShadow(*this, scope, node, action.SetShadow());
        break;
    case Case::SetTeamColor:
        Do::SetTeamColor(*this, scope, node, action.SetTeamColor());
        break;
    case Case::SetShadowHeight:
        Do::SetShadowHeight(*this, scope, node, action.SetShadowHeight());
        break;
    case Case::SetOutline:
        Do::SetOutlineDisplay(*this, scope, node, action.SetOutline());
        break;
    case Case::ClearOutline:
        Do::ClearOutlineDisplay(*this, scope, node, action.ClearOutline());
        break;
    case Case::SetDynamicAoeParams:
        Do::SetDynamicAoeParams(*this, scope, node, e, action.SetDynamicAoeParams());
        break;
    case Case::SetParticleProperties:
        Do::SetParticleStartParams(*this, scope, node, e, action.SetParticleProperties());
        break;
    case Case::SetModel:
        Do::SetModel(*this, node.Actor, action.SetModel());
        break;
    case Case::SetSpriteFlip: // Sprites take their flip from the definition.
    default:
        break;
    }
    return false;
}

void BaseActorController::Destroy(ActorScope& scope, ActorNode& node)
{
    // Children outlive their parent. They are moved to the orphans before the node is retired,
    // because they would otherwise go with it, and the queued `ActorOrphan` event lets their own
    // terms react.
    for (auto& child : node.Children) {
        child->Parent = nullptr;
        child->PendingEvents.push_back(ActorEvent{.Type = Type::ActorOrphan});
        scope.Orphans.push_back(std::move(child));
    }
    node.Children.clear();
    // The node stays alive to the end of the update: its caller is still handling its queue.
    scope.Retire(scope.Unlink(node));
    System.ForgetBeamsOf(node);
    // The entity is only marked here. `ActorCleanupSystem` destroys it in its own update, after
    // releasing the animator or sound, which still needs the components.
    if (auto* actor = System.PresentationWorld().TryGet<ActorComponent>(node.Actor))
        actor->RemoveState = ActorRemoveState::Remove;
}

void BaseActorController::CreateActorWithName(ActorScope& scope, ActorNode& current, const ActorEvent& actorEvent,
                                              std::string_view name, std::span<const std::string> aliases,
                                              std::string_view site, const std::vector<std::string>* siteOperations)
{
    BaseActorController* controller = System.FindControllerByName(name);
    if (!controller) {
        Platform::Log::Error("{}: Cannot find actor type {} when trying to create it.", ActorName, name);
        return;
    }
    // The creation runs on the controller of the named definition, so that definition's data
    // apply, not those of this one. An unknown name has already returned above after logging, and
    // the caller goes on with its next action.
    controller->CreateActor(scope, &current, actorEvent, aliases, site, siteOperations, false);
}

bool BaseActorController::SendMessageToActorScope(ActorScope& scope, std::string_view target,
                                                  const ActorEvent& actorEvent)
{
    // The root's tree is searched first, then the orphans in their order, and the first tree that
    // takes the event ends the search. With a node of the same name under the root and among the
    // orphans, the orphan gets nothing. False means that no tree took it.
    if (scope.Root && SendMessageToActorTree(*scope.Root, target, actorEvent))
        return true;
    for (std::size_t i = 0; i < scope.Orphans.size(); ++i) {
        if (SendMessageToActorTree(*scope.Orphans[i], target, actorEvent))
            return true;
    }
    return false;
}

bool BaseActorController::SendMessageToActorTree(ActorNode& current, std::string_view target,
                                                 const ActorEvent& actorEvent)
{
    auto deliver = [&](ActorNode& node) {
        // Only the node's `Name` is compared, in full. The event is queued, not handled here, so a
        // sender can address a node whose queue is being walked, itself included.
        if (node.Name != target)
            return false;
        node.PendingEvents.push_back(actorEvent);
        return true;
    };
    return VisitTree(current, deliver);
}

std::int32_t BaseActorController::GetSiteIndex(ActorScope& scope, ActorNode* parent, std::string_view siteName) const
{
    // An actor without a parent gets site 0, even if a site was named.
    if (!parent)
        return 0;
    std::int32_t index = 0;
    // A named site is sought in the parent's tree, then in the whole scope. If it is found in
    // neither, the definition's own site is tried as if none had been named: with no name given
    // and the definition's site at index 3 in the scope, the result is 3.
    if (!siteName.empty() && (parent->FindHostSiteInTree(siteName, index) || scope.FindHostSite(siteName, index)))
        return index;
    if (!m_data.HostSite.empty() && scope.FindHostSite(m_data.HostSite, index))
        return index;
    // Returns a literal 0 rather than `index`, so the result doesn't depend on what a failed
    // search left there.
    return 0;
}

std::int32_t BaseActorController::RandomInt(std::int32_t minValue, std::int32_t maxValue)
{
    // The generator belongs to the actor system and is shared by the controllers that use it, so
    // each draw here shifts the numbers that later callers get.
    return System.Random.Next(minValue, maxValue);
}

} // namespace ZEVO::Engine::Presentation
