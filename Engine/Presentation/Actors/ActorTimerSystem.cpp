// Decides when an actor timer fires (`ActorTimerSystem`) and releases the entities of destroyed actors with their
// animators and sounds (`ActorCleanupSystem`).

#include "Engine/Presentation/Actors/ActorTimerSystem.h"

#include "Engine/Presentation/Actors/ActorRenderers.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Presentation/Renderers/Framework/RenderManager.h"
#include "Engine/Presentation/Sound/SoundManager.h"

namespace ZEVO::Engine::Presentation {

// Runs actor timers as entities and clears away removed actors. Both systems only record changes
// in their command buffers while they walk the entities, so nothing is created or destroyed under
// a running walk. A fired timer leaves an event entity, and a removal request lives for one
// update. Cleanup acts on the mark that a controller sets in `RemoveState`.
ActorTimerComponent ActorTimerComponent::FromProto(const ActorScopeKey& scope, Entity actor, std::int32_t id,
                                                   Views::ActorAction::Types::CreateTimer proto)
{
    return {.Scope = scope,
            .Actor = actor,
            .Id = id,
            .Repeat = proto.Repeat() ? 1 : 0,
            .Duration = FP::FromDouble(proto.Duration())};
}

ActorTimerSystem::ActorTimerSystem(World& world, const World& simulationWorld)
    : PresentationSystem(world, simulationWorld, "ActorTimerSystem")
{}

void ActorTimerSystem::CreateTimer(CommandBuffer& commands, const ActorScopeKey& scope, Entity actor, std::int32_t id,
                                   Views::ActorAction::Types::CreateTimer proto)
{
    commands.Create(ActorTimerComponent::FromProto(scope, actor, id, proto));
}

void ActorTimerSystem::RemoveTimer(CommandBuffer& commands, Entity actor, std::int32_t id)
{
    commands.Create(ActorTimerCommandComponent{actor, id});
}

void ActorTimerSystem::OnPresentationUpdate()
{
    // Requests are gathered before any timer advances, so a timer removed in this frame can't fire
    // in it.
    m_removed.clear();
    m_world.Each([&](Entity request, const ActorTimerCommandComponent& command) {
        m_removed.emplace(command.Actor, command.Id);
        m_buffer.Destroy(request);
    });
    // Without an interpolation system the step is zero: timers stand still, but removals still
    // work.
    const FP deltaTime = FP::FromFloat(m_interpolation ? m_interpolation->ScaledDeltaTime : 0);
    m_world.Each([&](Entity entity, ActorTimerComponent& timer) {
        if (m_world.Has<ActorComponent>(timer.Actor) && !m_removed.contains({timer.Actor, timer.Id})) {
            timer.Progress += deltaTime;
            if (timer.Progress < timer.Duration)
                return;
            m_buffer.Create(ActorTimerEventComponent{timer.Scope, timer.Actor, timer.Id});
            // A repeating timer fires once a frame at most, and keeps what is left over.
            if (timer.Repeat != 0) {
                // With a duration of 1, progress 0.5 and a step of 2.5, the timer reaches 3, fires
                // and keeps 2, so it fires again in each of the next two frames.
                timer.Progress -= timer.Duration;
                return;
            }
        }
        // Reached by a one-shot timer that fired, a removed timer and a timer whose actor is gone;
        // the last two leave no event.
        m_buffer.Destroy(entity);
    });
}

ActorCleanupSystem::ActorCleanupSystem(World& world, const World& simulationWorld, const ActorRenderers& renderers)
    : PresentationSystem(world, simulationWorld, "ActorCleanupSystem"), m_renderers(renderers)
{
    AddQuery(Query().With<ActorComponent, ModelActorAnimationStateComponent>());
}

void ActorCleanupSystem::OnPresentationUpdate()
{
    m_world.Each([&](Entity entity, const ActorComponent& actor, const ModelActorAnimationStateComponent& animation) {
        if (actor.RemoveState != ActorRemoveState::Remove)
            return;
        // The instance id is used only once creation has finished; before that there is nothing to
        // release under it.
        if (animation.CreateState == AnimationCreateState::Created) {
            if (actor.AnimationType == Data::ActorResourceType::Sound) {
                if (m_renderers.Sound)
                    m_renderers.Sound->Remove(animation.AnimationInstanceId);
            } else if (IAnimationManager* manager = m_renderers.ManagerOf(actor.AnimationType)) {
                manager->RemoveAnimator(animation.AnimationInstanceId);
            }
        }
        // The entity goes even when no instance or manager was found above.
        m_buffer.Destroy(entity);
    });
}

} // namespace ZEVO::Engine::Presentation
