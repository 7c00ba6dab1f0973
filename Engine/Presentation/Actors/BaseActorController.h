#pragma once

#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Presentation/Actors/ActorNode.h"

#include <span>
#include <string>
#include <vector>

namespace ZEVO::Engine::Presentation {

class ActorSystem;

/// The run time of one unit or model actor definition: its create terms, the matching of its action terms against the
/// events that its nodes receive, and the actions themselves. The model controllers derive from it and add the model.
/// Everything runs on the main thread, inside the actor system's update.
class BaseActorController {
public:
    /// Carried through the handling of one event.
    struct ActionContext {
        /// Timer-creating actions run so far for the event.
        std::int32_t NewTimerCount = 0;
    };

    /// `data` belongs to the game data and outlives the controller.
    BaseActorController(ActorSystem& system, const Data::ActorInfo& data);
    virtual ~BaseActorController();
    BaseActorController(const BaseActorController&) = delete;
    BaseActorController& operator=(const BaseActorController&) = delete;

    // What a derived controller does. Only `CreateActor` must be given.

    /// Creates one actor of this definition: its entity and its node, under `parent` or, with no parent, as the
    /// scope's root. `siteOperations` null means the definition's own. Returns the node, or null if none was made.
    virtual ActorNode* CreateActor(ActorScope& scope, ActorNode* parent, const ActorEvent& actorEvent,
                                   std::span<const std::string> aliases, std::string_view site,
                                   const std::vector<std::string>* siteOperations, bool detached) = 0;
    /// The controller's own reaction, before the terms. True stops the node's queue, as when the node was destroyed.
    virtual bool OnEvent(ActorScope& scope, ActorNode& node, const ActorEvent& e);
    virtual void StopAnimation(ActorScope& scope, ActorNode& node, std::int32_t clip, AnimationClipKeyData key);
    virtual void PlayAnimation(ActorScope& scope, ActorNode& node, std::int32_t clip, AnimationClipKeyData key,
                               FP speedMultiplier, FP animationDuration, bool useRealTimer);
    virtual void PauseAnimation(ActorScope& scope, ActorNode& node, std::int32_t clip, AnimationClipKeyData key);
    virtual void ResumeAnimation(ActorScope& scope, ActorNode& node, std::int32_t clip, AnimationClipKeyData key);
    virtual void SetWalkAnimation(ActorNode& node, std::int32_t clip);
    virtual void SetIdleAnimation(ActorNode& node, std::int32_t clip);

    // The event machinery.

    /// Adds this controller to the set of every event type that one of its create terms answers.
    void RegisterCreateTerms(std::map<ActorEventType, std::vector<BaseActorController*>>& controllersByType);
    /// Lets the create terms that match the event create their actors in the scope, before the event reaches the
    /// scope's nodes.
    void ProcessCreateEvent(ActorScope& scope, const ActorEvent& actorEvent);
    /// Handles the node's queue, oldest first. True when it stopped early (the node was destroyed); the remaining
    /// events stay queued.
    bool ProcessPendingEvents(ActorScope& scope, ActorNode& node);
    /// True when the node is gone or the derived controller asked to stop.
    bool ProcessEvent(ActorScope& scope, ActorNode& node, const ActorEvent& e);
    /// Whether the term answers the event on that node (null in the create phase). A match also stores the event's clip
    /// key and animation values, which the animation actions that follow it use, and updates the node's action target.
    bool MatchActionTerm(ActorScope& scope, ActorNode* node, const Data::ActorActionTerm& term, const ActorEvent& e);
    /// True at the first action that destroyed the node.
    bool RunActions(ActorScope& scope, ActorNode& node, const ActorEvent& e,
                    Native::NativeMessageListView<Views::ActorAction> actions, ActionContext& context);
    bool RunAction(ActorScope& scope, ActorNode& node, const ActorEvent& e, Views::ActorAction action,
                   ActionContext& context);
    /// Unlinks the node, orphans its children, tells its beams, and marks its actor for removal.
    void Destroy(ActorScope& scope, ActorNode& node);
    /// Creates an actor of another definition under `current`; logs an error for an unknown name.
    void CreateActorWithName(ActorScope& scope, ActorNode& current, const ActorEvent& actorEvent, std::string_view name,
                             std::span<const std::string> aliases, std::string_view site,
                             const std::vector<std::string>* siteOperations);
    /// Queues the event on the first node of that name (node names only), root tree first. Whether one got it.
    bool SendMessageToActorScope(ActorScope& scope, std::string_view target, const ActorEvent& actorEvent);
    bool SendMessageToActorTree(ActorNode& current, std::string_view target, const ActorEvent& actorEvent);
    /// The host-site index of a new actor under `parent`: the named site in the parent's tree or else anywhere in the
    /// scope, then the definition's own host site in the scope; 0 without a parent or a site found.
    std::int32_t GetSiteIndex(ActorScope& scope, ActorNode* parent, std::string_view siteName) const;
    /// Both bounds included, drawn from the actor system's generator.
    std::int32_t RandomInt(std::int32_t minValue, std::int32_t maxValue);

    ActorSystem& System;
    std::string ActorName;
    /// The definition's terms, shared with the game data.
    const std::vector<Data::ActorActionTerm>& ActionItems;
    /// Those that create an actor of this definition.
    std::vector<const Data::ActorActionTerm*> CreateItems;

protected:
    const Data::ActorInfo& m_data;

private:
    // Overwritten by every match, whichever node it was for; read by the animation actions.
    AnimationClipKeyData m_lastMatchedAnimationClipKey;
    FP m_lastMatchedEventAnimationSpeedMultiplierFactor;
    FP m_lastMatchedEventAnimationDuration;
};

} // namespace ZEVO::Engine::Presentation
