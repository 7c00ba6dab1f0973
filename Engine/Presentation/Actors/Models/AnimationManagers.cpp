#include "Engine/Presentation/Actors/Models/AnimationManagers.h"

namespace ZEVO::Engine::Presentation {

IAnimationManager* AnimationManagers::Find(Data::ActorResourceType type) const
{
    using Kind = Data::ActorResourceType;
    switch (type) {
    case Kind::GpuAnimation:
        return Gpu.Get();
    case Kind::BeamAnimation:
        return Beam.Get();
    case Kind::ParticleAnimation:
        return Particle.Get();
    case Kind::PropModel:
        return PropModel.Get();
    case Kind::Sprite:
        return Sprite.Get();
    default:
        return nullptr;
    }
}

void AnimationManagers::ClearAnimators() const
{
    if (Gpu)
        Gpu->Clear();
    if (Particle)
        Particle->ClearAllParticles();
    if (PropModel)
        PropModel->ClearAnimators();
    if (Sprite)
        Sprite->ClearAnimators();
}

} // namespace ZEVO::Engine::Presentation
