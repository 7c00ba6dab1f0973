#pragma once

// The hit flashes of simple units' animators, counted down in `SimpleFlashingSystem::OnPresentationUpdate`.

#include "Engine/Components/SimpleAnimationCommands.h"
#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Systems.h"
#include "Platform/Scene/Math.h"

namespace ZEVO::Engine::Presentation {

/// A hit flash for a simple unit's animator; counted down in place.
struct PlayFlashAnimation {
    Entity SimulationEntity;
    Platform::Color Color{};
    /// Seconds of flash left.
    float TotalDuration = 0;
};

/// The death clip for a simple unit's animator.
struct PlayDeathAnimation {
    Entity SimulationEntity;
};

/// The simple animators, as the flashing needs them. The simple animator code implements it.
class SimpleAnimatorAccess {
public:
    /// The animator of a simple unit, or the null entity when it has none.
    virtual Entity AnimatorOf(Entity simulationEntity) const = 0;
    /// Sets the tint of a live animator; false when it has no tint.
    virtual bool SetTintColor(Entity animator, const Platform::Color& tint) = 0;
    /// Plays the death clip of a GPU-animated animator and holds its last frame; false for any other.
    virtual bool PlayDeathClip(Entity animator) = 0;

protected:
    ~SimpleAnimatorAccess() = default;
};

class InterpolationSystem;

/// Carries out the flash and death commands that the simulation sends for simple units, on their animators. A
/// command sent during a frame takes effect in the next presentation update. A flash lasts its duration in game time,
/// by the presentation's clock, however many frames are drawn.
class SimpleFlashingSystem final : public Simulation::PresentationSystem {
public:
    /// The tint that every animator starts with, and that a flash gives back.
    static constexpr Platform::Color NoTint{1, 1, 1, 1};

    /// `clock` must outlive the system.
    SimpleFlashingSystem(World& world, const Simulation::SimContext& sim, const InterpolationSystem& clock,
                         SimpleAnimatorAccess* animators);

    void InitializeCrossReferences(SimpleAnimatorAccess* animators) { m_animators = animators; }
    /// Flash and death commands; other kinds are the animators' own.
    void Enqueue(const SimpleAnimationCommand& command);

private:
    void OnPresentationUpdate() override;

    const InterpolationSystem& m_clock;
    SimpleAnimatorAccess* m_animators;
    /// Played at the start of the next update.
    CommandBuffer m_beginPresentation;
};

} // namespace ZEVO::Engine::Presentation
