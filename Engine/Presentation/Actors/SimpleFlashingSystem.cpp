// Decides how long a simple unit's hit flash lasts, counted in the drawn frame's share of game time.

#include "Engine/Presentation/Actors/SimpleFlashingSystem.h"

#include "Engine/Presentation/Actors/InterpolationSystem.h"

namespace ZEVO::Engine::Presentation {

SimpleFlashingSystem::SimpleFlashingSystem(World& world, const Simulation::SimContext& sim,
                                           const InterpolationSystem& clock, SimpleAnimatorAccess* animators)
    : PresentationSystem(world, sim.World, "SimpleFlashingSystem"), m_clock(clock), m_animators(animators)
{}

void SimpleFlashingSystem::Enqueue(const SimpleAnimationCommand& command)
{
    using Kind = SimpleAnimationCommand::Kind;
    if (command.Type == Kind::PlayFlashAnimation) {
        const auto& c = command.Color;
        m_beginPresentation.Create(
            PlayFlashAnimation{command.SimulationEntity, {c[0], c[1], c[2], c[3]}, command.TotalDuration});
    } else if (command.Type == Kind::PlayDeathAnimation) {
        m_beginPresentation.Create(PlayDeathAnimation{command.SimulationEntity});
    }
}

void SimpleFlashingSystem::OnPresentationUpdate()
{
    m_beginPresentation.Playback(m_world);
    // The game time of this drawn frame, not the simulation's step: several frames may be drawn for one step, and
    // each would otherwise take a whole step off the flash. It is 0 while the game stands still.
    const float dt = m_clock.ScaledDeltaTime;
    m_world.Each([&](Entity command, PlayFlashAnimation& flash) {
        const Entity animator = m_animators ? m_animators->AnimatorOf(flash.SimulationEntity) : Entity();
        if (animator.IsNull()) {
            m_beginPresentation.Destroy(command);
            return;
        }
        flash.TotalDuration -= dt;
        const bool over = flash.TotalDuration < 0;
        if (!m_animators->SetTintColor(animator, over ? NoTint : flash.Color) || over)
            m_beginPresentation.Destroy(command);
    });
    m_world.Each([&](Entity command, const PlayDeathAnimation& death) {
        m_beginPresentation.Destroy(command);
        const Entity animator = m_animators ? m_animators->AnimatorOf(death.SimulationEntity) : Entity();
        if (!animator.IsNull())
            m_animators->PlayDeathClip(animator);
    });
}

} // namespace ZEVO::Engine::Presentation
