#pragma once

// The controller of unit and model actor definitions: what a model actor shows and how its clips play
// (ModelActorController.cpp).

#include "Engine/Presentation/Actors/ActorSystem.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"

#include <map>
#include <memory>
#include <optional>

namespace ZEVO::Engine::Presentation {

class InterpolationSystem;
class ModelActorAnimationSystem;

/// An element of a unit's twin in the presentation world: one actor of the unit's body, for picking.
struct UnitActorBufferElement {
    Entity Actor;
};

/// The controller of one model actor definition. It creates the definition's actors, each an entity with the model
/// components and a node in an actor scope, chooses the resource of every new actor, and turns the animation requests
/// of its terms into the animation command that the model animation system carries out.
class ModelActorController : public BaseActorController {
public:
    /// Edits an animation command in place.
    using CommandSetter = void (*)(ModelActorAnimationCommandComponent& command);

    /// The systems may be null, in a test without them: units then keep no body list, and walk and idle clips reach
    /// no manager. Both must outlive the controller. Draws from the actor system's generator when the definition has
    /// additional resources.
    ModelActorController(ActorSystem& system, const Data::ActorInfo& data, const InterpolationSystem* interpolation,
                         ModelActorAnimationSystem* animation);

    ActorNode* CreateActor(ActorScope& scope, ActorNode* parent, const ActorEvent& actorEvent,
                           std::span<const std::string> aliases, std::string_view site,
                           const std::vector<std::string>* siteOperations, bool detached) override;
    /// Consumes no event.
    bool OnEvent(ActorScope& scope, ActorNode& node, const ActorEvent& e) override;
    /// Returns the node to its base-state clip, if the clip and key are the running ones.
    void StopAnimation(ActorScope& scope, ActorNode& node, std::int32_t clip, AnimationClipKeyData key) override;
    /// A duration other than 0 stretches the clip of a baked model to last that long.
    void PlayAnimation(ActorScope& scope, ActorNode& node, std::int32_t clip, AnimationClipKeyData key,
                       FP speedMultiplier, FP animationDuration, bool useRealTimer) override;
    void PauseAnimation(ActorScope& scope, ActorNode& node, std::int32_t clip, AnimationClipKeyData key) override;
    void ResumeAnimation(ActorScope& scope, ActorNode& node, std::int32_t clip, AnimationClipKeyData key) override;
    void SetWalkAnimation(ActorNode& node, std::int32_t clip) override;
    void SetIdleAnimation(ActorNode& node, std::int32_t clip) override;

    /// The node's walk clip in the Walk state, else its idle clip.
    static std::int32_t BaseStateToClip(const ActorNode& node, ModelActorBaseState state);
    /// Shows the base-state clip, unless an explicit clip runs.
    void ResetAnimationCommand(ActorNode& node);
    /// Rewrites the current command, without restarting it, with `setter` applied.
    void PauseOrResumeAnimation(ActorNode& node, CommandSetter setter);
    /// Chooses the resource for the next actor, and binds it when it changed.
    void NextResource();
    /// The next resource of the shuffled cycle.
    const Data::ActorResource* NextResource(FRandom& random);
    void CreateResourceIndices(FRandom& random);
    void ShuffleResourceIndices(FRandom& random);

    static Platform::Vec3 FromSelectionScale(Views::UnitActor::Types::SelectionScale scale);

    const Data::ActorInfo& Data;
    /// The definition's host sites and the attachment points of the bound baked model.
    Platform::OrderedMap<std::string, Data::HostSite> HostSites;
    Data::ActorResourceType ResourceType{};
    std::int32_t AnimationId = 0;
    /// Logged once, by the next `CreateActor`.
    std::string ResourceError;
    const Data::ActorResource* Resource = nullptr;
    const Data::ActorResource* LastResource = nullptr;
    Platform::Vec3 BoundOffset{};
    float BoundRadius = 0;
    Presentation::SelectionShape SelectionShape{};
    Platform::Vec3 SelectionScale{};

protected:
    ModelActorAnimationCommandComponent& Command(ActorNode& node) const;
    ModelActorAnimationCommandComponent BaseStateCommand(const ActorNode& node) const;

    const InterpolationSystem* m_interpolation;
    ModelActorAnimationSystem* m_animation;

private:
    Entity CreateEntity() const;
    void Rebind();

    /// Clip id to its length in seconds, for the level's life.
    std::map<std::int32_t, float> m_clipDurations;
    std::vector<std::int32_t> m_resourceIndices;
    std::int32_t m_currentResourceIndex = 0;
    /// In editor mode, what a resource of type None shows.
    std::unique_ptr<Data::ActorResource> m_placeholder;
};

/// The controller of a unit actor definition: the actor also stands, walks and goes with its unit.
class UnitActorController final : public ModelActorController {
public:
    using ModelActorController::ModelActorController;

    /// True when the event removed the actor.
    bool OnEvent(ActorScope& scope, ActorNode& node, const ActorEvent& e) override;
};

/// The makers of both kinds of controller for the actor system's ports. Either system may be null; both must outlive
/// the actor system.
ActorControllerMakers ModelActorControllerMakers(const InterpolationSystem* interpolation,
                                                 ModelActorAnimationSystem* animation);

} // namespace ZEVO::Engine::Presentation
