#pragma once

#include "Engine/Common/Blittable.h"
#include "Engine/Common/FQuaternion.h"
#include "Engine/Common/FRandom.h"
#include "Engine/Data/Actors/Sites.h"
#include "Engine/Definitions/actor_action.view.h"
#include "Engine/Presentation/Actors/ActorNode.h"
#include "Platform/Entities/World.h"

// The plain records with which a model actor is placed on its host. They live in components and buffers of the
// actor entity, so they are bytes of a fixed layout; list links are slot indices in the entity's buffer.
namespace ZEVO::Engine::Presentation {

using EaseType = ProtoNative::ActorAction_EaseType;
using Data::SiteOperationType;

/// One rule of a placement chain, built once from a site-operation actor and copied into each chain that uses it.
struct SiteOperation {
    static SiteOperation FromDefinition(const Data::SiteOperationDefinition& definition);

    /// Draws the random part of the offset once, when the operation is appended to a chain.
    void Init(FRandom& random);

    SiteOperationType Type{};
    Views::SiteOperation::Types::OrientationType Orientation{};
    FVector Offset;
    FP X, Y, Z;
    FP Dx, Dy, Dz;
    FP OrbitRadius;
    FP OrbitSpeed;
    FP MissileHeight;
    /// Of the action that set the operation.
    Target ActionTarget;
    /// The direction of the event that set the operation; followed under `EventOrientation`.
    FQuaternion EventDirection;
    /// `HoldPosition` and `HoldRotation` are valid.
    bool OnHold = false;
    FVector HoldPosition;
    FQuaternion HoldRotation;
    /// The progress at which `Rotate` and `Orbit` start.
    FP InitialProgress;
};

/// Seconds of the actor's life, as the model animation system advances them.
struct SiteOperationState {
    FP Progress;

    void Step(FP step) { Progress += step; }
};

/// One slot of an actor's site-operation buffer.
struct SiteOperationBufferElement {
    bool HasValue = false;
    /// The chain starts here again from the host's pose: the head of a chain that replaces the one before.
    bool Reset = false;
    /// This element's share of the actor's pose.
    FP Weight;
    /// An eased transition starts here.
    bool Ease = false;
    Presentation::SiteOperation SiteOperation;
    Common::BlittableNullable<std::int32_t> PreviousElement;
    Common::BlittableNullable<std::int32_t> NextElement;
};

using SiteOperationBuffer = Platform::DynamicBuffer<SiteOperationBufferElement>;

/// Head and tail of one chain in an actor's site-operation buffer. Several chains share the buffer.
struct SiteOperationList {
    Common::BlittableNullable<std::int32_t> FirstElement;
    Common::BlittableNullable<std::int32_t> LastElement;

    bool IsEmpty() const { return !FirstElement.HasValue(); }
    std::int32_t Count(const SiteOperationBuffer& buffer) const;

    /// Writes the element, marked used, into the first free slot, or a new one; returns the slot.
    static std::int32_t Allocate(SiteOperationBuffer& buffer, SiteOperationBufferElement element);
    static void Deallocate(SiteOperationBuffer& buffer, std::int32_t index);

    /// Spreads the operation's random part with `random`, then appends.
    void AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element, FRandom& random);
    void AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element);
    void RemoveFirst(SiteOperationBuffer& buffer);
    /// Builds in `target` a list with copies of this one's elements, in order, without drawing again.
    void CopyTo(const SiteOperationBuffer& source, SiteOperationBuffer& target, SiteOperationList& output) const;
};

/// A placement chain with its blending state. A model actor has three: on its host, and at the launch and the target
/// end of a missile or beam.
struct SiteOperations {
    /// The host's pose is read at the first update only.
    bool DetachedFromHost = false;
    std::int32_t UpdateCount = 0;
    FVector LastHostPosition;
    FQuaternion LastHostRotation;
    Presentation::SiteOperationList SiteOperationList;
    /// Weight gained per second by the last element: 1 / transition time, 0 for at once.
    FP WeightSpeed;
    Target ActionTarget;
    Common::BlittableNullable<FVector> TargetPosition;
    float EaseElapsed = 0;
    float EaseDuration = 0;
    /// `Linear` means no eased transition.
    Presentation::EaseType EaseType{};
    float EaseIntensity = 0;
};

enum class ModelHostType : std::int32_t { Actor, Position, SimulationEntity, PresentationEntity, AttachUnit };

/// What a model actor is placed on. Only the members of its kind are set.
struct ModelHost {
    ModelHostType Type{};
    Presentation::ActorHost ActorHost;
    FVector PositionHost;
    Entity SimulationEntityHost;
    Entity PresentationEntityHost;
    /// An attached unit turns its host site with it.
    bool UseSourceFacing = false;

    static ModelHost FromActor(Entity actor, std::int32_t siteIndex);
    static ModelHost FromAttachUnit(Entity parentActor, Entity childEntity, std::int32_t siteIndex,
                                    bool useSourceFacing);
    static ModelHost FromPresentationEntity(Entity entity);
    /// Throws "Unknown ActorScopeSource type: " and the kind for a kind outside the three.
    static ModelHost FromActorScopeSource(const ActorScopeSource& source);
    static ModelHost FromTarget(const Target& target);
};

} // namespace ZEVO::Engine::Presentation
