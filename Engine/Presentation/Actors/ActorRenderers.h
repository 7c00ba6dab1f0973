#pragma once

#include "Engine/Data/Actors/ActorResource.h"

namespace ZEVO::Engine::Presentation {

class GpuAnimationManager;
class LineAnimationManager;
class ParticleManager;
class PropModelManager;
class SpriteManager;
class SoundManager;
class IAnimationManager;

/// The managers that show actors, as the level's presentation made them. Any may be null, for a level or a test that
/// draws or plays nothing of that kind: a resource of a missing kind is then not found.
struct ActorRenderers {
    GpuAnimationManager* GpuAnimation = nullptr;
    LineAnimationManager* Lines = nullptr;
    ParticleManager* Particles = nullptr;
    PropModelManager* PropModels = nullptr;
    SpriteManager* Sprites = nullptr;
    SoundManager* Sound = nullptr;

    /// The manager of a drawn kind; null for `None`, `Sound` and a missing manager.
    IAnimationManager* ManagerOf(Data::ActorResourceType type) const;
};

/// Shakes the game's camera. The camera controller implements it; without one nothing shakes.
class CameraShaker {
public:
    /// Seconds, a strength in world units, and shakes per second.
    virtual void Shake(float duration, float strength, int vibrato) = 0;

protected:
    ~CameraShaker() = default;
};

} // namespace ZEVO::Engine::Presentation
