#pragma once

#include "Engine/Data/Actors/ActorResource.h"
#include "Engine/Definitions/actor.view.h"
#include "Engine/Presentation/Actors/Models/ModelHost.h"
#include "Engine/Presentation/Actors/Models/SiteOperations.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteAnimator.h"

// The components of a model actor entity. Placement values are fixed point; scales, bounds and renderer values are
// floats.
namespace ZEVO::Engine::Presentation {

using Data::ActorResourceType;
using SelectionShape = ProtoNative::UnitActor_SelectionShape;

enum class ActorRemoveState : std::int32_t { None, Remove };

/// What an actor is and shows. Written once, when it is created.
struct ActorComponent {
    std::int32_t ActorId = 0;
    ActorResourceType AnimationType{};
    /// The resource's type id in the manager of its kind, or the sound id.
    std::int32_t AnimationId = 0;
    ActorRemoveState RemoveState{};
    /// The unit whose scope the actor belongs to; null for other scopes.
    Entity SourceEntity;
    /// The actor is part of its unit's body, for picking.
    bool IsUnitBody = false;
    bool IsUnselectableUnitActor = false;
    Presentation::SelectionShape SelectionShape{};
    Vec3 SelectionScale{};
    /// The bounding sphere of the resource, in its own space.
    Vec3 BoundOffset{};
    float BoundRadius = 0;
};

/// The sprite settings of a sprite actor, from its definition.
struct SpriteComponent {
    bool DisableCameraFacing = false;
    bool CenterAnchor = false;
    bool FlipX = false;
    bool FlipY = false;
    RenderingGroup RenderGroup{};
    std::int32_t RenderPriority = 0;
    bool EnableXZRotationWithCameraFacing = false;
};

enum class ModelActorHostType : std::int32_t {
    /// Placed on one host through `HostSiteOperations`.
    Single,
    /// Travels from a launch host to a target host.
    Missile,
    /// Spans its launch and target hosts.
    Beam,
};

/// Where an actor is placed and how large it is drawn. The scale tweens run while their duration is above 0.
struct ModelActorComponent {
    ModelActorHostType HostType{};
    float ModelScale = 0;
    float StartModelScale = 0, TargetModelScale = 0;
    float TargetModelScaleDuration = 0;
    float ScaleElapsedTime = 0;
    EaseType ScaleEaseType{};
    float ScaleEaseIntensity = 0;
    FP SelectionBonusRadius;
    FVector ScaleMultiplier;
    FVector StartScaleMultiplier, TargetScaleMultiplier;
    float TargetScaleMultiplierDuration = 0, ScaleMultiplierElapsedTime = 0;
    EaseType ScaleMultiplierEaseType{};
    float ScaleMultiplierEaseIntensity = 0;
    ModelHost Host;
    SiteOperations HostSiteOperations;
    /// The actor's current target; zero while it has none.
    Components::Target ActionTarget;
    // The two ends of a missile or beam.
    Components::Target Launch;
    Presentation::ActorHost LaunchActor;
    SiteOperations LaunchSiteOperations;
    Components::Target Target;
    Presentation::ActorHost TargetActor;
    SiteOperations TargetSiteOperations;
    bool HideShadow = false;

    /// Ends a running tween.
    void SetModelScale(float modelScale);
    void SetModelScaleWithDuration(float modelScale, float duration, EaseType easeType, float intensity);
    void SetScaleMultiplier(const FVector& scaleMultiplier);
    void SetScaleMultiplierWithDuration(const FVector& scaleMultiplier, float duration, EaseType easeType,
                                        float intensity);
    /// Advances both tweens by `step` seconds.
    void UpdateModelActorComponentData(float step);
    void UpdateModelScale(float step);
    void UpdateModelScaleMultiplier(float step);

    /// The launch actor's site, or else a host made from `Launch`.
    ModelHost LaunchHost() const;
    ModelHost TargetHost() const;
};

/// The depth of an actor in its tree: 0 without a parent, the parent's tier plus 1 otherwise. Hosts are placed tier
/// by tier, so a host is always placed before what sits on it.
struct ModelActorTierComponent {
    std::int32_t Tier = 0;

    friend constexpr auto operator<=>(const ModelActorTierComponent&, const ModelActorTierComponent&) = default;
};

/// A buffer element: one host site of an actor with its world pose of this frame. Element 0 is the actor's origin;
/// actors placed on this one name a site by its index.
struct ModelActorHostSiteComponent {
    Data::HostSite Site;
    FVector Position;
    FQuaternion Rotation;
};

/// The clip that the actor's controller asks for. `Reset`, `Pause` and `Resume` are consumed by the model animation
/// system.
struct ModelActorAnimationCommandComponent {
    AnimationClipKey Key;
    std::int32_t ClipId = 0;
    /// The clip plays at 1 + this times its normal speed, and also with the animation time scale unless
    /// `UseRealTimer`.
    FP AnimationSpeedOffset;
    bool Reset = false;
    bool Pause = false;
    bool Resume = false;
    bool UseRealTimer = false;
};

enum class ModelActorBaseState : std::int32_t { Stand, Walk };
enum class ModelActorMissileStage : std::int32_t { Created, Normal, Reset };

struct ModelActorStateComponent {
    ModelActorBaseState BaseState{};
    FP WalkAnimationSpeedOffset;
    Presentation::SiteOperationState SiteOperationState;
    ModelActorMissileStage Stage{};
    // The two ends of a missile or beam, as placed this frame.
    FVector LaunchActorPosition, LaunchEntityPosition;
    FQuaternion LaunchRotation;
    FVector TargetActorPosition, TargetEntityPosition;
    FQuaternion TargetRotation;
};

/// The actor's world transform, in fixed point, as placed this frame.
struct AnimatorTransformComponent {
    FVector Position;
    FQuaternion Rotation;
    FVector Scale;
};

enum class AnimationCreateState : std::int32_t { NotCreated, Created };

/// The actor's animator and what was last applied to it, so that only changes reach its manager.
struct ModelActorAnimationStateComponent {
    AnimationCreateState CreateState{};
    /// The animator's id in its manager, or the sound instance of a sound actor.
    std::int32_t AnimationInstanceId = 0;
    std::int32_t PreviousClipId = 0;
    FP PreviousAnimationSpeedOffset;
    float PreviousTimeScaleOffset = 0;
    bool PreviousUseRealTimer = false;
    float ClipLength = 0;
    /// Set once the clip has ended; the actor system reports it and sets `FinishReported`.
    std::int32_t ClipFinished = 0;
    std::int32_t FinishReported = 0;
};

/// Marks GPU-animated model actors, whose attachment sites follow the animation.
struct GpuAnimationComponent {};

} // namespace ZEVO::Engine::Presentation
