// The animation half of the model animation system's work on a tier: animators are made, clips started, re-timed,
// paused and finished, and the one-frame commands of the actor actions applied.

#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/Models/ActorEase.h"
#include "Engine/Presentation/Actors/Models/AnimatorMath.h"
#include "Engine/Presentation/Actors/Models/ModelActorAnimationSystem.h"
#include "Platform/Core/Log.h"

#include <cmath>
#include <stdexcept>

namespace ZEVO::Engine::Presentation {
namespace {

using Kind = Data::ActorResourceType;

/// A change of more than this in a speed offset or the time scale re-times a clip.
constexpr FP Retime = FP::FromRaw(42949672);
// The time scale is compared as a float and the speed offset in fixed point, so the threshold
// exists in both forms.
constexpr float RetimeFloat = 0.01f;

// Turns the transform's fixed-point parts into the vector and quaternion types that the managers
// take.
Placement PlacementOf(const AnimatorTransformComponent& transform)
{
    return {Common::ToVector(transform.Position), Common::ToQuaternion(transform.Rotation),
            Common::ToVector(transform.Scale)};
}

} // namespace

// Must run before `UpdateAnimationState` for the same tier. That method marks the actors as
// created, and an actor so marked is skipped here and would get no animator. Sprites are spawned
// in a first pass, everything else in a second.
void ModelActorAnimationSystem::CreateAnimation(std::span<const Entity> tier)
{
    for (const Entity actor : tier) {
        if (!m_world.Has<SpriteComponent>(actor))
            continue;
        // Spawning is tried once per actor: `UpdateAnimationState` sets the mark even when no
        // animator came of it.
        if (m_world.Get<ModelActorAnimationStateComponent>(actor).CreateState != AnimationCreateState::NotCreated)
            continue;
        if (m_managers.Actors.Sprites)
            Spawn(actor, *m_managers.Actors.Sprites, true);
        else
            m_world.Get<ModelActorAnimationStateComponent>(actor).AnimationInstanceId = -1;
    }
    for (const Entity actor : tier) {
        if (m_world.Has<SpriteComponent>(actor))
            continue;
        const ActorComponent& component = m_world.Get<ActorComponent>(actor);
        auto& state = m_world.Get<ModelActorAnimationStateComponent>(actor);
        // Sounds do not go through `Spawn`. They are handled here on every call, since their
        // volume follows the actor's scale.
        if (component.AnimationType == Kind::Sound) {
            // Read before the next line overwrites the state, or a new sound would look like an
            // old one and not be created.
            const bool newAnimation = state.CreateState == AnimationCreateState::NotCreated;
            state.CreateState = AnimationCreateState::Created;
            // A sound is as loud as its actor is large, so that a scale tween fades it.
            UpdateSound(newAnimation, m_world.Get<AnimatorTransformComponent>(actor).Scale.x.AsFloat(), state,
                        component, m_world.Get<ModelActorAnimationCommandComponent>(actor));
            continue;
        }
        // An actor without a resource has no manager to ask, so its instance id is left untouched.
        if (component.AnimationType == Kind::None || state.CreateState != AnimationCreateState::NotCreated)
            continue;
        if (IAnimationManager* manager = GetAnimationManager(component.AnimationType))
            Spawn(actor, *manager, false);
        else
            state.AnimationInstanceId = -1;
    }
}

// Makes the animator at the actor's current placement. It leaves the state at NotCreated, which
// `UpdateAnimationState` needs to recognise a new animation and start its first clip.
void ModelActorAnimationSystem::Spawn(Entity actor, IAnimationManager& manager, bool sprite)
{
    auto& state = m_world.Get<ModelActorAnimationStateComponent>(actor);
    const ActorComponent& component = m_world.Get<ActorComponent>(actor);
    const Placement placement = PlacementOf(m_world.Get<AnimatorTransformComponent>(actor));
    // An actor whose resource its manager has not loaded gets no animator; -1 keeps every later call from it.
    state.AnimationInstanceId = -1;
    // `std::out_of_range` is a `std::logic_error`, so a failed range check lands here too. The
    // assignment does not take place when the call throws, so the id stays -1. Exceptions of other
    // families pass through.
    try {
        // A negative id is skipped without a log entry. Sprites pass false for the shadow flag,
        // and their `ModelActorComponent` is not read.
        if (component.AnimationId >= 0)
            state.AnimationInstanceId = manager.SpawnAnimator(
                component.AnimationId, placement, !sprite && m_world.Get<ModelActorComponent>(actor).HideShadow);
    } catch (const std::logic_error&) {
        // Out of range or not loaded: the managers refuse a type they do not know.
        Platform::Log::Error("Actor {} has a resource of kind {} with the unknown id {}", component.ActorId,
                             Data::ToString(component.AnimationType), component.AnimationId);
    }
    // Sprite settings need an existing animator. `Sprites` can be used without a test because
    // `CreateAnimation` passes `sprite` as true only when that manager exists.
    if (sprite && state.AnimationInstanceId >= 0) {
        const SpriteComponent& settings = m_world.Get<SpriteComponent>(actor);
        m_managers.Actors.Sprites->SetAnimatorProperties(
            state.AnimationInstanceId, settings.CenterAnchor, settings.FlipX, settings.FlipY,
            static_cast<RenderingGroup>(settings.RenderGroup), settings.RenderPriority);
    }
}

// Creates a sound on its first call, then starts, restarts or switches its clip, notes its end and
// sets its volume. `PreviousClipId` is only read here; `UpdateAnimationState` stores it, and until
// it does a changed clip counts as changed again.
void ModelActorAnimationSystem::UpdateSound(bool newAnimation, float volume, ModelActorAnimationStateComponent& state,
                                            const ActorComponent& actor, ModelActorAnimationCommandComponent& command)
{
    SoundManager* sound = m_managers.Actors.Sound;
    if (!sound)
        return;
    int& id = state.AnimationInstanceId;
    if (newAnimation) {
        id = sound->Create(actor.AnimationId, volume);
        // A play request may arrive before the sound exists. It is used up here, so that the same
        // request does not start the sound a second time.
        if (command.Reset) {
            sound->Stop(id);
            command.Reset = false;
        }
        sound->PlayClip(id, command.ClipId);
    } else if (command.Reset) {
        // Stopped first, so that the same clip begins again instead of running on.
        sound->Stop(id);
        command.Reset = false;
        sound->PlayClip(id, command.ClipId);
    } else if (state.PreviousClipId != command.ClipId) {
        sound->PlayClip(id, command.ClipId);
    }
    // A time scale of 0 does not count as an end, because a sound may be silent then without being
    // done. The test of `ClipFinished` records the end once per clip, and `FinishReported` at 0
    // marks it as still to be reported.
    if (state.ClipFinished == 0 && m_interpolationSystem.AnimationTimeScale > 0 && !sound->IsPlaying(id)) {
        state.ClipFinished = 1;
        state.FinishReported = 0;
    }
    sound->UpdateVolume(id, volume);
}

void ModelActorAnimationSystem::UpdateAnimationState(std::span<const Entity> tier)
{
    for (const Entity actor : tier) {
        const ActorResourceType type = m_world.Get<ActorComponent>(actor).AnimationType;
        auto& state = m_world.Get<ModelActorAnimationStateComponent>(actor);
        // Taken before the mark is set, and true only on the first pass, so a new actor's clip
        // starts even if its id equals the stored one.
        const bool newAnimation = state.CreateState == AnimationCreateState::NotCreated;
        state.CreateState = AnimationCreateState::Created;
        // An actor without an animator keeps its clip state, which reaches no manager.
        IAnimationManager* manager = state.AnimationInstanceId >= 0 ? GetAnimationManager(type) : nullptr;
        UpdateAnimationState(manager, newAnimation, m_world.Get<ModelActorAnimationCommandComponent>(actor), state,
                             type);
    }
}

// Works in a fixed order: start the clip, pause or resume it, correct its speed, then look for its
// end. A null manager is allowed: the bookkeeping still runs and the calls are left out.
void ModelActorAnimationSystem::UpdateAnimationState(IAnimationManager* manager, bool newAnimation,
                                                     ModelActorAnimationCommandComponent& command,
                                                     ModelActorAnimationStateComponent& state, ActorResourceType type)
{
    const float timeScale = m_interpolationSystem.AnimationTimeScale;
    const int id = state.AnimationInstanceId;
    // A new animation, a reset, another clip or another timer starts playback again. The command's
    // key is not compared, so the same clip under a new key goes on unless `Reset` is set.
    if (newAnimation || command.Reset || state.PreviousClipId != command.ClipId ||
        command.UseRealTimer != state.PreviousUseRealTimer) {
        state.PreviousClipId = command.ClipId;
        state.PreviousUseRealTimer = command.UseRealTimer;
        state.PreviousAnimationSpeedOffset = command.AnimationSpeedOffset;
        state.ClipFinished = 0;
        state.PreviousTimeScaleOffset = timeScale - 1;
        // With a speed offset of 0.5 and a time scale of 2 the clip plays at 1.5 * 2 = 3. On the
        // real timer the time scale is left out and the speed is 1.5.
        float speed = state.PreviousAnimationSpeedOffset.AsFloat() + 1;
        if (!command.UseRealTimer)
            speed *= state.PreviousTimeScaleOffset + 1;
        if (manager) {
            // Only a reset stops the animator first; a mere change of clip goes straight to
            // `PlayClip`.
            if (command.Reset)
                manager->Stop(id);
            manager->PlayClip(id, command.ClipId, command.UseRealTimer);
            manager->SetAnimationSpeed(id, speed);
        }
        // Cleared without a manager too, or the clip would count as restarted in the next frame.
        command.Reset = false;
    }

    // Comes after the start above, so a clip started in this frame can be paused in the same
    // frame. Only baked models are paused and resumed.
    if (manager && type == Kind::GpuAnimation) {
        if (command.Pause) {
            m_managers.Actors.GpuAnimation->Pause(id);
            command.Pause = false;
        }
        // The flag stays set here because the next step uses it to set the speed again, and clears
        // it there.
        if (command.Resume)
            m_managers.Actors.GpuAnimation->Resume(id);
    }

    // Measured against the scale last applied, so small drifts add up: from 1.00, a change to
    // 1.006 is ignored, but 1.012 is 0.012 away and re-times the clip. A clip on the real timer
    // does not react to the scale.
    const bool timeScaleChanged =
        std::abs(timeScale - 1 - state.PreviousTimeScaleOffset) > RetimeFloat && !state.PreviousUseRealTimer;
    if (command.Resume || FP::Abs(command.AnimationSpeedOffset - state.PreviousAnimationSpeedOffset) > Retime ||
        timeScaleChanged) {
        state.PreviousAnimationSpeedOffset = command.AnimationSpeedOffset;
        state.PreviousTimeScaleOffset = timeScale - 1;
        // Here the time scale counts whatever the clip's timer is.
        if (manager)
            manager->SetAnimationSpeed(id, (state.PreviousAnimationSpeedOffset.AsFloat() + 1) *
                                               (state.PreviousTimeScaleOffset + 1));
        command.Resume = false;
    }

    // Without a manager the clip is not seen to finish, and with a time scale of 0 the question is
    // put off. A clip started again has `ClipFinished` back at 0 and can finish once more.
    if (state.ClipFinished == 0 && manager && timeScale > 0 && manager->IsFinishPlaying(id)) {
        state.ClipFinished = 1;
        state.FinishReported = 0;
    }
}

void ModelActorAnimationSystem::UpdateMiscCommands(std::span<const Entity> tier)
{
    for (const Entity actor : tier) {
        const auto& state = m_world.Get<ModelActorAnimationStateComponent>(actor);
        // Particle start properties mean something to particle effects alone.
        if (m_world.Get<ActorComponent>(actor).AnimationType != Kind::ParticleAnimation || !m_managers.Actors.Particles)
            continue;
        ParticleManager& particles = *m_managers.Actors.Particles;
        const int id = state.AnimationInstanceId;
        // Applied again in every frame; a later element for the same sub-system wins.
        for (const ModelActorSetParticlePropertyComponent& property :
             m_world.Buffer<ModelActorSetParticlePropertyComponent>(actor)) {
            // The particle manager takes sub-systems by name, and the name is the id in decimal: 3
            // becomes "3".
            const std::string subsystem = std::to_string(property.ParticleSubsystemId);
            switch (property.EventType) {
            case ParticlePropertyType::StartLifetime:
                particles.SetParticleStartLifetime(id, subsystem, property.MinValue, property.MaxValue);
                break;
            case ParticlePropertyType::StartSpeed:
                particles.SetParticleStartSpeed(id, subsystem, property.MinValue, property.MaxValue);
                break;
            case ParticlePropertyType::StartSize:
                particles.SetParticleStartSize(id, subsystem, property.MinValue, property.MaxValue);
                break;
            // A colour range comes from its own two fields; the other properties share `MinValue`
            // and `MaxValue`.
            case ParticlePropertyType::StartColor:
                particles.SetParticleStartColor(id, subsystem, property.ColorA, property.ColorB);
                break;
            default:
                break;
            }
        }
    }
    for (const Entity actor : tier) {
        const ActorComponent& component = m_world.Get<ActorComponent>(actor);
        const auto& state = m_world.Get<ModelActorAnimationStateComponent>(actor);
        // An actor without an animator passes null and is still processed, so its requests are
        // cleared and do not pile up for later.
        IAnimationManager* manager =
            state.AnimationInstanceId >= 0 ? GetAnimationManager(component.AnimationType) : nullptr;
        ProcessMiscCommands(manager, m_world.Get<ModelActorMiscCommandComponent>(actor), state, component);
    }
}

void ModelActorAnimationSystem::ProcessMiscCommands(IAnimationManager* manager, ModelActorMiscCommandComponent& command,
                                                    const ModelActorAnimationStateComponent& state,
                                                    const ActorComponent& actor)
{
    // Whatever was asked this frame is applied once, and the record cleared, whether or not it reached a manager.
    const ModelActorMiscCommandComponent x = std::exchange(command, {});
    if (!manager)
        return;
    const int id = state.AnimationInstanceId;
    if (x.SetTintColor)
        manager->SetTintColor(id, x.Color, x.TintColorDuration, ToTweenEase(x.TintColorEaseType), x.TintColorIntensity,
                              x.TintColorLabelId, x.TintColorPriority);
    // Comes after the set and uses the same label, so when both are asked in one frame the clear
    // has the last word.
    if (x.ClearTintColor)
        manager->ClearTintColor(id, x.TintColorLabelId);
    // Mesh effects exist for prop models and baked models; for other kinds the request is dropped
    // without a log entry.
    if (x.SetMeshEffect) {
        if (actor.AnimationType == Kind::PropModel)
            m_managers.Actors.PropModels->SetMeshEffect(id, x.EffectId);
        else if (actor.AnimationType == Kind::GpuAnimation)
            m_managers.Actors.GpuAnimation->SetMeshEffect(id, x.EffectId);
    }
    if (x.SetVisibility)
        manager->SetVisible(id, x.Visibility);

    // These requests go to the concrete manager of the kind. One that does not fit the kind, such
    // as a team colour on a particle effect, has already been cleared and is lost.
    switch (actor.AnimationType) {
    case Kind::Sprite:
        if (x.SetTeamColor)
            m_managers.Actors.Sprites->SetUnitTeamColor(id, x.TeamColor, x.SecondTeamColor);
        break;
    case Kind::ParticleAnimation:
        if (x.SetDynamicAoeParams)
            m_managers.Actors.Particles->SetDynamicAoeParams(id, x.ConeAngle, x.InnerRadius);
        break;
    case Kind::GpuAnimation:
        if (x.SetTeamColor)
            m_managers.Actors.GpuAnimation->SetUnitTeamColor(id, x.TeamColor, x.SecondTeamColor);
        if (x.SetShadowHeight)
            m_managers.Actors.GpuAnimation->SetUnitShadowHeight(id, x.ShadowHeight);
        if (x.SetOutlineDisplay)
            m_managers.Actors.GpuAnimation->SetOutlineRender(id, true, x.OutlineWidth, x.OutlineColor);
        // Follows the display request, so an outline both shown and cleared in one frame ends up
        // off.
        if (x.ClearOutline)
            m_managers.Actors.GpuAnimation->SetOutlineRender(id, false, 0, Color::Black);
        break;
    default:
        break;
    }

    // Slots are applied in order, so an effect applied in slot 0 and removed in slot 1 ends up
    // removed. An empty slot is skipped and does not end the list.
    for (std::int32_t slot = 0; slot < x.OtherCommands.Length(); ++slot) {
        const ModelActorMiscCommandComponent::MiscCommand other = x.OtherCommands[slot];
        if (other.Type == MiscCommandType::None)
            continue;
        // A type that is neither None nor ApplyMeshEffect is taken as a removal, so a new command
        // type would need its own branch here.
        const bool apply = other.Type == MiscCommandType::ApplyMeshEffect;
        if (actor.AnimationType == Kind::PropModel)
            apply ? m_managers.Actors.PropModels->ApplyMeshEffect(id, other.EffectId)
                  : m_managers.Actors.PropModels->RemoveMeshEffect(id, other.EffectId);
        else if (actor.AnimationType == Kind::GpuAnimation)
            apply ? m_managers.Actors.GpuAnimation->ApplyMeshEffect(id, other.EffectId)
                  : m_managers.Actors.GpuAnimation->RemoveMeshEffect(id, other.EffectId);
    }
}

} // namespace ZEVO::Engine::Presentation
