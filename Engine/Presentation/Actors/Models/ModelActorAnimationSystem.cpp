// Decides the order of a model actor's frame, tier by tier: placement, animators, one-frame commands and host sites,
// then the hand-over of transforms; the animator half is ModelAnimatorCommands.cpp.

#include "Engine/Presentation/Actors/Models/ModelActorAnimationSystem.h"

#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/AnimatorMath.h"
#include "Engine/Presentation/Actors/Models/TieredPlacement.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Components/Camera.h"

namespace ZEVO::Engine::Presentation {
namespace {

using Kind = Data::ActorResourceType;
using Perfetto::PerfettoPresentationMarker;

/// The slices of the frame's steps.
struct Markers {
    PerfettoPresentationMarker Job{"TierredJob"}, Create{"CreateAnimation"},
        UpdateAnimationState{"UpdateAnimationState"}, UpdateMiscCommand{"UpdateMiscCommands"},
        ObjectBasedTransformUpdate{"UpdateSceneObjectBasedAnimatorTransforms"},
        MatrixBasedTransformUpdate{"UpdateMatrixBasedAnimatorTransforms"}, HostSitesUpdate{"UpdateHostSites"};
};

// The markers are built on the first call and shared by every later one, so no frame pays for
// creating them again.
const Markers& Marks()
{
    static const Markers markers;
    return markers;
}

/// The slot of an animator in a manager's storage; null for an id that it has no slot for.
template <typename Transform>
Transform* SlotOf(std::vector<Transform>& transforms, int id)
{
    // The signed size lets a negative id be compared as it is. With three slots, ids 0 to 2 give a
    // slot, and -1 and 3 give null. The pointer goes stale once the vector grows, so use it at
    // once and don't keep it.
    return id >= 0 && id < std::ssize(transforms) ? &transforms[id] : nullptr;
}

// Writes a placed transform into the scene object behind a slot. Two cases end quietly: no slot
// for the id, and a slot whose handle no longer leads to an object.
void Place(const Handle<SceneObject>* slot, const AnimatorTransformComponent& transform)
{
    SceneObject* object = slot ? slot->Get() : nullptr;
    if (!object)
        return;
    object->SetPosition(Common::ToVector(transform.Position));
    object->SetRotation(Common::ToQuaternion(transform.Rotation));
    object->LocalScale = Common::ToVector(transform.Scale);
}

} // namespace

Query ModelActorQuery()
{
    // An entity must have all of these, the buffers included even when empty. One that lacks any
    // is left out of the tiers and of both hand-over passes, which is why the steps below can use
    // `Get` and `Buffer` on tier actors without asking first.
    return Query()
        .With<ActorComponent, ModelActorComponent, ModelActorTierComponent, ModelActorStateComponent,
              AnimatorTransformComponent, Platform::DynamicBuffer<ModelActorHostSiteComponent>,
              Platform::DynamicBuffer<SiteOperationBufferElement>, ModelActorMiscCommandComponent,
              ModelActorAnimationCommandComponent, ModelActorAnimationStateComponent>()
        .With<Platform::DynamicBuffer<ModelActorSetParticlePropertyComponent>>();
}

ModelActorAnimationSystem::ModelActorAnimationSystem(World& world, const World& simulationWorld,
                                                     const InterpolationSystem& interpolation,
                                                     const AnimationManagers& managers)
    : PresentationSystem(world, simulationWorld, "ModelActorAnimationSystem"), m_interpolationSystem(interpolation),
      m_managers(managers)
{
    AddQuery(ModelActorQuery());
}

void ModelActorAnimationSystem::OnPresentationUpdate()
{
    // Whatever the managers hold from before the level is no actor's.
    if (std::exchange(m_firstUpdateFrame, false))
        m_managers.ClearAnimators();

    // The lists are emptied but their map entries stay for now, so a tier that is in use again
    // keeps its vector's storage from the last frame.
    for (auto& [tier, actors] : m_tiers)
        actors.clear();
    m_world.Each(ModelActorQuery(),
                 [&](Entity actor, const ModelActorTierComponent& tier) { m_tiers[tier.Tier].push_back(actor); });
    // Tiers that got no actor this frame go, so an empty map means that there is no model actor at
    // all. Commands already queued then wait for a frame that has one.
    std::erase_if(m_tiers, [](const auto& tier) { return tier.second.empty(); });
    if (m_tiers.empty())
        return;

    const FP step = FP::FromFloat(m_interpolationSystem.ScaledDeltaTime);
    // The map runs from the lowest tier up, and a tier goes through all its steps, host sites
    // included, before the next is placed. An actor of tier 1 that sits on site 2 of a tier 0
    // actor thus finds that site's pose of this frame; with placement and site updates in separate
    // loops it would trail by a frame.
    for (const auto& [tier, actors] : m_tiers) {
        {
            const auto slice = Marks().Job.Auto();
            TieredPlacement placement(m_world, m_interpolationSystem, step);
            for (const Entity actor : actors)
                placement.Execute(actor);
        }
        UpdateAnimation(actors);
    }

    // Commands run after all tiers, when this frame's animators have been made, and before the
    // hand-over, so that a sprite replaced here gets its transform in the same frame.
    ApplyAnimationCommands();
    while (!m_animatorCommands.empty()) {
        // The command is moved out before its entry is popped, so it does not depend on the queue
        // while it runs. Commands run in the order they were given: of two replacements for one
        // actor, the later one stays.
        const auto [actor, command] = std::move(m_animatorCommands.front());
        m_animatorCommands.pop_front();
        if (command.Type == AnimatorCommand::Kind::ReplaceModel)
            SetAnimatorModel(actor, command.ModelType, command.ModelName);
    }
    {
        const auto slice = Marks().ObjectBasedTransformUpdate.Auto();
        UpdateSceneObjectBasedAnimatorTransforms();
    }
    {
        const auto slice = Marks().MatrixBasedTransformUpdate.Auto();
        UpdateMatrixBasedAnimatorTransforms();
    }
}

// Each step covers the whole tier before the next starts. Animators have to exist before clips and
// commands can reach them, and host sites come last because attachment points are read from the
// animators.
void ModelActorAnimationSystem::UpdateAnimation(std::span<const Entity> tier)
{
    {
        const auto slice = Marks().Create.Auto();
        CreateAnimation(tier);
    }
    {
        const auto slice = Marks().UpdateAnimationState.Auto();
        UpdateAnimationState(tier);
    }
    {
        const auto slice = Marks().UpdateMiscCommand.Auto();
        UpdateMiscCommands(tier);
    }
    {
        const auto slice = Marks().HostSitesUpdate.Auto();
        UpdateHostSites(tier);
    }
}

void ModelActorAnimationSystem::UpdateHostSites(std::span<const Entity> tier)
{
    // The GPU manager advances the animator to this frame here, so that its attachment points are read at it.
    for (const Entity actor : tier) {
        const auto& state = m_world.Get<ModelActorAnimationStateComponent>(actor);
        const int id = state.AnimationInstanceId;
        // An actor without a created animator, or with a negative id, has nothing to advance; its
        // sites are still updated in the second loop.
        if (state.CreateState != AnimationCreateState::Created || id < 0)
            continue;
        const bool hideShadow = m_world.Get<ModelActorComponent>(actor).HideShadow;
        switch (m_world.Get<ActorComponent>(actor).AnimationType) {
        case Kind::GpuAnimation:
            if (m_managers.Actors.GpuAnimation)
                m_managers.Actors.GpuAnimation->UpdateAnimationState(id, hideShadow);
            break;
        case Kind::PropModel:
            if (m_managers.Actors.PropModels)
                m_managers.Actors.PropModels->UpdateAnimatorState(id, hideShadow);
            break;
        case Kind::Sprite:
            if (m_managers.Actors.Sprites)
                m_managers.Actors.Sprites->UpdateAnimatorState(id, hideShadow);
            break;
        // The other kinds have no update of this sort: particles, beams and sounds are left alone
        // here.
        default:
            break;
        }
    }

    // A second loop, so that every animator of the tier has been advanced before any attachment
    // point is read.
    for (const Entity actor : tier) {
        const auto& transform = m_world.Get<AnimatorTransformComponent>(actor);
        auto& sites = m_world.Buffer<ModelActorHostSiteComponent>(actor);
        const auto& state = m_world.Get<ModelActorAnimationStateComponent>(actor);
        // For an actor that fails this test, attachment sites keep the pose they already have,
        // while offset sites are still computed below.
        const bool animated = m_world.Has<GpuAnimationComponent>(actor) && m_managers.Actors.GpuAnimation &&
                              state.CreateState == AnimationCreateState::Created && state.AnimationInstanceId >= 0;
        for (ModelActorHostSiteComponent& site : sites) {
            if (site.Site.Type != Data::HostSiteType::Attachment) {
                // The actor's scale does not move an offset site.
                site.Position = site.Site.CalculatePosition(transform.Position, transform.Rotation);
                site.Rotation = transform.Rotation;
            } else if (animated) {
                // The matrix includes the actor's scale, so an attachment point moves outward as
                // the model grows, unlike an offset site.
                const AttachmentPose pose = m_managers.Actors.GpuAnimation->GetAttachmentPositionAndRotation(
                    state.AnimationInstanceId, site.Site.AttachmentId,
                    ComposeMatrix(transform.Position, transform.Rotation, transform.Scale));
                // The pose comes back in floats and is turned into fixed point, the form in which
                // sites are stored and actors are placed.
                site.Position = Common::ToFVector(pose.Position);
                site.Rotation = Common::ToFQuaternion(pose.Rotation);
            }
        }
    }
}

void ModelActorAnimationSystem::ApplyAnimationCommands()
{
    for (const auto& [actor, commands] : m_animationCmdDic) {
        // Commands for an actor that has gone, or that shows no baked model, are dropped.
        const auto* state = m_world.TryGet<ModelActorAnimationStateComponent>(actor);
        const auto* component = m_world.TryGet<ActorComponent>(actor);
        if (!state || !component || component->AnimationType != Kind::GpuAnimation || !m_managers.Actors.GpuAnimation ||
            state->AnimationInstanceId < 0)
            continue;
        // An actor's commands are applied in the order they were added, so the last walk clip and
        // the last idle clip win. The two kinds do not replace each other.
        for (const AnimationCmd command : commands) {
            if (command.Type == AnimationCmd::AnimationCmdType::SetIdleAnimationClipId)
                m_managers.Actors.GpuAnimation->SetIdleAnimationClipId(state->AnimationInstanceId, command.ClipId);
            else
                m_managers.Actors.GpuAnimation->SetWalkAnimationClipId(state->AnimationInstanceId, command.ClipId);
        }
    }
    // Everything goes, dropped commands included: a command that found no fitting animator is not
    // tried again in the next frame.
    m_animationCmdDic.clear();
}

// Swaps a sprite actor's animator for one of another sprite. Every check comes before the old
// animator is removed, so a refused command leaves the actor as it was.
void ModelActorAnimationSystem::SetAnimatorModel(Entity actor, Data::ActorResourceType modelType,
                                                 const std::string& modelName)
{
    // The actor may have gone since the command was given.
    if (!m_world.Exists(actor))
        return;
    if (modelType != Kind::Sprite || !m_world.Has<SpriteComponent>(actor) || !m_managers.Actors.Sprites) {
        Platform::Log::Error("SetModel only supports replacing old sprites with new sprites for now");
        return;
    }
    auto& state = m_world.Get<ModelActorAnimationStateComponent>(actor);
    const SpriteComponent& sprite = m_world.Get<SpriteComponent>(actor);
    SpriteManager& sprites = *m_managers.Actors.Sprites;
    // A sprite that did not load would leave the actor with no animator at all: it keeps the one it has.
    if (sprites.GetAnimationTypeId(modelName) < 0) {
        Platform::Log::Error("SetModel cannot find the sprite {}", modelName);
        return;
    }
    if (state.AnimationInstanceId >= 0)
        sprites.RemoveAnimator(state.AnimationInstanceId);
    const int id = sprites.SpawnAnimator(modelName, {}, false);
    // These settings belong to the animator, not to the sprite's name, so the new one has to be
    // given them again from the actor's component.
    sprites.SetAnimatorProperties(id, sprite.CenterAnchor, sprite.FlipX, sprite.FlipY,
                                  static_cast<RenderingGroup>(sprite.RenderGroup), sprite.RenderPriority);
    // From here on the hand-over finds the new animator through this id; the old id must not be
    // used after its removal.
    state.AnimationInstanceId = id;
    // The type id follows the sprite now shown. This is a write to `ActorComponent` after the
    // actor's creation.
    m_world.Get<ActorComponent>(actor).AnimationId = sprites.GetAnimationTypeId(modelName);
}

// First turns the sprites to the camera, then copies the transforms to the scene objects. As this
// runs after all tiers, this frame's host sites were computed from the placed rotation and do not
// turn with the camera.
void ModelActorAnimationSystem::UpdateSceneObjectBasedAnimatorTransforms()
{
    const Platform::Camera* camera = m_managers.Scene ? Platform::Camera::Main(*m_managers.Scene) : nullptr;
    const Platform::Quat cameraRotation = camera ? camera->Object().Rotation() : Platform::NoRotation;
    const FVector cameraForward = Common::ToFVector(cameraRotation * Platform::Axis::Forward);
    m_world.Each([&](Entity, const SpriteComponent& sprite, AnimatorTransformComponent& transform) {
        // This flag wins over the other one: the sprite keeps its placed rotation even if both are
        // set.
        if (sprite.DisableCameraFacing)
            return;
        if (sprite.EnableXZRotationWithCameraFacing) {
            // The shortest turn that brings the sprite's forward onto the camera's, on top of its placed rotation.
            const FVector forward = transform.Rotation * FVector::forward;
            // The turn is multiplied from the left, so it acts in world space after the placed
            // rotation. With forward (0, 0, 1) and a camera looking along (0, -0.6, 0.8), the
            // sprite tilts by about 37 degrees around x and keeps its own spin about its forward
            // axis.
            const FQuaternion turn = FQuaternion::FromToRotation(forward, cameraForward);
            // Opposite directions have no single shortest turn, and give no rotation at all: the sprite keeps its own.
            if (turn != FQuaternion())
                transform.Rotation = turn * transform.Rotation;
        } else {
            // Here the placed rotation is replaced outright, so the sprite lies parallel to the
            // camera's view whatever its host's rotation.
            transform.Rotation = Common::ToFQuaternion(cameraRotation);
        }
    });

    m_world.Each(ModelActorQuery(), [&](Entity, const ActorComponent& actor,
                                        const ModelActorAnimationStateComponent& state,
                                        const AnimatorTransformComponent& transform) {
        const int id = state.AnimationInstanceId;
        if (state.CreateState != AnimationCreateState::Created || id < 0)
            return;
        // Handles the kinds whose slots hold scene objects. GPU models, beams and image sequences
        // take matrices instead and are served by the next pass.
        switch (actor.AnimationType) {
        case Kind::ParticleAnimation:
            if (!m_managers.Actors.Particles)
                return;
            // A particle id carries its form as well as its index within that form's manager, so
            // it must be split before it can pick a slot. An image sequence matches neither
            // branch.
            if (FormOf(id) == ParticleForm::Trail && m_managers.Actors.Particles->TlManager)
                Place(SlotOf(m_managers.Actors.Particles->TlManager->Animators.Transforms, AnimatorIdOf(id)),
                      transform);
            else if (FormOf(id) == ParticleForm::ParticleSystem && m_managers.Actors.Particles->PsManager)
                Place(SlotOf(m_managers.Actors.Particles->PsManager->Animators.Transforms, AnimatorIdOf(id)),
                      transform);
            return;
        case Kind::PropModel:
            if (m_managers.Actors.PropModels)
                Place(SlotOf(m_managers.Actors.PropModels->Animators.Transforms, id), transform);
            return;
        case Kind::Sprite:
            if (m_managers.Actors.Sprites)
                Place(SlotOf(m_managers.Actors.Sprites->Animators.Transforms, id), transform);
            return;
        default:
            return;
        }
    });
}

void ModelActorAnimationSystem::UpdateMatrixBasedAnimatorTransforms()
{
    m_world.Each(
        ModelActorQuery(), [&](Entity, const ActorComponent& actor, const ModelActorAnimationStateComponent& state,
                               const ModelActorStateComponent& placed, const AnimatorTransformComponent& transform) {
            const int id = state.AnimationInstanceId;
            if (id < 0)
                return;
            switch (actor.AnimationType) {
            case Kind::GpuAnimation:
                if (Mat4* slot = m_managers.Actors.GpuAnimation
                                     ? SlotOf(m_managers.Actors.GpuAnimation->Animators.Transforms, id)
                                     : nullptr)
                    *slot = ComposeMatrix(transform.Position, transform.Rotation, transform.Scale);
                return;
            case Kind::ParticleAnimation:
                // The counterpart of the scene object pass: trails and particle systems were
                // placed there, so only image sequences go on.
                if (FormOf(id) != ParticleForm::SequenceImage || state.CreateState != AnimationCreateState::Created ||
                    !m_managers.Actors.Particles || !m_managers.Actors.Particles->SiManager)
                    return;
                if (Mat4* slot = SlotOf(m_managers.Actors.Particles->SiManager->Animators.Transforms, AnimatorIdOf(id)))
                    *slot = ComposeMatrix(transform.Position, transform.Rotation, transform.Scale);
                return;
            case Kind::BeamAnimation: {
                BeamTransform* slot =
                    m_managers.Actors.Lines ? SlotOf(m_managers.Actors.Lines->Animators.Transforms, id) : nullptr;
                if (!slot)
                    return;
                // A beam is drawn from its two placed ends; of the actor's own transform only the
                // x scale is used, for the thickness.
                const Vec3 start = Common::ToVector(placed.LaunchActorPosition);
                const Vec3 end = Common::ToVector(placed.TargetActorPosition);
                const Vec3 line = end - start;
                // The matrix stretches a shape lying along x between the ends. For ends (1, 0, 0)
                // and (5, 0, 0) and a scale of 2, the centre is (3, 0, 0), there is no turn, the
                // scale is (4, 0.4, 2) and the width 0.4. If both ends coincide, the length is 0
                // and `FromToRotation` gives no rotation.
                const float scale = transform.Scale.x.AsFloat();
                *slot = {.CenterMatrix =
                             Platform::Compose((start + end) * 0.5f, FromToRotation(Platform::Axis::Right, line),
                                               Vec3(glm::length(line), 0.2f * scale, scale)),
                         .StartPoint = start,
                         .EndPoint = end,
                         .Width = 0.2f * scale};
                return;
            }
            default:
                return;
            }
        });
}

} // namespace ZEVO::Engine::Presentation
