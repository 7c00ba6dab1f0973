// Holds the renderer managers that model actors drive, and clears their animators when a level ends.

#include "Engine/Presentation/Actors/Models/AnimationManagers.h"

namespace ZEVO::Engine::Presentation {

void AnimationManagers::ClearAnimators() const
{
    if (Actors.GpuAnimation)
        Actors.GpuAnimation->Clear();
    if (Actors.Particles)
        Actors.Particles->ClearAllParticles();
    if (Actors.PropModels)
        Actors.PropModels->ClearAnimators();
    if (Actors.Sprites)
        Actors.Sprites->ClearAnimators();
}

} // namespace ZEVO::Engine::Presentation
