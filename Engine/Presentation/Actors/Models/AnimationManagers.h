#pragma once

#include "Engine/Presentation/Actors/ActorRenderers.h"
#include "Engine/Presentation/Renderers/Effects/ParticleManager.h"
#include "Engine/Presentation/Renderers/Lines/LineAnimationManager.h"
#include "Engine/Presentation/Renderers/Models/SimpleAnimationManager.h"
#include "Engine/Presentation/Renderers/Props/PropModelManager.h"
#include "Engine/Presentation/Renderers/Sprites/SimpleSpriteManager.h"
#include "Engine/Presentation/Sound/SoundManager.h"

namespace ZEVO::Engine::Presentation {

/// The renderer managers that model actors and simple animators drive, as the level's presentation made them. Any
/// may be null, for a level or a test that shows nothing of that kind: its actors and units then get no animator.
struct AnimationManagers {
    ActorRenderers Actors;
    SimpleAnimationManager* SimpleAnimation = nullptr;
    SimpleSpriteManager* SimpleSprite = nullptr;
    /// Where the main camera is looked for; without one, sprites are turned as for a camera that looks along z.
    const Platform::Scene* Scene = nullptr;

    /// The manager of a drawn kind; null for None, Sound and a missing manager.
    IAnimationManager* Find(Data::ActorResourceType type) const { return Actors.ManagerOf(type); }

    /// Removes every animator of the GPU, particle, prop and sprite managers.
    void ClearAnimators() const;
};

} // namespace ZEVO::Engine::Presentation
