#pragma once

#include "Engine/Data/Actors/ActorResource.h"
#include "Engine/Definitions/actor.view.h"
#include "Engine/Presentation/Actors/SiteOperationRecords.h"
#include "Platform/Scene/Math.h"

// The components of a model actor entity in the presentation world. Controllers write them through the world
// directly; the model actor animation system reads them when it next runs.
namespace ZEVO::Engine::Presentation {

enum class ActorRemoveState : std::int32_t { None, Remove };

using SelectionShape = Views::UnitActor::Types::SelectionShape;

/// Who the actor is, what it shows and whether it is to go. Written once at creation, except `RemoveState`.
struct ActorComponent {
    std::int32_t ActorId = 0;
    Data::ActorResourceType AnimationType{};
    /// The resource's id in the manager of its type.
    std::int32_t AnimationId = 0;
    /// `Remove` once its node is destroyed; the cleanup system then releases the renderer and the entity.
    ActorRemoveState RemoveState{};
    /// The unit of its scope, or null.
    Entity SourceEntity;
    bool IsUnitBody = false;
    bool IsUnselectableUnitActor = false;
    Presentation::SelectionShape SelectionShape{};
    Platform::Vec3 SelectionScale{};
    Platform::Vec3 BoundOffset{};
    float BoundRadius = 0;
};

/// A sprite actor's drawing options, copied from its definition.
struct SpriteComponent {
    bool DisableCameraFacing = false;
    bool CenterAnchor = false;
    bool FlipX = false;
    bool FlipY = false;
    Views::SpriteOptions::Types::RenderingGroup RenderGroup{};
    std::int32_t RenderPriority = 0;
    bool EnableXZRotationWithCameraFacing = false;
};

/// Marks an actor drawn by a baked GPU-animated model.
struct GpuAnimationComponent {};

enum class ModelActorHostType : std::int32_t { Single, Missile, Beam };

/// How a model actor is placed and scaled.
struct ModelActorComponent {
    /// Single: on `Host` through `HostSiteOperations`. Missile: from the launch to the target end. Beam: spans both.
    ModelActorHostType HostType{};
    float ModelScale = 0;
    float StartModelScale = 0;
    float TargetModelScale = 0;
    /// Above 0 while a scale tween runs.
    float TargetModelScaleDuration = 0;
    float ScaleElapsedTime = 0;
    EaseType ScaleEaseType{};
    float ScaleEaseIntensity = 0;
    FP SelectionBonusRadius;
    FVector ScaleMultiplier;
    FVector StartScaleMultiplier;
    FVector TargetScaleMultiplier;
    float TargetScaleMultiplierDuration = 0;
    float ScaleMultiplierElapsedTime = 0;
    EaseType ScaleMultiplierEaseType{};
    float ScaleMultiplierEaseIntensity = 0;
    ModelHost Host;
    SiteOperations HostSiteOperations;
    /// Set on weapon and ability starts and custom events, cleared on their stops; set for missiles and beams.
    Components::Target ActionTarget;
    Components::Target Launch;
    ActorHost LaunchActor;
    SiteOperations LaunchSiteOperations;
    Components::Target Target;
    ActorHost TargetActor;
    SiteOperations TargetSiteOperations;
    bool HideShadow = false;
};

/// The depth of the actor in its tree: hosts are placed before the actors on them.
struct ModelActorTierComponent {
    std::int32_t Tier = 0;

    friend auto operator<=>(const ModelActorTierComponent&, const ModelActorTierComponent&) = default;
};

/// One site of the actor, with its world pose of this frame. Element 0 is the actor's own origin.
struct ModelActorHostSiteComponent {
    Data::HostSite Site;
    FVector Position;
    FQuaternion Rotation;
};

/// The clip that the actor is to show. `Reset`, `Pause` and `Resume` are consumed by the model animation system.
struct ModelActorAnimationCommandComponent {
    AnimationClipKey Key;
    std::int32_t ClipId = 0;
    /// The clip plays at 1 + this times its speed, and further by the time scale unless `UseRealTimer`.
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
    FVector LaunchActorPosition;
    FVector LaunchEntityPosition;
    FQuaternion LaunchRotation;
    FVector TargetActorPosition;
    FVector TargetEntityPosition;
    FQuaternion TargetRotation;
};

/// The actor's world transform in fixed point.
struct AnimatorTransformComponent {
    FVector Position;
    FQuaternion Rotation;
    FVector Scale;
};

enum class AnimationCreateState : std::int32_t { NotCreated, Created };

/// The actor's animator in its manager.
struct ModelActorAnimationStateComponent {
    AnimationCreateState CreateState{};
    /// The animator's id in the manager of the actor's type, or a sound actor's sound instance.
    std::int32_t AnimationInstanceId = 0;
    std::int32_t PreviousClipId = 0;
    FP PreviousAnimationSpeedOffset;
    float PreviousTimeScaleOffset = 0;
    bool PreviousUseRealTimer = false;
    float ClipLength = 0;
    /// The clip came to its end; the actor system raises `AnimationFinish` once and sets `FinishReported`.
    std::int32_t ClipFinished = 0;
    std::int32_t FinishReported = 0;
};

enum class MiscCommandType : std::int32_t { None, ApplyMeshEffect, RemoveMeshEffect };

/// One frame's commands for the actor's renderer: the model actor animation system applies what is set, then zeroes
/// the record. Several actions of one kind in a frame overwrite each other, except the four mesh-effect slots.
struct ModelActorMiscCommandComponent {
    struct MiscCommand {
        MiscCommandType Type{};
        std::int32_t EffectId = 0;
    };

    bool SetTintColor = false;
    Platform::Color Color{};
    /// The node's id of the tint's priority label; 0 without one. For a clear, -1 clears every label.
    std::int32_t TintColorLabelId = 0;
    std::int32_t TintColorPriority = 0;
    /// Seconds of the change.
    float TintColorDuration = 0;
    EaseType TintColorEaseType{};
    float TintColorIntensity = 0;
    bool SetMeshEffect = false;
    /// -1 for an unknown name.
    std::int32_t EffectId = 0;
    bool SetVisibility = false;
    bool Visibility = false;
    bool SetTeamColor = false;
    Platform::Color TeamColor{};
    Platform::Color SecondTeamColor{};
    bool SetShadowHeight = false;
    float ShadowHeight = 0;
    bool ClearTintColor = false;
    bool SetOutlineDisplay = false;
    float OutlineWidth = 0;
    Platform::Color OutlineColor{};
    bool ClearOutline = false;
    /// Apply and remove mesh-effect commands, in order of request; a slot of type `None` is free.
    Common::BlittableArray4<MiscCommand> OtherCommands;
    bool SetDynamicAoeParams = false;
    float ConeAngle = 0;
    float InnerRadius = 0;
};

enum class ParticlePropertyType : std::int32_t {
    None = 0,
    StartLifetime = 2,
    StartSpeed = 3,
    StartSize = 4,
    StartColor = 5
};

/// A start parameter for the actor's particle system, consumed by the model actor animation system.
struct ModelActorSetParticlePropertyComponent {
    ParticlePropertyType EventType{};
    std::int32_t ParticleSubsystemId = 0;
    float MinValue = 0;
    float MaxValue = 0;
    Platform::Color ColorA{};
    Platform::Color ColorB{};
};

/// Creates an entity with every component of a model actor, all zero; a sprite or GPU-animated actor also gets its
/// kind's component.
Entity CreateModelActorEntity(World& world, Data::ActorResourceType type);

} // namespace ZEVO::Engine::Presentation
