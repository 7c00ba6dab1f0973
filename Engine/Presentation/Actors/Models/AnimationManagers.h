#pragma once

#include "Engine/Data/Actors/ActorResource.h"
#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"
#include "Engine/Presentation/Renderers/Lines/LineAnimationManager.h"
#include "Engine/Presentation/Renderers/Models/SimpleAnimationManager.h"
#include "Engine/Presentation/Renderers/Props/PropModelManager.h"
#include "Engine/Presentation/Renderers/Sprites/SimpleSpriteManager.h"
#include "Engine/Presentation/Sound/SoundManager.h"

namespace ZEVO::Engine::Presentation {

/// The renderer managers that actors and simple animators drive, as the level player made them. A manager that a
/// level does without is left null; its actors then get no animator.
struct AnimationManagers {
    Handle<GpuAnimationManager> Gpu;
    Handle<SpriteManager> Sprite;
    Handle<PropModelManager> PropModel;
    Handle<ParticleManager> Particle;
    Handle<LineAnimationManager> Beam;
    Handle<SimpleAnimationManager> SimpleAnimation;
    SimpleSpriteManager* SimpleSprite = nullptr;
    Handle<SoundManager> Sound;
    /// Where the main camera is looked for; null draws sprites as if the camera looked along z.
    const Platform::Scene* Scene = nullptr;

    /// The manager of a kind of resource; null for None and Sound, which no animator shows.
    IAnimationManager* Find(Data::ActorResourceType type) const;

    /// Removes every animator of the GPU, particle, prop and sprite managers.
    void ClearAnimators() const;
};

} // namespace ZEVO::Engine::Presentation
